#include "platform/sound.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using platform::BeepKind;
using testing::ElementsAre;
using testing::HasSubstr;

using zelto::test::ScopedEnv;

void WriteFile(const fs::path& path, const std::string& content = "RIFF")
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

bool ProcessExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Fake players alone on PATH, so that installed ones never answer: each run
// appends its name, pid and arguments to a log, then plays on (sleeps) or ends.
class SoundPlayerTest : public testing::Test {
protected:
    SoundPlayerTest()
        : m_bin(m_home.Root() / "bin"), m_log(m_home.Root() / "player.log"),
          m_path("PATH", m_bin.string()),
          m_dataDirs("XDG_DATA_DIRS", (m_home.Root() / "share").string())
    {
        fs::create_directories(m_bin);
    }
    ~SoundPlayerTest() override { platform::StopSoundPlayer(); }

    void AddPlayer(const std::string& name, bool keepsPlaying = false)
    {
        fs::path script = m_bin / name;
        std::ofstream(script) << "#!/bin/sh\n"
                              << "{ echo \"player ${0##*/} pid $$ args $#\"\n"
                              << "  for a in \"$@\"; do printf 'arg[%s]\\n' \"$a\"; done\n"
                              << "  echo end; } >> '" << m_log.string() << "'\n"
                              << (keepsPlaying ? "exec /bin/sleep 60\n" : "");
        fs::permissions(script, fs::perms::owner_all);
    }

    // The log once `runs` players have written to it (generous bound, then whatever is there).
    std::string WaitForRuns(size_t runs)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string log;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(m_log);
            std::stringstream buffer;
            buffer << in.rdbuf();
            log = buffer.str();
            size_t ends = 0;
            for (size_t at = log.find("end\n"); at != std::string::npos; at = log.find("end\n", at + 1))
                ++ends;
            if (ends >= runs)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return log;
    }

    pid_t PidOfRun(const std::string& log, size_t run)
    {
        size_t at = 0;
        for (size_t i = 0; i <= run; ++i) {
            at = log.find(" pid ", at);
            if (at == std::string::npos)
                return -1;
            at += 5;
        }
        return static_cast<pid_t>(std::stol(log.substr(at)));
    }

    zelto::test::TempHome m_home;
    fs::path m_bin;
    fs::path m_log;
    ScopedEnv m_path;
    ScopedEnv m_dataDirs;
};

TEST_F(SoundPlayerTest, PlaysTheFileAsOneArgumentWithoutAShell)
{
    AddPlayer("paplay");
    fs::path file = m_home.Root() / "a b; echo $(id) 'q' \"x\" > out.wav";
    WriteFile(file);
    ASSERT_TRUE(platform::StartSoundPlayer(file.string()));
    std::string log = WaitForRuns(1);
    EXPECT_THAT(log, HasSubstr("player paplay pid "));
    EXPECT_THAT(log, HasSubstr(" args 1\narg[" + file.string() + "]\nend\n"));
    EXPECT_FALSE(fs::exists(m_home.Root() / "out.wav"));
}

TEST_F(SoundPlayerTest, RelativeFileIsPassedAbsoluteSoNoNameBecomesAnOption)
{
    AddPlayer("aplay");
    WriteFile(m_home.Root() / "-v.wav");
    fs::path before = fs::current_path();
    fs::current_path(m_home.Root());
    bool started = platform::StartSoundPlayer("-v.wav");
    fs::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_THAT(WaitForRuns(1), HasSubstr("args 1\narg[" + (m_home.Root() / "-v.wav").string() + "]\n"));
}

TEST_F(SoundPlayerTest, PrefersPaplayOverAplay)
{
    fs::path file = m_home.Root() / "ring.wav";
    WriteFile(file);
    AddPlayer("aplay");
    ASSERT_TRUE(platform::StartSoundPlayer(file.string()));
    EXPECT_THAT(WaitForRuns(1), HasSubstr("player aplay "));
    AddPlayer("paplay");
    ASSERT_TRUE(platform::StartSoundPlayer(file.string()));
    std::string log = WaitForRuns(2);
    EXPECT_THAT(log.substr(log.find("end\n") + 4), HasSubstr("player paplay "));
}

TEST_F(SoundPlayerTest, RefusesWhatCannotBePlayed)
{
    fs::path file = m_home.Root() / "ring.wav";
    WriteFile(file);
    EXPECT_FALSE(platform::StartSoundPlayer(file.string())) << "no player on PATH";

    AddPlayer("paplay");
    EXPECT_FALSE(platform::StartSoundPlayer((m_home.Root() / "missing.wav").string()));
    EXPECT_FALSE(platform::StartSoundPlayer(m_home.Root().string())) << "a folder";
    EXPECT_FALSE(platform::StartSoundPlayer(""));
    EXPECT_FALSE(fs::exists(m_log)) << "no player may start for these";
}

