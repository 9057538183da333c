#include "hostfolio/list_fetcher.h"

#include "hostfolio/site_list_file.h"
#include "platform/atomic_file.h"
#include "platform/http_request.h"

std::string ListFileFromBody(std::string_view body)
{
    std::string out;
    out.reserve(body.size() + body.size() / 16);
    for (const char c : body) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

CListFetcher::CListFetcher(std::string host, std::string filePath)
    : m_host(std::move(host)), m_filePath(std::move(filePath))
{
}

CListFetcher::~CListFetcher() = default;

void CListFetcher::SetTimeouts(long connectMs, long idleSeconds)
{
    m_connectMs = connectMs;
    m_idleSeconds = idleSeconds;
}

bool CListFetcher::Fetch(const std::function<void(size_t)>& progress)
{
    m_error.clear();
    size_t reported = 0;
    size_t received = 0;
    bool refused = false;
    platform::HttpRequestOptions options;
    options.url = "http://" + m_host + "/bbslist/bbslist.txt";
    options.userAgent = "DerOzaveza";
    options.headers = {"Cache-Control: no-cache", "Pragma: no-cache"};
    options.connectTimeoutMs = m_connectMs;
    options.totalTimeoutMs = 0;
    options.idleTimeoutSeconds = m_idleSeconds;
    options.maxReplyBytes = kMaxBodyBytes;
    options.environmentProxy = true;
    options.cancel = &m_cancel;
    options.onData = [&](long status, std::string_view data) {
        // Only a 2xx answer is a list; nothing of another is taken or reported.
        if (status < 200 || status > 299) {
            refused = true;
            return false;
        }
        received += data.size();
        while (received - reported >= kChunkBytes) {
            reported += kChunkBytes;
            if (progress)
                progress(reported);
        }
        return true;
    };
    const platform::HttpReply reply = platform::HttpRequest(options);
    if (!reply.transferred || reply.status < 200 || reply.status > 299) {
        m_error = refused || reply.transferred ? "status " + std::to_string(reply.status) : reply.error;
        return false;
    }
    if (received > reported && progress)
        progress(received);
    const std::string file = ListFileFromBody(reply.body);
    // A page with no site line in it (an error page served with 200) is no
    // list, and neither is a body with NUL bytes (a binary file).
    if (file.find('\0') != std::string::npos) {
        m_error = "not text";
        return false;
    }
    if (KeptSiteListLines(file).empty()) {
        m_error = "no site line";
        return false;
    }
    return platform::WriteFileAtomically(m_filePath, file, 0644, &m_error);
}
