// 20 MB of shell output through a local sshd (3des-cbc + hmac-sha1), read
// by this client's engine on its socket driver and, in the same run, by the
// OpenSSH client `ssh -tt`. Both are timed from the connect to the end
// marker, login included; "ratio" is this client's speed over OpenSSH's
// (above 1: faster). Needs root for the throwaway login account; skips
// otherwise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "terminal/ssh/ssh_engine.h"
#include "terminal/ssh/ssh_socket_driver.h"

using namespace zelto::ssh;
namespace fs = std::filesystem;

namespace {

constexpr size_t kPayload = 20 * 1000 * 1000;
constexpr const char* kMarker = "BENCH-END-MARK";
constexpr const char* kPassword = "Zelto-bench-pw-1";

int Sh(const std::string& command)
{
    return std::system(command.c_str());
}

// The account, sshd and the payload file, for the program's life.
class Setup {
public:
    Setup() : m_dir(fs::temp_directory_path() / ("ssh-bench-" + std::to_string(::getpid())))
    {
        if (::geteuid() != 0) {
            m_error = "needs root for the login account";
            return;
        }
        fs::create_directories(m_dir);
        m_user = "zsshbench" + std::to_string(::getpid());
        const std::string d = m_dir.string();
        if (Sh("useradd -M -d " + d + " -s /bin/sh " + m_user + " && echo '" + m_user + ":" + kPassword
               + "' | chpasswd && chown " + m_user + " " + d) != 0) {
            m_error = "could not make the login account";
            return;
        }
        m_accountMade = true;
        // No line ends: the pty adds nothing, so both clients get the same bytes.
        Sh("head -c " + std::to_string(kPayload) + " /dev/urandom | base64 -w0 | head -c " + std::to_string(kPayload)
           + " > " + d + "/payload && chmod 644 " + d + "/payload");
        Sh("ssh-keygen -q -t dsa -N '' -f " + d + "/host_dsa");
        m_port = FreePort();
        std::ofstream config(m_dir / "sshd_config");
        config << "Port " << m_port << "\nListenAddress 127.0.0.1\nHostKey " << d << "/host_dsa\n"
               << "HostKeyAlgorithms ssh-dss\nKexAlgorithms diffie-hellman-group1-sha1\n"
               << "Ciphers 3des-cbc\nMACs hmac-sha1\nCompression no\n"
               << "PasswordAuthentication yes\nKbdInteractiveAuthentication no\nPubkeyAuthentication no\n"
               << "UsePAM no\nPermitRootLogin no\nStrictModes no\nAuthorizedKeysFile none\n"
               << "PidFile " << d << "/sshd.pid\nAllowUsers " << m_user << "\n";
        config.close();
        std::ofstream askpass(m_dir / "askpass");
        askpass << "#!/bin/sh\necho '" << kPassword << "'\n";
        askpass.close();
        fs::permissions(m_dir / "askpass", fs::perms::owner_all);
        fs::create_directories("/run/sshd");
        m_sshd = ::fork();
        if (m_sshd == 0) {
            ::setpgid(0, 0);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-e", "-f", (d + "/sshd_config").c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 200 && !Listening(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!Listening())
            m_error = "sshd did not start";
    }
    ~Setup()
    {
        if (m_sshd > 0) {
            ::kill(-m_sshd, SIGTERM);
            ::waitpid(m_sshd, nullptr, 0);
        }
        if (m_accountMade)
            Sh("userdel " + m_user + " >/dev/null 2>&1");
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    const std::string& Error() const { return m_error; }
    uint16_t Port() const { return m_port; }
    const std::string& User() const { return m_user; }
    // The marker is spelled so that the echoed command line does not hold it.
    std::string Command() const { return "cat " + (m_dir / "payload").string() + "; printf '\\nBENCH-%s\\n' END-MARK"; }
    fs::path Dir() const { return m_dir; }

private:
    static uint16_t FreePort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), n);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    bool Listening() const
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(m_port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }

