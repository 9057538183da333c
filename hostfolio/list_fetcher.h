#pragma once
// The BBS list download: one HTTP GET of "/bbslist/bbslist.txt" on the
// maker's web host, run on a worker thread. The body goes, with every LF
// written as CR LF, to a temporary file that replaces the list file only
// after a complete transfer of a text body that holds at least one site
// line.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

class CListFetcher {
public:
    CListFetcher(std::string host, std::string filePath);
    virtual ~CListFetcher();
    CListFetcher(const CListFetcher&) = delete;
    CListFetcher& operator=(const CListFetcher&) = delete;

    // progress gets the body bytes received so far after each chunk of at
    // most 1024 bytes. True when the file was replaced.
    bool Fetch(const std::function<void(size_t total)>& progress);
    // From any thread: the transfer stops soon after.
    void Cancel() { m_cancel = true; }

    // Bounds of a transfer: the connection, and a silence of the server.
    void SetTimeouts(long connectMs, long idleSeconds);
    const std::string& Error() const { return m_error; }

    static constexpr size_t kChunkBytes = 1024;
    static constexpr size_t kMaxBodyBytes = 16u << 20;

private:
    std::string m_host;
    std::string m_filePath;
    std::atomic<bool> m_cancel{false};
    long m_connectMs = 10000;
    long m_idleSeconds = 30;
    std::string m_error;
};

// A downloaded body as the list file stores it: every LF as CR LF.
std::string ListFileFromBody(std::string_view body);
