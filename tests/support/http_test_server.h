#pragma once
// The recording HTTP server of tests/fixtures/http on 127.0.0.1, a free port.
#include "tests/support/child_process.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelto::test {

struct HttpRoute {
    int status = 200;
    std::string body;  // bytes, sent as they are
    bool hang = false; // never answer
};

struct HttpRecord {
    std::string method, path, body, contentType, userAgent;
};

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();

    int Port() const { return m_port; }
    // "127.0.0.1:port", the form the server settings take.
    std::string Address() const;
    std::string Url(const std::string& path) const;

    // Replaces the routes; takes effect with the next request.
    void SetRoutes(const std::map<std::string, HttpRoute>& routes);
    // The requests so far, oldest first.
    std::vector<HttpRecord> Requests() const;
    // Waits (bounded) until at least count requests arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

private:
    std::filesystem::path m_dir;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};

// Points the named service setting ("AdServer", "MakerSite", ...) at address.
void SetServerSetting(const std::string& name, const std::string& address);

} // namespace zelto::test
