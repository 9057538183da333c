#pragma once
// What the Tab Manager's tree asks of the main window. The frame answers for
// the program; tests answer with a recording stand-in. Addresses are CP950.
#include <string>

class QWidget;

class CTabManagerHost {
public:
    virtual ~CTabManagerHost() = default;
    // OpenAddress (new tab, address, go).
    virtual void OpenAddress(const std::string& address) = 0;
    // A new, active web tab ("file:///..." of a group page).
    virtual void OpenWebPage(const std::string& address) = 0;
    virtual void OpenFavoritesGroup(const std::string& folder) = 0;
    virtual void SelectTab(int index) = 0;
    virtual void CloseTab(int index) = 0;
    virtual void MoveTab(int from, int to) = 0;
    // Reloads tab index when it is a web page.
    virtual void ReloadTab(int index) = 0;
    virtual int TabCount() const = 0;
    // The frame's address of tab index; empty when there is none.
    virtual std::string TabAddress(int index) const = 0;
    virtual bool IsWebTab(int index) const = 0;
    // Something changed the Favorites folder: reload what shows it.
    virtual void FavoritesChanged() = 0;
    // The tab strip, and the page in front; null when there is none.
    virtual QWidget* TabStrip() const = 0;
    virtual QWidget* ActivePage() const = 0;
    // The keyboard goes back to the page in front.
    virtual void FocusActivePage() = 0;
};
