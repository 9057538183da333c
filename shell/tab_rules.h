#pragma once
// Decisions of the address dispatcher and the tab closer, kept apart from
// the widgets so they can be checked on their own.
#include <optional>
#include <string>

enum class PageKind { None, Web, Terminal };

// Terminal connection states, as the tab images show them (state + 1).
enum TermState { kTermIdle = 0, kTermConnected = 1, kTermConnecting = 2 };

struct CurrentTab {
    PageKind kind = PageKind::None;
    std::string webAddress; // recorded address of a web page
    int termState = kTermIdle;
};

// A web address goes to the current tab instead of a new one.
bool ReuseTabForWeb(bool newTab, const CurrentTab& current);
// A terminal address goes to the current tab instead of a new one.
bool ReuseTabForTerminal(bool newTab, const CurrentTab& current);
// Web addresses the embedded browser does not take.
bool OpensOutside(const std::string& address, bool external, bool embeddedBrowser);

// The tab to select before tab closing (the current one) goes: the other of
// two, else the one activated before it, else the first other one.
int TabAfterClose(int count, int closing, int previousInOrder);

// A second start hands its command line over only when it fits a queue slot.
inline constexpr size_t kMaxHandOffLength = 259;
bool CommandLineFitsHandOff(const std::string& commandLine);
// A running window whose rectangle starts above and left of the screen
// origin is maximised.
bool ShowRunningWindowMaximized(int left, int top);

struct BrowserVersionValues {
    std::optional<std::string> version; // "Version": "major.minor.build..."
    std::optional<unsigned> build;      // "Build"
    std::optional<unsigned> iver;       // "IVer"
};
// 0..12; the embedded browser is used for 0 and from 10 on.
int BrowserVersionClass(const BrowserVersionValues& values);
bool EmbeddedBrowserForClass(int versionClass);
