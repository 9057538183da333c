#pragma once
// Fakes for the terminal engine's tests: a view that records what the screen
// and telnet layer ask of it, a transport that records what is sent, and a
// guard that restores the settings a test changes.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/telnet_protocol.h"
#include "terminal/term_connection.h"
#include "terminal/term_screen_owner.h"
#include "terminal/term_settings.h"

namespace zelto::test {

class FakeTermOwner : public CTermScreenOwner {
public:
    FakeTermOwner();

    int CellWidth() const override { return cellWidth; }
    int CellHeight() const override { return cellHeight; }
    int LinkCount() const override { return static_cast<int>(links.size()); }
    LinkRegion& LinkAt(int index) override { return links.at(static_cast<size_t>(index)); }
    bool AddLink(const LinkRegion& link) override;
    const KeyDef& KeyTable() const override { return keys; }
    void SendBreak() override { ++breaks; }
    void NotifyMessageCome() override { ++messages; }
    // Resizes the attached telnet layer's live screen, as the view does.
    void ResizeTerm(int columns, int rows) override;

    int cellWidth = 10;
    int cellHeight = 20;
    size_t linkCapacity = 100;
    std::vector<LinkRegion> links;
    // The decoded default key table.
    KeyDef keys;
    int breaks = 0;
    int messages = 0;
    std::vector<std::pair<int, int>> resizes;
    CTelnetProtocol* telnet = nullptr;
};

// Records the bytes of every socket write; the socket takes at most
// `accept` bytes per write (0 = would block), or fails when `fail` is set.
// The SSH session takes `sshRoom` bytes in all, then none.
class FakeLink : public CTermConnection::Link {
public:
    long WriteSocket(const uint8_t* bytes, size_t count) override;
    size_t SendSsh(const uint8_t* bytes, size_t count) override;
    void OnSendFailed() override;
    void CloseLink(bool ssh) override { closes.push_back(ssh); }

    size_t accept = static_cast<size_t>(-1);
    size_t sshRoom = static_cast<size_t>(-1);
    bool fail = false;
    std::string socket;
    std::string ssh;
    std::vector<size_t> writes;
    int failures = 0;
    std::vector<bool> closes;
    // Runs inside OnSendFailed, as the view's disconnect does.
    std::function<void()> onFailure;
};

// Restores the settings the terminal engine reads.
class TermSettingsScope {
public:
    TermSettingsScope();
    ~TermSettingsScope();
    TermSettingsScope(const TermSettingsScope&) = delete;
    TermSettingsScope& operator=(const TermSettingsScope&) = delete;

private:
    int m_width, m_height, m_history, m_hyperBbs, m_dbcsEnable, m_dbcsFlag, m_soundType;
    std::string m_customSound;
};

// A telnet layer on a fake view with a recording connection.
struct TelnetRig {
    explicit TelnetRig(int columns = 80, int rows = 24, int history = 100, bool hyperBbs = false);
    ~TelnetRig();

    void Feed(std::string_view bytes);
    // Bytes sent since the last call.
    std::string TakeSent();

    TermSettingsScope settings;
    FakeTermOwner owner;
    FakeLink link;
    std::unique_ptr<CTermConnection> connection;
    std::unique_ptr<CTelnetProtocol> telnet;
};

std::string Bytes(std::initializer_list<int> bytes);

} // namespace zelto::test
