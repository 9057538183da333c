#pragma once
// What the main window's tab view asks of the window: the page in front and
// the tab strip's neighbours, the opens it queues, and the start-up settings.
// The frame answers. Addresses are CP950.
#include <optional>
#include <string>

class QMenu;
class QWidget;
namespace platform {
class Profile;
}

class CTabViewHost {
public:
    virtual ~CTabViewHost() = default;

    // The page in front; the tab view moves it as tabs come and go.
    virtual QWidget* ActiveView() const = 0;
    virtual void SetActiveView(QWidget* page) = 0;
    virtual int IndexOfView(const QWidget* view) const = 0;
    virtual std::string GetViewAddress(const QWidget* view) const = 0;
    virtual void SelectTab(int index) = 0;
    virtual void RefreshTabItem(int index) = 0;
    // A tab came to the front: the address bars follow it, the tab list closes.
    virtual void OnTabActivated() = 0;
    virtual void ShowTabWalk(bool firstStep) = 0;
    virtual QMenu* BuildTabMenu(QWidget* parent) = 0;

    // Opens what the address queue holds, after the caller returns.
    virtual void PostOpenQueued(bool go) = 0;
    virtual int OpenAddress(bool newTab, const std::string& address, bool go) = 0;
    virtual bool EmbeddedBrowser() const = 0;
    virtual platform::Profile& Profile() = 0;

    // What the window opens at start.
    struct StartSettings {
        bool firstStart = false;
        std::optional<std::string> commandLine;
        bool oneTab = false;
        int oneTabType = 1;
        int multiTabType = 1;
        std::string multiTabFolder;
    };
    virtual StartSettings GetStartSettings() const = 0;
    // The first start counts once.
    virtual void EndFirstStart() = 0;
    // The start's steps that belong to the window: the Favorites menu before
    // the first questions, the registration after the e-mail sign-up, the tab
    // list and images before the first tabs.
    virtual void InsertFavoritesMenu() = 0;
    virtual void StartRegistration() = 0;
    virtual void PrepareTabs() = 0;
    virtual int OpenFavoritesGroup(const std::string& folder, int count) = 0;
    // The user asked for a single tab at the next start.
    virtual void StartWithOneTabNextTime() = 0;
};
