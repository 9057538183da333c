#pragma once
// The main window's answers to the Tab Manager's tree.
#include "shell/ui/tab_manager_host.h"

class CMainFrame;

class CFrameTabManagerHost : public CTabManagerHost {
public:
    explicit CFrameTabManagerHost(CMainFrame& frame) : m_frame(frame) {}

    void OpenAddress(const std::string& address) override;
    void OpenWebPage(const std::string& address) override;
    void OpenFavoritesGroup(const std::string& folder) override;
    void SelectTab(int index) override;
    void CloseTab(int index) override;
    void MoveTab(int from, int to) override;
    void ReloadTab(int index) override;
    int TabCount() const override;
    std::string TabAddress(int index) const override;
    bool IsWebTab(int index) const override;
    void FavoritesChanged() override;
    QWidget* TabStrip() const override;
    QWidget* ActivePage() const override;
    void FocusActivePage() override;

private:
    CMainFrame& m_frame;
};
