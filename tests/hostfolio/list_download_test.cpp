#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/list_fetcher.h"
#include "platform/big5.h"
#include "platform/registry.h"
#include "tests/hostfolio/catalog_home.h"
#include "tests/support/child_process.h"
#include "tests/support/registry_peek.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_message_box.h"

namespace {

using zelto::test::CatalogHome;

const std::string kServer = std::string(ZELTO_SOURCE_DIR) + "/tests/hostfolio/list_server.py";
const std::string kOldList = "//Old;192.0.2.1;23\r\r\n";

// A list server of one mode on a free port, named as the maker's site.
class ListServer {
public:
    ListServer(const CatalogHome& home, const std::string& mode)
        : m_port(zelto::test::FreePort()),
          m_log((home.Install() / ("requests-" + mode + ".log")).string()),
          m_process({"python3", kServer, std::to_string(m_port), mode, m_log})
    {
        EXPECT_TRUE(zelto::test::WaitForPort(m_port));
        const std::string host = "127.0.0.1:" + std::to_string(m_port);
        zelto::test::StoreValue("Software\\Orvane Interactive Group\\Zelto\\Servers", "MakerSite", platform::REG_SZ,
                                std::vector<uint8_t>(host.c_str(), host.c_str() + host.size() + 1));
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string Requests() const
    {
        std::ifstream in(m_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    int m_port;
    std::string m_log;
    zelto::test::ChildProcess m_process;
};

class ListDownloadTest : public ::testing::Test {
protected:
    // A proxy of the test machine must not stand between us and 127.0.0.1.
    zelto::test::ScopedEnv m_noProxy{"no_proxy", "127.0.0.1"};
    zelto::test::ScopedEnv m_noHttpProxy{"http_proxy", nullptr};
    CatalogHome m_home;
};

TEST_F(ListDownloadTest, ListIsStoredWithProgressPerChunk)
{
    ListServer server(m_home, "list");
    m_home.WriteInstallFile("ZEdownload.txt", kOldList);
    CBbsCatalog& catalog = m_home.Start();
    auto& controls = m_home.Controls();
    controls.TreeSelect(catalog.DownloadedFolder().TreeItem());
    catalog.DownloadBbsList();
    EXPECT_TRUE(catalog.IsDownloading());
    std::vector<size_t> totals;
    ASSERT_EQ(controls.WaitForDownload(&totals), std::optional<bool>(true));
    EXPECT_EQ(totals, (std::vector<size_t>{1024, 2048, 2500}));
    for (const size_t total : totals)
        catalog.ShowDownloadProgress(total);
    EXPECT_EQ(controls.m_status[0], platform::Utf8ToBig5("下載中...") + " 2500 bytes");
    EXPECT_EQ(controls.m_title, platform::Utf8ToBig5("下載中...") + " 2500 bytes - Zelto");
    catalog.OnDownloadDone(true);
    EXPECT_FALSE(catalog.IsDownloading());
    const std::string stored = m_home.ReadInstallFile("ZEdownload.txt");
    EXPECT_EQ(stored.size(), 2500u + 101u);
    EXPECT_EQ(stored.substr(0, 27), "//Site 000;192.0.2.0;23\r\n//");
    EXPECT_EQ(stored.find("\n\n"), std::string::npos);
    // The folder holds the list, and stays selected.
    EXPECT_EQ(catalog.DownloadedFolder().ChildCount(), 101);
    EXPECT_EQ(catalog.DownloadedFolder().FolderCount(), 1);
    EXPECT_EQ(controls.SelectedPath(), "/" + platform::Utf8ToBig5("BBS列表/下載的BBS列表"));
    EXPECT_EQ(controls.m_rows.size(), 101u);
    const std::string requests = server.Requests();
    EXPECT_NE(requests.find("GET /bbslist/bbslist.txt HTTP/1.1"), std::string::npos);
    EXPECT_NE(requests.find("User-Agent: DerOzaveza"), std::string::npos);
    EXPECT_NE(requests.find("Cache-Control: no-cache"), std::string::npos);
    EXPECT_NE(requests.find("Pragma: no-cache"), std::string::npos);
}

// Records each box with the window title and first status pane shown behind it.
class BoxOverFrame : public platform::MessageBoxProvider {
public:
    explicit BoxOverFrame(const zelto::test::FakeCatalogControls& controls) : m_controls(controls) {}
    platform::MessageBoxResult Show(const std::string& text, const std::string&, platform::MessageBoxType,
                                    platform::MessageBoxIcon) override
    {
        shown.push_back({text, m_controls.m_title, m_controls.m_status[0]});
        return platform::MessageBoxResult::Ok;
    }
    struct Shown {
        std::string text, title, status;
    };
    std::vector<Shown> shown;

private:
    const zelto::test::FakeCatalogControls& m_controls;
};

TEST_F(ListDownloadTest, FailuresKeepTheOldFileAndFolder)
{
    for (const char* mode : {"notfound", "html", "binary", "cut"}) {
        SCOPED_TRACE(mode);
        CatalogHome home;
        ListServer server(home, mode);
        home.WriteInstallFile("ZEdownload.txt", kOldList);
        CBbsCatalog& catalog = home.Start();
        auto box = std::make_shared<BoxOverFrame>(home.Controls());
        const auto previous = platform::SetMessageBoxProvider(box);
        catalog.DownloadBbsList();
        std::vector<size_t> totals;
        ASSERT_EQ(home.Controls().WaitForDownload(&totals), std::optional<bool>(false));
        for (const size_t total : totals)
            catalog.ShowDownloadProgress(total);
        catalog.OnDownloadDone(false);
        platform::SetMessageBoxProvider(previous);
        ASSERT_EQ(box->shown.size(), 1u);
        EXPECT_EQ(box->shown[0].text, platform::Utf8ToBig5("下載BBS列表失敗！"));
        // The progress is gone from the frame by the time the box is up.
        const std::string downloading = platform::Utf8ToBig5("下載中...");
        EXPECT_EQ(box->shown[0].title.find(downloading), std::string::npos);
        EXPECT_EQ(box->shown[0].status.find(downloading), std::string::npos);
        EXPECT_EQ(home.ReadInstallFile("ZEdownload.txt"), kOldList);
        ASSERT_EQ(catalog.DownloadedFolder().ChildCount(), 1);
        EXPECT_EQ(catalog.DownloadedFolder().Child(0)->Name(), "Old");
        if (std::string(mode) == "notfound") {
            EXPECT_TRUE(totals.empty());
        }
        home.Stop();
        EXPECT_EQ(home.ReadInstallFile("ZEdownload.txt"), kOldList);
    }
}

TEST_F(ListDownloadTest, SilentServerTimesOutAndACancelStops)
{
    ListServer server(m_home, "stall");
    const std::string file = (m_home.Install() / "ZEdownload.txt").string();
    CListFetcher fetcher(server.Host(), file);
    fetcher.SetTimeouts(5000, 1);
    EXPECT_FALSE(fetcher.Fetch({}));
    EXPECT_FALSE(std::filesystem::exists(file));

    // A cancel from another thread ends the transfer well before the bound.
    CBbsCatalog& catalog = m_home.Start();
    catalog.SetDownloadTimeouts(5000, 600);
    catalog.DownloadBbsList();
    catalog.CancelDownload();
    EXPECT_FALSE(catalog.IsDownloading());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ListFileFromBodyTest, EveryLineFeedGetsACarriageReturn)
{
    EXPECT_EQ(ListFileFromBody("a\nb\r\nc"), "a\r\nb\r\r\nc");
    EXPECT_EQ(ListFileFromBody(""), "");
}

} // namespace