    fs::path m_dir;
    std::string m_error;
    std::string m_user;
    bool m_accountMade = false;
    uint16_t m_port = 0;
    pid_t m_sshd = -1;
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

// Finds the marker in a stream that arrives in pieces.
class MarkerWatch {
public:
    bool Feed(const char* data, size_t length)
    {
        m_bytes += length;
        m_tail.append(data, length);
        bool found = m_tail.find(kMarker) != std::string::npos;
        if (m_tail.size() > 64)
            m_tail.erase(0, m_tail.size() - 32);
        return found;
    }
    size_t Bytes() const { return m_bytes; }

private:
    std::string m_tail;
    size_t m_bytes = 0;
};

class BenchClient : public CSshEngineEvents {
public:
    BenchClient(const Setup& setup)
        : m_setup(setup), m_engine(*this, SshEngineConfig{"127.0.0.1", setup.Port(), {}})
    {
    }
    // Seconds from the connect to the marker; negative on failure.
    double Run()
    {
        const auto start = std::chrono::steady_clock::now();
        if (!m_driver.Connect(inet_addr("127.0.0.1"), m_setup.Port()))
            return -1;
        std::thread thread([this] { m_driver.Run(m_engine); });
        {
            std::unique_lock lock(m_mutex);
            m_done.wait_for(lock, std::chrono::seconds(120), [this] { return m_found || m_closed; });
        }
        const auto end = std::chrono::steady_clock::now();
        m_driver.Shutdown();
        thread.join();
        return m_found ? std::chrono::duration<double>(end - start).count() : -1;
    }
    size_t Bytes() const { return m_watch.Bytes(); }

    void OnSend(const uint8_t* data, size_t length) override { m_driver.Send(data, length); }
    void OnConnected() override
    {
        const std::string line = m_setup.Command() + "\n";
        m_engine.SendData(reinterpret_cast<const uint8_t*>(line.data()), line.size());
    }
    void OnData(const uint8_t* data, size_t length) override
    {
        if (m_watch.Feed(reinterpret_cast<const char*>(data), length)) {
            std::lock_guard lock(m_mutex);
            m_found = true;
            m_done.notify_all();
        }
    }
    bool OnLoginRequest() override
    {
        m_engine.SetCredentials(m_setup.User(), kPassword);
        return true;
    }
    void OnAuthFailed() override {}
    bool OnUnknownHostKey(const std::string&, uint16_t, const std::string&) override { return true; }
    void OnHostKeyChanged(const std::string&, uint16_t, const std::string&) override {}
    void OnBanner(const std::string&) override {}
    void OnClosed(const std::string&) override
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_done.notify_all();
    }
    bool SendBacklogFull() const override { return m_driver.BacklogFull(); }

private:
    const Setup& m_setup;
    CSshSocketDriver m_driver;
    CSshEngine m_engine;
    MarkerWatch m_watch;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_found = false;
    bool m_closed = false;
};

// The same with `ssh -tt` running the command; seconds, negative on failure.
double RunOpenSsh(const Setup& setup, size_t& bytes)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 2);
        ::setsid();
        ::setenv("SSH_ASKPASS", (setup.Dir() / "askpass").c_str(), 1);
        ::setenv("SSH_ASKPASS_REQUIRE", "force", 1);
        const std::string port = std::to_string(setup.Port());
        const std::string target = setup.User() + "@127.0.0.1";
        const std::string command = setup.Command();
        ::execlp("ssh", "ssh", "-tt", "-p", port.c_str(), "-o", "Ciphers=3des-cbc", "-o", "MACs=hmac-sha1",
                 "-o", "KexAlgorithms=diffie-hellman-group1-sha1", "-o", "HostKeyAlgorithms=ssh-dss", "-o",
                 "StrictHostKeyChecking=no", "-o", "UserKnownHostsFile=/dev/null", "-o", "Compression=no", "-o",
                 "PreferredAuthentications=password", "-o", "LogLevel=ERROR", target.c_str(), command.c_str(),
                 nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    MarkerWatch watch;
    char buffer[65536];
    bool found = false;
    ssize_t n;
    while (!found && (n = ::read(out[0], buffer, sizeof buffer)) > 0)
        found = watch.Feed(buffer, static_cast<size_t>(n));
    const auto end = std::chrono::steady_clock::now();
    ::close(out[0]);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    bytes = watch.Bytes();
    return found ? std::chrono::duration<double>(end - start).count() : -1;
}

void ShellOutputAgainstOpenSsh(benchmark::State& state)
{
    Setup& setup = TheSetup();
    if (!setup.Error().empty()) {
        state.SkipWithError(setup.Error().c_str());
        return;
    }
    double ours = 0, theirs = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        BenchClient client(setup);
        const double t = client.Run();
        size_t sshBytes = 0;
        const double s = RunOpenSsh(setup, sshBytes);
        if (t < 0 || s < 0 || client.Bytes() < kPayload || sshBytes < kPayload) {
            state.SkipWithError("a transfer did not complete");
            return;
        }
        state.SetIterationTime(t);
        ours += t;
        theirs += s;
        bytes += client.Bytes();
    }
    const double mb = static_cast<double>(kPayload) / 1e6 * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["ours_MBps"] = mb / ours;
    state.counters["openssh_MBps"] = mb / theirs;
    state.counters["ratio"] = theirs / ours;
}

} // namespace

BENCHMARK(ShellOutputAgainstOpenSsh)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
