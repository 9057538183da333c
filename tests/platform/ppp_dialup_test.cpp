// The pppd back-end against a modem on a pseudo-terminal, with the real chat
// and pppd. Where the kernel has no PPP, pppd ends at once; the link-up path
// then runs with tests/support/link_up_pppd.sh in pppd's place.
#include "platform/ppp_dialup.h"

#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "platform/dialup_chooser.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/modem_devices.h"
#include "platform/ppp_log_parser.h"
#include "tests/support/pty_modem.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <grp.h>
#include <mutex>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace platform;
using zelto::test::PtyModem;
using zelto::test::WaitUntil;
namespace fs = std::filesystem;

constexpr char kPassword[] = "mb@r7thorne";

std::string Utf8(const std::string& big5) { return Big5ToUtf8(big5); }

bool HasKernelPpp() { return ::access("/dev/ppp", R_OK | W_OK) == 0; }

PppPrograms RealPrograms()
{
    const auto programs = PppDialup::FindPrograms();
    if (!programs)
        throw std::runtime_error("pppd and chat are not installed (package ppp)");
    return *programs;
}

std::string ReadFile(const fs::path& path)
{
    std::string text;
    ReadWholeFile(path.string(), &text);
    return text;
}

// A modem line with one phonebook entry on it, and the service that dials it.
class ModemLine {
public:
    explicit ModemLine(const std::vector<std::string>& answers, std::optional<PppPrograms> programs = {},
                       const std::vector<std::string>& afterConnect = {})
        : modem(answers, home.Root() / "modem.log", afterConnect),
          service(programs ? *programs : RealPrograms())
    {
        service.SetHangUpBound(std::chrono::milliseconds(500));
        EXPECT_EQ(service.SetEntry({entry, "modem", modem.Device(), "0,40508888"}), 0u);
        EXPECT_EQ(service.SetDialParams({entry, "0,40508888", "ze", kPassword}), 0u);
    }

    // Dials and waits until the dial failed or the link is up.
    DialConnection Dial()
    {
        DialConnection handle = 0;
        const auto notifier = [this](DialConnection, uint32_t, uint32_t error, uint32_t) {
            std::lock_guard guard(mutex);
            notified = error;
            changed.notify_all();
        };
        EXPECT_EQ(service.Dial({entry, "", "ze", kPassword}, notifier, &handle), 0u);
        EXPECT_NE(handle, 0u);
        return handle;
    }
    // The error the notifier got, 0 when none came within the bound.
    uint32_t WaitForError()
    {
        std::unique_lock guard(mutex);
        changed.wait_for(guard, std::chrono::seconds(30), [this] { return notified != 0; });
        return notified;
    }
    bool WaitForState(DialConnection handle, uint32_t state)
    {
        return WaitUntil([&] {
            const auto status = service.Status(handle);
            return status && status->state == state;
        });
    }
    // The processes left of the dial: this test's children but the modem.
    std::vector<pid_t> Leftovers() const
    {
        auto children = zelto::test::ChildrenOfThisProcess();
        children.erase(std::remove(children.begin(), children.end(), modem.Pid()), children.end());
        return children;
    }

    zelto::test::TempHome home;
    const std::string entry = Utf8ToBig5("ZE 免費撥接 1");
    PtyModem modem;
    PppDialup service;
    std::mutex mutex;
    std::condition_variable changed;
    uint32_t notified = 0;
};

TEST(PppDialup, EachModemAnswerGivesItsErrorAndHangsTheModemUp)
{
    struct Case {
        const char* answer;
        uint32_t error;
        const char* text;
    };
    const Case cases[] = {
        {"BUSY", kDialErrorBusy, "電話線路忙碌中。"},
        {"NO CARRIER", kDialErrorNoCarrier, "偵測不到載波。"},
        {"NO DIALTONE", kDialErrorNoDialTone, "沒有撥號音。"},
        {"NO ANSWER", kDialErrorNoAnswer, "沒有回應。"},
        {"ERROR", kDialErrorDeviceFailure, "連接埠或數據機發生錯誤。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ModemLine line({c.answer});
        const DialConnection handle = line.Dial();
        ASSERT_EQ(line.WaitForError(), c.error);
        const std::string text = Utf8(line.service.ErrorText(c.error));
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        const auto status = line.service.Status(handle);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->error, c.error);
        EXPECT_EQ(line.service.HangUp(handle), 0u);
        EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(5)));
        EXPECT_FALSE(line.service.Status(handle));
        EXPECT_TRUE(line.modem.WaitForLine("hangup"));
        const auto log = line.modem.Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "ATZ"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "ATDT0,40508888"), log.end());
        EXPECT_TRUE(line.Leftovers().empty());
    }
}

