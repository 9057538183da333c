// The BBS list download: the transfer runs on a worker thread, which reports
// only by posted messages; the folder is rebuilt on the UI thread.
#include "hostfolio/bbs_catalog.h"

#include "hostfolio/list_fetcher.h"
#include "hostfolio/maker_site.h"
#include "platform/big5.h"
#include "platform/folders.h"
#include "platform/message_box.h"

void CBbsCatalog::DownloadBbsList()
{
    if (IsDownloading() || !m_controls)
        return;
    std::string problems;
    const bool kept = KeepDamagedCopy("ZEdownload.txt", &problems);
    if (!problems.empty())
        platform::ShowMessageBox(problems);
    if (!kept)
        return;
    m_listServerHost = MakerWebHost();
    m_fetcher = std::make_unique<CListFetcher>(m_listServerHost, platform::InstallFileForWrite("ZEdownload.txt"));
    m_fetcher->SetTimeouts(m_downloadConnectMs, m_downloadIdleSeconds);
    CListFetcher* fetcher = m_fetcher.get();
    CatalogControls* controls = m_controls;
    m_downloadThread = std::thread([fetcher, controls] {
        const bool ok = fetcher->Fetch([controls](size_t total) { controls->PostDownloadProgress(total); });
        controls->PostDownloadDone(ok);
    });
}

void CBbsCatalog::SetDownloadTimeouts(long connectMs, long idleSeconds)
{
    m_downloadConnectMs = connectMs;
    m_downloadIdleSeconds = idleSeconds;
}

void CBbsCatalog::OnDownloadDone(bool ok)
{
    if (m_downloadThread.joinable())
        m_downloadThread.join();
    if (ok) {
        ReloadDownloadedList();
    } else {
        // The status pane and title show the folder again, not the progress,
        // while the failure is told.
        FillList();
        platform::ShowMessageBox(platform::Utf8ToBig5("下載BBS列表失敗！"));
    }
    m_fetcher.reset();
}

void CBbsCatalog::CancelDownload()
{
    if (!m_downloadThread.joinable())
        return;
    m_fetcher->Cancel();
    m_downloadThread.join();
    m_fetcher.reset();
}

void CBbsCatalog::ReloadDownloadedList()
{
    const std::string path = m_currentTreePath;
    if (m_controls) {
        m_controls->TreeSelect(nullptr);
        m_controls->TreeDeleteAll();
    }
    ResetHistoryAndClipboard();
    m_downloaded->DeleteChildren();
    ReadListFile("ZEdownload.txt", *m_downloaded);
    m_currentTreePath = path;
    FillTree();
}

void CBbsCatalog::ShowDownloadProgress(size_t total)
{
    if (!m_controls)
        return;
    const std::string text = platform::Utf8ToBig5("下載中...") + " " + std::to_string(total) + " bytes";
    m_controls->SetStatusText(0, text);
    m_controls->SetStatusText(1, {});
    m_controls->SetStatusText(2, {});
    const std::string title = m_controls->WindowTitle();
    const size_t dash = title.find('-');
    std::string tail;
    if (dash != std::string::npos)
        tail = title.substr(dash > 0 && title[dash - 1] == ' ' ? dash - 1 : dash);
    m_controls->SetWindowTitle(text + tail);
}
