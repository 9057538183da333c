// Ringlink's dial loop over the pppd back-end and a modem on a
// pseudo-terminal: redial and ISP switching, pppd's outcome, a line drop.
#include "platform/big5.h"
#include "platform/ppp_dialup.h"
#include "ringlink/dial_session.h"
#include "ringlink/line_drop_watch.h"
#include "tests/ringlink/recording_window.h"
#include "tests/support/pty_modem.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace ringlink;
using zelto::test::PtyModem;
using zelto::test::WaitUntil;

platform::PppPrograms RealPrograms()
{
    const auto programs = platform::PppDialup::FindPrograms();
    if (!programs)
        throw std::runtime_error("pppd and chat are not installed (package ppp)");
    return *programs;
}

// Ringlink's phonebook on the modem's line, and one connect.
class ModemDial {
public:
    explicit ModemDial(const std::vector<std::string>& answers, std::optional<std::string> pppd = {})
        : modem(answers, home.Root() / "modem.log"), service(Programs(pppd))
    {
        settings.Open(0x60000000);
        modem.ListInSettings();
        CRasDialer dialer(service);
        const auto modems = dialer.ListModems();
        EXPECT_TRUE(modems && std::find(modems->begin(), modems->end(), modem.Device()) != modems->end());
        for (int i = 0; i < settings.NumIsp(); ++i) {
            const IspEntry& isp = settings.Isp(i);
            const std::string dial = settings.BuildDialString(i);
            EXPECT_EQ(dialer.CreateEntry({isp.EntryName, "modem", modem.Device(), dial},
                                         {isp.EntryName, dial, isp.UserName, isp.Password}),
                      0u);
        }
        session = std::make_unique<CDialSession>(service, settings, window);
    }

    static platform::PppPrograms Programs(const std::optional<std::string>& pppd)
    {
        platform::PppPrograms programs = RealPrograms();
        if (pppd)
            programs.pppd = *pppd;
        return programs;
    }

    // Turns the loop as the window's timer does until the connect is over.
    bool Run()
    {
        session->Start();
        return WaitUntil([&] {
            if (session->Prompting())
                session->AnswerRedialPrompt(window.answerPrompt);
            else
                session->Tick();
            return window.finished > 0;
        }, std::chrono::seconds(60));
    }

    // The numbers the modem was asked to dial.
    std::vector<std::string> Dialled() const
    {
        std::vector<std::string> numbers;
        for (const auto& line : modem.Log()) {
            if (line.rfind("ATDT", 0) == 0)
                numbers.push_back(line.substr(4));
        }
        return numbers;
    }

    zelto::test::TempHome home;
    PtyModem modem;
    platform::PppDialup service;
    CDialupSettings settings;
    zelto::test::RecordingWindow window;
    std::unique_ptr<CDialSession> session;
};

TEST(ModemDial, BusyRedialsTheNextEntryWithItsNumber)
{
    ModemDial dial({"BUSY"});
    dial.settings.Options().RedialMax = 1;
    dial.settings.SetIspIndex(3);
    ASSERT_TRUE(dial.Run());
    EXPECT_EQ(dial.Dialled(), (std::vector<std::string>{dial.settings.BuildDialString(3),
                                                         dial.settings.BuildDialString(4)}));
    ASSERT_EQ(dial.window.prompts.size(), 1u);
    EXPECT_EQ(dial.window.prompts[0].first, "電話線路忙碌中。");
    EXPECT_EQ(dial.window.switches, 1);
    EXPECT_EQ(dial.settings.IspIndex(), 4);
    EXPECT_FALSE(dial.window.connected);
    EXPECT_TRUE(dial.modem.WaitForLine("hangup"));
}

TEST(ModemDial, PppdsOutcomeIsTheDialError)
{
    if (::access("/dev/ppp", R_OK | W_OK) == 0)
        GTEST_SKIP() << "this kernel has PPP: pppd would negotiate instead of ending at once";
    ModemDial dial({"CONNECT 57600"});
    dial.settings.Options().AutoRedial = 0;
    ASSERT_TRUE(dial.Run());
    ASSERT_EQ(dial.window.errors.size(), 1u);
    EXPECT_EQ(dial.window.errors[0], "pppd 結束 (狀態 4)：核心不支援 PPP（Couldn't open the /dev/ppp device: "
                                     "No such file or directory）");
    EXPECT_FALSE(dial.window.connected);
    EXPECT_TRUE(dial.modem.WaitForLine("hangup"));
}

TEST(ModemDial, AConnectionUpUntilTheModemDropsTheLine)
{
    zelto::test::TempHome reportHome;
    ModemDial dial({"CONNECT 57600"}, zelto::test::LinkUpPppd(reportHome.Root(), "exit"));
    ASSERT_TRUE(dial.Run());
    ASSERT_TRUE(dial.window.connected);
    EXPECT_EQ(dial.window.statuses.back(), "連線至遠端主機成功");
    const auto existing = CheckExistingConnection(dial.session->Dialer());
    EXPECT_EQ(existing.use, ModemUse::ThisProgram);
    EXPECT_EQ(existing.connection.deviceName, dial.modem.Device());

    CLineDropWatch watch;
    watch.Start(dial.service, dial.session->Dialer().Connection());
    EXPECT_FALSE(watch.Dropped());
    dial.modem.Unplug();
    EXPECT_TRUE(WaitUntil([&] { return watch.Dropped() && !watch.Running(); }));
    EXPECT_EQ(platform::Big5ToUtf8(dial.session->Dialer().GetStatus().text), "斷線");
    EXPECT_TRUE(dial.session->Dialer().HangUpEntry(dial.settings.Selected().EntryName));
    EXPECT_TRUE(dial.session->Dialer().GetStatus().invalidHandle);
}

} // namespace