TEST(PppDialup, AfterConnectPppdRunsOnTheLineAndWithoutKernelPppSaysSo)
{
    if (HasKernelPpp())
        GTEST_SKIP() << "this kernel has PPP: pppd would go on to negotiate (see the authentication test)";
    ModemLine line({"CONNECT 57600"});
    const DialConnection handle = line.Dial();
    // pppd reads its options before it looks for kernel support, so this
    // status also says the entry's options file was accepted.
    ASSERT_EQ(line.WaitForError(), kDialErrorPppExit + 4);
    const std::string text = Utf8(line.service.ErrorText(kDialErrorPppExit + 4));
    EXPECT_NE(text.find("核心不支援 PPP"), std::string::npos) << text;
    EXPECT_NE(text.find("Couldn't open the /dev/ppp device"), std::string::npos) << text;
    EXPECT_EQ(line.service.Status(handle)->state, static_cast<uint32_t>(RASCS_Authenticate));
    EXPECT_TRUE(line.modem.WaitForLine("hangup"));
    EXPECT_EQ(line.service.HangUp(handle), 0u);
    EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(5)));
    EXPECT_TRUE(line.Leftovers().empty());
}

TEST(PppDialup, WithKernelPppTheLinkAuthenticatesAgainstAPeerAndHangsUp)
{
    if (!HasKernelPpp())
        GTEST_SKIP() << "no /dev/ppp: this kernel has no PPP support, so no pppd can bring a link up here";
    if (::geteuid() != 0)
        GTEST_SKIP() << "the answering pppd needs root for its secrets file";
    zelto::test::TempHome peerHome;
    const fs::path secrets = peerHome.Root() / "pap-secrets";
    std::ofstream(secrets) << "ze * " << kPassword << " *\n";
    ::chmod(secrets.c_str(), 0600);
    // The answering side sees only the test's secrets through a private mount.
    const std::string answer = "mount --bind " + secrets.string()
                             + " /etc/ppp/pap-secrets && exec pppd notty nodetach passive require-pap "
                               "noipdefault 10.64.64.1:10.64.64.2 nodefaultroute";
    ModemLine line({"CONNECT 57600"}, std::nullopt, {"unshare", "--mount", "sh", "-c", answer});
    const DialConnection handle = line.Dial();
    EXPECT_TRUE(line.WaitForState(handle, RASCS_Connected));
    EXPECT_EQ(line.notified, 0u);
    EXPECT_EQ(line.service.Connections().size(), 1u);
    EXPECT_EQ(line.service.HangUp(handle), 0u);
    EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(10)));
    EXPECT_TRUE(line.Leftovers().empty());
}

// pppd's place taken by the stand-in, with its report going to folder.
PppPrograms StandIn(const fs::path& folder, const char* onTerm)
{
    return {zelto::test::LinkUpPppd(folder, onTerm), RealPrograms().chat};
}

std::string Sha256(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    std::string hex;
    for (const unsigned char b : std::string_view(reinterpret_cast<const char*>(digest), size)) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    return hex;
}