TEST_F(SoundPlayerTest, NewSoundStopsTheOneStillPlaying)
{
    AddPlayer("paplay", true);
    fs::path first = m_home.Root() / "first.wav";
    fs::path second = m_home.Root() / "second.wav";
    WriteFile(first);
    WriteFile(second);

    ASSERT_TRUE(platform::StartSoundPlayer(first.string()));
    pid_t firstPid = PidOfRun(WaitForRuns(1), 0);
    ASSERT_GT(firstPid, 0);
    EXPECT_TRUE(ProcessExists(firstPid));

    ASSERT_TRUE(platform::StartSoundPlayer(second.string()));
    EXPECT_FALSE(ProcessExists(firstPid)) << "stopped and reaped before the next sound starts";
    std::string log = WaitForRuns(2);
    EXPECT_THAT(log, HasSubstr("arg[" + second.string() + "]"));
    pid_t secondPid = PidOfRun(log, 1);
    ASSERT_GT(secondPid, 0);
    EXPECT_TRUE(ProcessExists(secondPid));

    platform::StopSoundPlayer();
    EXPECT_FALSE(ProcessExists(secondPid));
}

TEST_F(SoundPlayerTest, APlayerThatEndsIsReapedWithoutWaitingForTheNextSound)
{
    AddPlayer("paplay");
    fs::path file = m_home.Root() / "ring.wav";
    WriteFile(file);
    ASSERT_TRUE(platform::StartSoundPlayer(file.string()));
    pid_t pid = PidOfRun(WaitForRuns(1), 0);
    ASSERT_GT(pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ProcessExists(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ProcessExists(pid)) << "no zombie left behind";
}

TEST_F(SoundPlayerTest, FindBeepSoundFilePicksTheThemeFileOfTheKind)
{
    EXPECT_EQ(platform::FindBeepSoundFile(BeepKind::Default), "") << "no theme installed";

    const std::string theme = (m_home.Root() / "share/sounds/freedesktop/stereo/").string();
    const std::string userTheme = (m_home.DataHome() / "sounds/freedesktop/stereo/").string();
    WriteFile(theme + "bell.oga");
    WriteFile(theme + "message.oga");
    WriteFile(theme + "dialog-warning.oga");
    WriteFile(theme + "dialog-error.wav");
    WriteFile(theme + "dialog-information.oga");
    WriteFile(userTheme + "dialog-information.ogg");

    struct Case {
        BeepKind kind;
        std::string file;
    };
    const Case cases[] = {
        {BeepKind::Simple, theme + "bell.oga"},
        {BeepKind::Default, theme + "message.oga"},
        {BeepKind::Asterisk, userTheme + "dialog-information.ogg"}, // the user's own theme comes first
        {BeepKind::Exclamation, theme + "dialog-warning.oga"},
        {BeepKind::Hand, theme + "dialog-error.wav"},
        {BeepKind::Question, theme + "bell.oga"}, // none of its own: the bell
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FindBeepSoundFile(c.kind), c.file) << static_cast<int>(c.kind);
}

TEST_F(SoundPlayerTest, WithoutProviderBeepsAndFilesGoToThePlayer)
{
    AddPlayer("paplay");
    const fs::path warning = m_home.Root() / "share/sounds/freedesktop/stereo/dialog-warning.oga";
    const fs::path file = m_home.Root() / "ring.wav";
    WriteFile(warning);
    WriteFile(file);
    auto previous = platform::SetSoundProvider(nullptr);

    platform::Beep(BeepKind::Exclamation);
    EXPECT_THAT(WaitForRuns(1), HasSubstr("arg[" + warning.string() + "]"));
    EXPECT_TRUE(platform::PlaySoundFileAsync(file.string()));
    EXPECT_THAT(WaitForRuns(2), HasSubstr("arg[" + file.string() + "]"));
    EXPECT_FALSE(platform::PlaySoundFileAsync((m_home.Root() / "missing.wav").string()));

    platform::SetSoundProvider(previous);
}

TEST(RecordingSoundTest, RecordsWithoutPlayingAndPutsThePreviousProviderBack)
{
    auto original = platform::SetSoundProvider(nullptr);
    {
        zelto::test::RecordingSound outer;
        {
            zelto::test::RecordingSound sound;
            platform::Beep();
            platform::Beep(BeepKind::Hand);
            EXPECT_TRUE(platform::PlaySoundFileAsync("/no/such/bell.wav"));
            sound.SetPlayResult(false);
            EXPECT_FALSE(platform::PlaySoundFileAsync("b.wav"));
            EXPECT_THAT(sound.Beeps(), ElementsAre(BeepKind::Default, BeepKind::Hand));
            EXPECT_THAT(sound.PlayedFiles(), ElementsAre("/no/such/bell.wav", "b.wav"));
        }
        platform::Beep(BeepKind::Question);
        EXPECT_THAT(outer.Beeps(), ElementsAre(BeepKind::Question));
        EXPECT_TRUE(outer.PlayedFiles().empty());
    }
    EXPECT_EQ(platform::SetSoundProvider(original), nullptr);
}

} // namespace
