#pragma once
// The older settings sheet: seven pages as tabs, OK and Cancel.
#include <QDialog>
#include <array>

class CIconButton;
class CSettingsPage;
class CTerminalTabs;
class QTabWidget;

class SetupSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 7;

    SetupSheet(QWidget* parent, int startPage = 0);

    CSettingsPage* PageAt(int index) const { return m_pages[size_t(index)]; }
    QTabWidget* Tabs() const { return m_pTabs; }
    CIconButton* OkButton() const { return m_pOk; }

    // The pages that were shown store their values.
    void accept() override;
    // After OK: the record saved, every terminal re-reads it.
    static void StoreAndRefresh(CTerminalTabs& tabs);

private:
    QTabWidget* m_pTabs = nullptr;
    std::array<CSettingsPage*, kPageCount> m_pages{};
    std::array<bool, kPageCount> m_shown{};
    CIconButton* m_pOk = nullptr;
};