// Whether text appears in any file below folder.
bool AnyFileHolds(const fs::path& folder, const std::string& text)
{
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file() && ReadFile(item.path()).find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST(PppDialup, LinkUpStatesHangUpAndThePasswordOnlyOnItsPipe)
{
    zelto::test::TempHome reportHome;
    const fs::path report = reportHome.Root();
    ModemLine line({"CONNECT 57600"}, StandIn(report, "exit"));
    const DialConnection handle = line.Dial();
    ASSERT_TRUE(line.WaitForState(handle, RASCS_Connected));
    EXPECT_EQ(line.notified, 0u);
    const auto active = line.service.Connections();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].deviceName, line.modem.Device());
    EXPECT_EQ(active[0].deviceType, "modem");
    EXPECT_NE(line.service.PppdPid(handle), 0);

    const std::string cmdline = ReadFile(report / "cmdline");
    EXPECT_NE(cmdline.find("\nfile\n"), std::string::npos) << cmdline;
    EXPECT_EQ(cmdline.find(kPassword), std::string::npos);
    const std::string environment = ReadFile(report / "environ");
    EXPECT_FALSE(environment.empty());
    EXPECT_EQ(environment.find(kPassword), std::string::npos);
    EXPECT_EQ(ReadFile(report / "password.sha256"), Sha256(kPassword) + "\n");
    EXPECT_FALSE(AnyFileHolds(line.home.ConfigHome(), kPassword));
    EXPECT_FALSE(AnyFileHolds(line.home.DataHome(), kPassword));

    EXPECT_EQ(line.service.HangUp(handle), 0u);
    EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(5)));
    EXPECT_FALSE(line.service.Status(handle));
    EXPECT_TRUE(line.service.Connections().empty());
    EXPECT_TRUE(line.modem.WaitForLine("hangup"));
    EXPECT_TRUE(line.Leftovers().empty());
}

TEST(PppDialup, ALineDropEndsTheConnectionWithoutAnError)
{
    zelto::test::TempHome reportHome;
    ModemLine line({"CONNECT 57600"}, StandIn(reportHome.Root(), "exit"));
    const DialConnection handle = line.Dial();
    ASSERT_TRUE(line.WaitForState(handle, RASCS_Connected));
    EXPECT_FALSE(line.service.WaitForDisconnection(handle, std::chrono::milliseconds(50)));
    line.modem.Unplug();
    EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(10)));
    const auto status = line.service.Status(handle);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->state, static_cast<uint32_t>(RASCS_Disconnected));
    EXPECT_EQ(status->error, 0u);
    EXPECT_EQ(line.notified, 0u);
    EXPECT_TRUE(line.service.Connections().empty());
    // The hang-up that follows a drop lets the handle go.
    EXPECT_EQ(line.service.HangUp(handle), 0u);
    EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(5)));
    EXPECT_FALSE(line.service.Status(handle));
    EXPECT_TRUE(WaitUntil([&] { return line.Leftovers().empty(); }));
}

TEST(PppDialup, HangUpStopsWhateverRuns)
{
    zelto::test::TempHome reportHome;
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        std::optional<PppPrograms> programs;
        uint32_t stateBeforeHangUp;
    };
    const Case cases[] = {
        {"chat waiting for the modem's answer", {"SILENT"}, std::nullopt, RASCS_ConnectDevice},
        {"a pppd that ignores SIGTERM", {"CONNECT 57600"}, StandIn(reportHome.Root(), "ignore"), RASCS_Connected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModemLine line(c.answers, c.programs);
        const DialConnection handle = line.Dial();
        ASSERT_TRUE(line.WaitForState(handle, c.stateBeforeHangUp));
        if (c.stateBeforeHangUp == RASCS_ConnectDevice) {
            ASSERT_TRUE(line.modem.WaitForLine("ATDT0,40508888"));
        }
        EXPECT_EQ(line.service.HangUp(handle), 0u);
        EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(5)));
        EXPECT_EQ(line.notified, 0u);
        EXPECT_TRUE(line.modem.WaitForLine("hangup"));
        EXPECT_TRUE(line.Leftovers().empty());
    }
}

