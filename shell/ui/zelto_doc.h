#pragma once
// The main window's document: it holds no data and carries the commands of
// the main menus, the tab menu and the toolbars. The command table says for
// every command what carries it out and when its item is enabled or ticked;
// the frame's menus and toolbars follow it, and tests can walk it.
#include <optional>
#include <vector>

class CMainFrame;

class CZELTODoc {
public:
    // When a command's item is enabled.
    enum class Enable {
        Always,
        WebPage,         // a web page is in front
        WebCanGoBack,    // ... and has a page to go back to
        WebCanGoForward, // ... and one to go forward to
        WebIdle,         // ... and is not loading
        ActiveView,      // any tab is in front
        MessageWaiting,  // a tab has news
        NotLastTab,
        NotFirstTab,
        WindowSize,      // not in full screen, and the screen is as wide as the size
        ConnectedTerminal,
        TerminalView,    // the terminal in front has the command enabled
        Later,           // the work that carries it out is not built yet
    };
    // What ticks a command's item.
    enum class Check {
        None,
        AddressBar,
        StatusBar,
        StandardBar,
        Wallpaper,
        FullScreen,
        LargeButtons,
        SortByName,
        SortByDate,
        SearchMode,
        StockMode,
        TextSize,
        ScrollBar,
        SymbolPalette,
        TabManager,
        Terminal,        // the terminal in front ticks it
    };
    using Handler = void (*)(CMainFrame& frame, int id);
    struct Command {
        int id;
        // null: the item does nothing on purpose and stays enabled.
        Handler run;
        Enable enable;
        Check check;
        // For Enable::Later: what brings the command.
        const char* later;
    };

    static const std::vector<Command>& Commands();
    // null for an id the table does not hold.
    static const Command* Find(int id);

    explicit CZELTODoc(CMainFrame& frame) : m_frame(frame) {}

    // Runs the command when its item is enabled; false when it was not run.
    bool OnCommand(int id) const;
    bool IsEnabled(int id) const;
    // Nothing for a command that is never ticked.
    std::optional<bool> IsChecked(int id) const;

private:
    bool IsEnabled(const Command& command) const;

    CMainFrame& m_frame;
};
