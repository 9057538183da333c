#pragma once
// Blocking HTTP requests for worker threads (libcurl). Every request is
// bounded in time and in reply size and can be cancelled from another thread.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HttpRequestOptions {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    std::string userAgent;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;  // 0: no bound on the whole transfer
    long idleTimeoutSeconds = 0;  // a server silent this long ends it; 0: none
    size_t maxReplyBytes = 16u << 20;
    // The proxy of the environment (http_proxy...) instead of a direct link.
    bool environmentProxy = false;
    // Set by the owner to stop the request early (checked while it runs).
    const std::atomic<bool>* cancel = nullptr;
    // Called with the bytes received so far and the expected total (0 when
    // the server did not say); return false to stop.
    std::function<bool(size_t received, size_t total)> progress;
    // Each piece of the body as it arrives, with the reply's status; return
    // false to stop (the reply then counts as not transferred).
    std::function<bool(long status, std::string_view data)> onData;
};

struct HttpReply {
    bool transferred = false;  // a complete reply arrived (any status)
    long status = 0;           // HTTP status, 0 when none arrived (also set for a stopped transfer)
    std::string body;
    std::string error;         // why it failed, for logs and tests
    bool Ok() const { return transferred && status == 200; }
};

HttpReply HttpRequest(const HttpRequestOptions& options);

} // namespace platform