TEST(PppDialup, BadInputGivesClearErrorsAndLeavesNothingRunning)
{
    {
        SCOPED_TRACE("the modem vanishes mid-dial");
        ModemLine line({"VANISH"});
        const DialConnection handle = line.Dial();
        EXPECT_EQ(line.WaitForError(), kDialErrorPortBusy);
        const std::string text = Utf8(line.service.ErrorText(kDialErrorPortBusy));
        EXPECT_NE(text.find(line.modem.Device() + " is gone"), std::string::npos) << text;
        line.service.HangUp(handle);
        EXPECT_TRUE(line.service.WaitForDisconnection(handle, std::chrono::seconds(5)));
        EXPECT_TRUE(line.Leftovers().empty());
    }
    {
        SCOPED_TRACE("pppd is not installed");
        ModemLine line({"CONNECT 57600"}, PppPrograms{"/nonexistent/pppd", RealPrograms().chat});
        line.Dial();
        EXPECT_EQ(line.WaitForError(), kDialErrorPppExit + 127);
        const std::string text = Utf8(line.service.ErrorText(kDialErrorPppExit + 127));
        EXPECT_NE(text.find("無法執行 pppd"), std::string::npos) << text;
        EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
        EXPECT_TRUE(line.modem.WaitForLine("hangup"));
        EXPECT_TRUE(line.Leftovers().empty());
        EXPECT_FALSE(PppDialup::FindPrograms("/nonexistent:/also/missing"));
    }
    if (const group* dip = ::getgrnam("dip"); dip && ::geteuid() == 0) {
        SCOPED_TRACE("a user in the dip group, whom pppd refuses the entry's root-only options");
        zelto::test::TempHome wrapperHome;
        const fs::path wrapper = wrapperHome.Root() / "pppd";
        // The user would own the options file; a readable copy stands for that.
        const fs::path copy = wrapperHome.Root() / "options";
        fs::permissions(wrapperHome.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        std::ofstream(wrapper) << "#!/bin/sh\ncp \"$2\" " << copy.string() << " && chmod 644 " << copy.string()
                               << " || exit 1\nshift 2\nexec setpriv --reuid=65534 --regid=65534 --groups="
                               << dip->gr_gid << " " << RealPrograms().pppd << " file " << copy.string()
                               << " \"$@\"\n";
        fs::permissions(wrapper, fs::perms::owner_all);
        ModemLine line({"CONNECT 57600"}, PppPrograms{wrapper.string(), RealPrograms().chat});
        line.Dial();
        EXPECT_EQ(line.WaitForError(), kDialErrorPppExit + 2);
        const std::string text = Utf8(line.service.ErrorText(kDialErrorPppExit + 2));
        EXPECT_NE(text.find("pppd 的設定選項有誤"), std::string::npos) << text;
        EXPECT_NE(text.find("option requires root privilege"), std::string::npos) << text;
        EXPECT_TRUE(line.modem.WaitForLine("hangup"));
        EXPECT_TRUE(line.Leftovers().empty());
    }
    {
        SCOPED_TRACE("a device another dial holds");
        ModemLine line({"SILENT"});
        const DialConnection first = line.Dial();
        ASSERT_TRUE(line.WaitForState(first, RASCS_ConnectDevice));
        line.Dial();
        EXPECT_EQ(line.WaitForError(), kDialErrorPortBusy);
        EXPECT_NE(Utf8(line.service.ErrorText(kDialErrorPortBusy)).find("in use"), std::string::npos);
        line.service.HangUp(first);
        EXPECT_TRUE(line.service.WaitForDisconnection(first, std::chrono::seconds(5)));
    }
    {
        SCOPED_TRACE("the data folder cannot be written");
        zelto::test::TempHome home;
        // A file where the folder belongs stops even root from writing there.
        fs::create_directories(DataFolder());
        std::ofstream(DataFolder() + "dialup") << "not a folder";
        PppDialup service(RealPrograms());
        const std::string entry = Utf8ToBig5("ZE 免費撥接 2");
        EXPECT_EQ(service.SetEntry({entry, "modem", "/dev/ttyS0", "0,40508888"}), kDialErrorPhonebookFile);
        const std::string text = Utf8(service.ErrorText(kDialErrorPhonebookFile));
        EXPECT_NE(text.find("無法寫入電話簿檔案"), std::string::npos) << text;
        EXPECT_NE(text.find("dialup"), std::string::npos) << text;
        DialConnection handle = 0;
        EXPECT_EQ(service.Dial({entry, "", "ze", kPassword}, {}, &handle), kDialErrorPhonebookFile);
        EXPECT_EQ(handle, 0u);
        EXPECT_TRUE(zelto::test::ChildrenOfThisProcess().empty());
    }
    {
        SCOPED_TRACE("a dial string chat would read as more than a number");
        zelto::test::TempHome home;
        PppDialup service(RealPrograms());
        EXPECT_EQ(service.SetEntry({"x", "modem", "/dev/ttyS0", "123' ATH"}), kDialErrorPhonebookFile);
        EXPECT_NE(service.ErrorText(kDialErrorPhonebookFile).find("123' ATH"), std::string::npos);
    }
}

TEST(OpenDialupService, PppdWhenNoScriptIsNamedAndNeverWhenANamedOneFails)
{
    zelto::test::TempHome home;
    {
        zelto::test::ScopedEnv none("ZELTO_DIALUP_SCRIPT", nullptr);
        const auto service = OpenDialupService();
        EXPECT_NE(dynamic_cast<PppDialup*>(service.get()), nullptr);
    }
    {
        zelto::test::ScopedEnv broken("ZELTO_DIALUP_SCRIPT", (home.Root() / "missing.json").string());
        std::string error;
        const auto service = OpenDialupService(&error);
        EXPECT_FALSE(service->Available());
        EXPECT_TRUE(service->Devices()->empty());
        EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    }
}

TEST(ModemDevices, ScannedAndNamedDevicesThatOpenAsTerminals)
{
    zelto::test::TempHome home;
    PtyModem modem({"BUSY"}, home.Root() / "modem.log");
    // A folder of our own stands in for /dev, so no serial port of the machine is opened.
    const fs::path devs = home.Root() / "devs";
    fs::create_directories(devs);
    fs::create_symlink(modem.Device(), devs / "ttyUSB7");
    fs::create_symlink("/dev/null", devs / "ttyUSB8");
    fs::create_directories(UserConfigFolder() + "dialup");
    const std::string setting = ModemDevicesSettingPath();
    ASSERT_TRUE(WritePrivateProfileString("Modems", "Scan", (devs / "ttyUSB*").string(), setting));
    ASSERT_TRUE(WritePrivateProfileString("Modems", "Extra", " " + modem.Device() + "; /dev/null;/nonexistent/tty ;",
                                          setting));
    const auto devices = ModemDevices();
    std::vector<std::string> names;
    for (const auto& device : devices) {
        EXPECT_EQ(device.type, "modem");
        names.push_back(device.name);
    }
    // /dev/null opens, but is no terminal.
    EXPECT_EQ(names, (std::vector<std::string>{(devs / "ttyUSB7").string(), modem.Device()}));

    ASSERT_TRUE(WritePrivateProfileString("Modems", "Scan", "", setting));
    ASSERT_TRUE(WritePrivateProfileString("Modems", "Extra", "", setting));
    EXPECT_TRUE(ModemDevices().empty());
}

TEST(PppLogParser, LinesAndWhatTheyMean)
{
    struct Case {
        const char* line;
        PppLogEvent event;
    };
    const Case cases[] = {
        {"PAP authentication succeeded", PppLogEvent::Authenticated},
        {"CHAP authentication succeeded", PppLogEvent::Authenticated},
        {"PAP authentication failed", PppLogEvent::AuthenticationFailed},
        {"CHAP authentication failed: E=691", PppLogEvent::AuthenticationFailed},
        {"PAP peer authentication failed for ze", PppLogEvent::Message},
        {"Connect: ppp0 <--> /dev/pts/3", PppLogEvent::Progress},
        {"Modem hangup", PppLogEvent::Progress},
        {"Couldn't open the /dev/ppp device: No such file or directory", PppLogEvent::Message},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PppLogParser parser;
        const auto lines = parser.Feed(std::string(c.line) + "\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].event, c.event);
        EXPECT_EQ(lines[0].text, c.line);
    }
    PppLogParser parser;
    EXPECT_TRUE(parser.Feed("  ATZ^M\r").empty());
    auto lines = parser.Feed("\nOK\x1b\xa4\n" + std::string(2000, 'x'));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "ATZ^M");
    EXPECT_EQ(lines[1].text, "OK??");
    const auto rest = parser.Finish();
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->text.size(), PppLogParser::kMaxLine);
    EXPECT_FALSE(parser.Finish());
}

} // namespace
