#include "platform/process.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using platform::ProcessWait;
using platform::StartProcess;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WaitForFile(const fs::path& path)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(path) && fs::file_size(path) > 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class ScopedPath {
public:
    explicit ScopedPath(const std::string& value)
    {
        if (const char* old = std::getenv("PATH"))
            m_old = old;
        ::setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath()
    {
        if (m_old)
            ::setenv("PATH", m_old->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

private:
    std::optional<std::string> m_old;
};

// A stand-in program in its own folder that writes its arguments, one a line,
// to out.
fs::path WriteRecorder(const fs::path& folder, const std::string& name, const fs::path& out)
{
    fs::create_directories(folder);
    fs::path program = folder / name;
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
                           << "'\n";
    ::chmod(program.c_str(), 0755);
    return program;
}

TEST(StartProcess, WaitedForProgramsGiveTheirExitCode)
{
    zelto::test::TempHome home;
    struct Case {
        std::vector<std::string> argv;
        int exitCode;
    };
    const Case cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"/bin/sh", "-c", "exit 7"}, 7},
        {{"/bin/sh", "-c", "kill -9 $$"}, -1},
    };
    for (const auto& c : cases) {
        auto result = StartProcess(c.argv, ProcessWait::Yes);
        EXPECT_TRUE(result.started) << c.argv.back() << ": " << result.error;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.argv.back();
    }
}

TEST(StartProcess, ArgumentsArriveAsTheyStandWithoutAShell)
{
    zelto::test::TempHome home;
    fs::path out = home.Root() / "args.txt";
    fs::path program = WriteRecorder(home.Root() / "bin", "recorder", out);
    const std::vector<std::string> args = {"telnet://bbs.example.org:23", "a b; touch injected", "$(id)", "*", ""};
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), args.begin(), args.end());

    auto result = StartProcess(argv, ProcessWait::Yes, home.Root().string());
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadFile(out), "telnet://bbs.example.org:23\na b; touch injected\n$(id)\n*\n\n");
    EXPECT_FALSE(fs::exists(home.Root() / "injected"));
}

TEST(StartProcess, RunsInTheGivenFolder)
{
    zelto::test::TempHome home;
    fs::path folder = home.Root() / "script";
    fs::create_directories(folder);
    auto result = StartProcess({"touch", "made-here"}, ProcessWait::Yes, folder.string());
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_TRUE(fs::exists(folder / "made-here"));

    EXPECT_FALSE(StartProcess({"true"}, ProcessWait::Yes, (home.Root() / "missing").string()).started);
}

TEST(StartProcess, AProgramThatCannotStartSaysWhy)
{
    zelto::test::TempHome home;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {(home.Root() / "no-such-program").string()},
        {"zelto-no-such-program-anywhere"},
    };
    for (const auto& argv : cases) {
        auto result = StartProcess(argv, ProcessWait::Yes);
        EXPECT_FALSE(result.started) << (argv.empty() ? "(none)" : argv[0]);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(StartProcess, ProgramsNotWaitedForRunAndEnd)
{
    zelto::test::TempHome home;
    fs::path out = home.Root() / "args.txt";
    fs::path program = WriteRecorder(home.Root() / "bin", "recorder", out);
    auto result = StartProcess({program.string(), "later"});
    ASSERT_TRUE(result.started) << result.error;
    ASSERT_TRUE(WaitForFile(out));
    EXPECT_EQ(ReadFile(out), "later\n");
}

TEST(StartProcess, TheChildDoesNotInheritIgnoredSignals)
{
    zelto::test::TempHome home;
    fs::path out = home.Root() / "status.txt";
    auto old = std::signal(SIGPIPE, SIG_IGN);
    auto result = StartProcess({"/bin/sh", "-c", "grep SigIgn /proc/$$/status > '" + out.string() + "'"},
                               ProcessWait::Yes);
    std::signal(SIGPIPE, old);
    ASSERT_TRUE(result.started) << result.error;
    std::string line = ReadFile(out);
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << line;
}

// Whether pid is gone, zombies included, within a generous bound.
bool WaitUntilGone(pid_t pid)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(pid, 0) < 0 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(StartStoppableProcess, StopEndsTheProgramAndReapsIt)
{
    std::string error;
    auto child = platform::StartStoppableProcess({"sleep", "60"}, &error);
    ASSERT_TRUE(child) << error;
    const pid_t pid = child->Pid();
    EXPECT_TRUE(child->Running());
    child->Stop();
    EXPECT_FALSE(child->Running());
    EXPECT_EQ(::kill(pid, 0), -1) << "stopped and reaped, no zombie";
    child->Stop();

    auto dropped = platform::StartStoppableProcess({"sleep", "60"});
    ASSERT_TRUE(dropped);
    const pid_t droppedPid = dropped->Pid();
    dropped.reset();
    EXPECT_EQ(::kill(droppedPid, 0), -1) << "the handle's end stops the program";
}

TEST(StartStoppableProcess, AProgramThatEndsByItselfLeavesNoZombie)
{
    auto child = platform::StartStoppableProcess({"true"});
    ASSERT_TRUE(child);
    EXPECT_TRUE(WaitUntilGone(child->Pid()));
    EXPECT_FALSE(child->Running());
    child->Stop();
}

TEST(StartStoppableProcess, StreamsGoToDevNullAndSignalsAreClean)
{
    zelto::test::TempHome home;
    fs::path out = home.Root() / "fds.txt";
    auto old = std::signal(SIGPIPE, SIG_IGN);
    auto child = platform::StartStoppableProcess(
        {"/bin/sh", "-c",
         // Read before any redirection of the shell's own streams.
         "fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2; grep SigIgn /proc/$$/status); "
         "printf '%s\\n' \"$fds\" > '" + out.string() + ".tmp' && mv '" + out.string() + ".tmp' '" +
             out.string() + "'"});
    std::signal(SIGPIPE, old);
    ASSERT_TRUE(child);
    ASSERT_TRUE(WaitForFile(out));
    std::string text = ReadFile(out);
    EXPECT_EQ(text.rfind("/dev/null\n/dev/null\n/dev/null\nSigIgn:", 0), 0u) << text;
    unsigned long long mask = std::stoull(text.substr(text.find("SigIgn:") + 7), nullptr, 16);
    EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << text;
}

TEST(StartStoppableProcess, AProgramThatCannotStartSaysWhy)
{
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{}, {""}, {"zelto-no-such-program-anywhere"}}) {
        std::string error;
        EXPECT_FALSE(platform::StartStoppableProcess(argv, &error)) << (argv.empty() ? "(none)" : argv[0]);
        EXPECT_FALSE(error.empty());
    }
}

TEST(OpenWithDesktop, HandsTheTargetToXdgOpenAsOneArgument)
{
    zelto::test::TempHome home;
    fs::path out = home.Root() / "opened.txt";
    fs::path bin = home.Root() / "bin";
    WriteRecorder(bin, "xdg-open", out);
    ScopedPath path(bin.string() + ":/usr/bin:/bin");

    ASSERT_TRUE(platform::OpenWithDesktop("https://www.example.org/a b?x=1;y=$(id)"));
    ASSERT_TRUE(WaitForFile(out));
    EXPECT_EQ(ReadFile(out), "https://www.example.org/a b?x=1;y=$(id)\n");

    EXPECT_FALSE(platform::OpenWithDesktop(""));
    EXPECT_FALSE(platform::OpenWithDesktop("--manual"));
}

} // namespace
