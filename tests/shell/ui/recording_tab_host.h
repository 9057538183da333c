#pragma once
// A stand-in for the main window under the Tab Manager's tree: it records
// what the tree asks and keeps a list of tabs of its own.
#include <string>
#include <vector>

#include "shell/ui/tab_manager_host.h"

namespace zelto::test {

struct FakeTab {
    std::string address;
    bool web = true;
};

class RecordingTabHost : public CTabManagerHost {
public:
    void OpenAddress(const std::string& address) override { opened.push_back(address); }
    void OpenWebPage(const std::string& address) override { webPages.push_back(address); }
    void OpenFavoritesGroup(const std::string& folder) override { groups.push_back(folder); }
    void SelectTab(int index) override { selected.push_back(index); }
    void CloseTab(int index) override { closed.push_back(index); }
    void MoveTab(int from, int to) override { moves.emplace_back(from, to); }
    void ReloadTab(int index) override { reloaded.push_back(index); }
    int TabCount() const override { return int(tabs.size()); }
    std::string TabAddress(int index) const override
    {
        return index >= 0 && index < TabCount() ? tabs[size_t(index)].address : std::string();
    }
    bool IsWebTab(int index) const override { return index >= 0 && index < TabCount() && tabs[size_t(index)].web; }
    void FavoritesChanged() override { ++changes; }
    QWidget* TabStrip() const override { return strip; }
    QWidget* ActivePage() const override { return page; }
    void FocusActivePage() override {}

    std::vector<std::string> opened, webPages, groups;
    std::vector<int> selected, closed, reloaded;
    std::vector<std::pair<int, int>> moves;
    std::vector<FakeTab> tabs;
    int changes = 0;
    QWidget* strip = nullptr;
    QWidget* page = nullptr;
};

} // namespace zelto::test
