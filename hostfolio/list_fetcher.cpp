#include "hostfolio/list_fetcher.h"

#include <cstdio>
#include <curl/curl.h>
#include <mutex>

#include "hostfolio/site_list_file.h"
#include "platform/atomic_file.h"

namespace {

struct Transfer {
    CURL* curl = nullptr;
    const std::function<void(size_t)>* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::string pending;  // bytes not yet reported, under one chunk
    std::string body;
    size_t total = 0;
    bool refused = false;
};

void Report(Transfer& t, size_t bytes)
{
    t.total += bytes;
    if (*t.progress)
        (*t.progress)(t.total);
}

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
    // Only a 2xx answer is a list; nothing of another is taken or reported.
    if (status < 200 || status > 299 || t.body.size() + bytes > CListFetcher::kMaxBodyBytes) {
        t.refused = true;
        return 0;
    }
    t.body.append(data, bytes);
    t.pending.append(data, bytes);
    while (t.pending.size() >= CListFetcher::kChunkBytes) {
        Report(t, CListFetcher::kChunkBytes);
        t.pending.erase(0, CListFetcher::kChunkBytes);
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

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
    InitCurlOnce();
    m_error.clear();
    CURL* curl = curl_easy_init();
    if (!curl) {
        m_error = "no curl handle";
        return false;
    }
    Transfer transfer;
    transfer.curl = curl;
    transfer.progress = &progress;
    transfer.cancel = &m_cancel;
    const std::string url = "http://" + m_host + "/bbslist/bbslist.txt";
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "DerOzaveza");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_connectMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_idleSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK || status < 200 || status > 299) {
        m_error = transfer.refused ? "status " + std::to_string(status) : curl_easy_strerror(result);
        return false;
    }
    if (!transfer.pending.empty())
        Report(transfer, transfer.pending.size());
    const std::string file = ListFileFromBody(transfer.body);
    // A page with no site line in it (an error page served with 200) is no list.
    if (KeptSiteListLines(file).empty()) {
        m_error = "no site line";
        return false;
    }
    if (!platform::WriteFileAtomically(m_filePath, file, 0644, &m_error))
        return false;
    return true;
}
