#include "ringlink/dial_session.h"

#include "platform/big5.h"
#include "platform/scripted_dialup.h"
#include "tests/ringlink/recording_window.h"
#include "ringlink/line_drop_watch.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace ringlink;
using zelto::test::RecordingWindow;

class DialFixture {
public:
    explicit DialFixture(const std::string& script)
    {
        const std::string path = (home.Root() / "dialup.json").string();
        logPath = (home.Root() / "dialup.log").string();
        std::string text = script;
        text.insert(text.rfind('}'), ", \"log\": \"" + logPath + "\"");
        std::ofstream(path) << text;
        std::string error;
        service = platform::ScriptedDialup::Load(path, &error);
        EXPECT_TRUE(service) << error;
        settings.Open(0x60000000);
        session = std::make_unique<CDialSession>(*service, settings, window);
    }

    // Turns the loop until the session is over, answering prompts.
    void Run(int maxTicks = 1000)
    {
        session->Start();
        for (int i = 0; i < maxTicks && window.finished == 0; ++i) {
            if (session->Prompting())
                session->AnswerRedialPrompt(window.answerPrompt);
            else
                session->Tick();
        }
    }

    // The entry names dialled, in order.
    std::vector<std::string> Dialled() const
    {
        std::vector<std::string> entries;
        std::ifstream log(logPath);
        std::string line;
        while (std::getline(log, line)) {
            if (line.rfind("dial\t", 0) == 0)
                entries.push_back(line.substr(5, line.find('\t', 5) - 5));
        }
        return entries;
    }

    zelto::test::TempHome home;
    std::string logPath;
    std::unique_ptr<platform::ScriptedDialup> service;
    CDialupSettings settings;
    RecordingWindow window;
    std::unique_ptr<CDialSession> session;
};

std::string Name(int entry) { return platform::Big5ToUtf8(BuiltInIspTable()[static_cast<size_t>(entry)].EntryName); }

TEST(DialSession, RedialsCycleThroughTheEntriesUpToRedialMax)
{
    DialFixture f(R"({"devices": [["M", "modem"]], "dials": [{"error": 678}, {"error": 678}, {"error": 678}]})");
    f.settings.Options().RedialMax = 2;
    f.settings.SetIspIndex(4);
    f.Run();
    EXPECT_EQ(f.Dialled(), (std::vector<std::string>{Name(4), Name(0), Name(1)}));
    EXPECT_EQ(f.window.prompts.size(), 2u);
    EXPECT_EQ(f.window.prompts[0].first, "沒有回應。");
    EXPECT_EQ(f.window.prompts[0].second, 10);
    EXPECT_EQ(f.window.switches, 2);
    EXPECT_EQ(f.window.finished, 1);
    EXPECT_FALSE(f.window.connected);
}

TEST(DialSession, Flows)
{
    struct Case {
        const char* name;
        const char* script;
        std::function<void(DialFixture&)> setUp;
        size_t dials;
        bool connected;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"redial off: one dial and the error", R"({"dials": [{"error": 676}]})",
         [](DialFixture& f) { f.settings.Options().AutoRedial = 0; }, 1, false, {"電話線路忙碌中。"}},
        {"busy, then connected on the next entry",
         R"({"dials": [{"error": 676}, {"states": [0, 2, 5, 14, 8192]}]})", [](DialFixture&) {}, 2, true, {}},
        {"cancel in the prompt", R"({"dials": [{"error": 679}, {"states": [8192]}]})",
         [](DialFixture& f) { f.window.answerPrompt = false; }, 1, false, {}},
        {"a dial that cannot start fails with its own error", R"({"dials": []})",
         [](DialFixture& f) { f.settings.Options().AutoRedial = 0; }, 1, false, {"沒有撥號音。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialFixture f(c.script);
        c.setUp(f);
        f.Run();
        EXPECT_EQ(f.Dialled().size(), c.dials);
        EXPECT_EQ(f.window.finished, 1);
        EXPECT_EQ(f.window.connected, c.connected);
        EXPECT_EQ(f.window.errors, c.errors);
    }
}

TEST(DialSession, CancelDuringADialNeverReportsConnectedLater)
{
    DialFixture f(R"({"dials": [{"states": [0, 2, 2, 2, 2, 8192]}]})");
    f.session->Start();
    f.session->Tick();
    f.session->Tick();
    EXPECT_EQ(f.window.statuses.back(), "連接裝置中...");
    f.session->Cancel();
    f.session->Tick();
    for (int i = 0; i < 10; ++i)
        f.session->Tick();
    EXPECT_EQ(f.window.finished, 1);
    EXPECT_FALSE(f.window.connected);
    EXPECT_TRUE(f.session->Cancelled());
    EXPECT_TRUE(f.window.prompts.empty());
}

TEST(DialSession, ExistingConnections)
{
    DialFixture f(R"({"devices": [["A", "modem"], ["B", "Modem"]], "connections": [["HiNet", "B"]]})");
    CRasDialer dialer(*f.service);
    EXPECT_EQ(dialer.CountModems(), 2);
    auto existing = CheckExistingConnection(dialer);
    EXPECT_EQ(existing.use, ModemUse::OtherProgram);
    EXPECT_EQ(existing.connection.entryName, "HiNet");
    // Answered No: nothing is hung up and the connection stays.
    EXPECT_EQ(f.service->Connections().size(), 1u);

    DialFixture ours(R"j({"connections": [["Tarnex 免費撥接(2)", "A"]]})j");
    CRasDialer again(*ours.service);
    EXPECT_EQ(CheckExistingConnection(again).use, ModemUse::ThisProgram);
    EXPECT_TRUE(again.HangUp(CheckExistingConnection(again).connection.handle));
    EXPECT_EQ(CheckExistingConnection(again).use, ModemUse::Free);
}

TEST(DialSession, ALineDropIsSeenOnce)
{
    DialFixture f(R"({"dials": [{"states": [8192], "drop_after_ms": 50}]})");
    f.Run();
    ASSERT_TRUE(f.window.connected);
    CLineDropWatch watch;
    watch.Start(*f.service, f.session->Dialer().Connection());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((!watch.Dropped() || watch.Running()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(watch.Dropped());
    // The thread ended with its one report.
    EXPECT_FALSE(watch.Running());
    watch.ClearDropped();
    EXPECT_FALSE(watch.Dropped());
}

TEST(DialStateTexts, EveryStateOfThePlatform)
{
    EXPECT_EQ(platform::Big5ToUtf8(DialStateTextOf(0)->text), "開啟連接埠...");
    EXPECT_EQ(DialStateTextOf(13)->text, "Reauthentication (after callback) is starting. ");
    EXPECT_TRUE(DialStateTextOf(0x2000)->ends);
    EXPECT_TRUE(DialStateTextOf(0x2001)->ends);
    EXPECT_FALSE(DialStateTextOf(14)->ends);
    EXPECT_FALSE(DialStateTextOf(24));
    EXPECT_FALSE(DialStateTextOf(0x1004));
}

} // namespace
