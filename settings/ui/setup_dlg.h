#pragma once
// The settings dialog: a tree of eleven pages on the left, the chosen page on
// the right, and OK, Defaults, Apply and Cancel.
#include <QDialog>
#include <array>
#include <functional>

#include "settings/ui/frame_fields.h"
#include "terminal/term_color_profile.h"

class CBitmapTreeCtrl;
class CSettingsPage;
class CTerminalTabs;
class QPushButton;
class QTreeWidgetItem;

class CSetupDlg : public QDialog {
    Q_OBJECT
public:
    // Tree order.
    enum Page {
        kStartup = 0,
        kTabs = 1,
        kBlocking = 2,
        kBbs = 3,
        kDisplay = 4,
        kColorFont = 5,
        kTerminal = 6,
        kHotKeys = 7,
        kDoubleByte = 8,
        kNetwork = 9,
        kPrograms = 10,
        kPageCount = 11
    };
    // Builds the page of a tree index as a child of parent.
    using PageFactory = std::function<CSettingsPage*(int index, QWidget* parent)>;

    // colors is the opener's copy of the profile's colours, edited by the
    // colour page and taken over on Apply; it must outlive the dialog.
    // fields: the frame's values the first three pages edit.
    CSetupDlg(QWidget* parent, int startPage, CTermColorProfile& profile, CTermColorProfile::ColorTable& colors,
              CTerminalTabs& tabs, const FrameFields& fields, PageFactory factory = {});
    ~CSetupDlg() override;

    int CurrentPage() const { return m_nCurrentPage; }
    // The link highlight colour of the BBS page.
    COLORREF HighlightUrlColor() const;
    CSettingsPage* PageAt(int index) const { return m_pages[size_t(index)]; }
    CBitmapTreeCtrl* Tree() const { return m_pTree; }
    QPushButton* DefaultsButton() const { return m_pDefaults; }
    QPushButton* ApplyButton() const { return m_pApply; }

    void OnDefaults();
    void OnApplySettings();
    // What follows the pages' Apply on both Apply and OK: the colours into
    // the profile, the record saved once, the terminals refreshed.
    void StoreAndRefresh();

    // The tree labels, UTF-8.
    static QString PageLabel(int index);

    void accept() override;

private:
    void InitDialog();
    void OnSelChangedTree(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    CSettingsPage* CreatePage(int index, QWidget* parent);
    int IndexOfItem(const QTreeWidgetItem* item) const;

    int m_nCurrentPage;
    bool m_bInitialized = false;
    CTermColorProfile& m_profile;
    CTermColorProfile::ColorTable& m_colors;
    CTerminalTabs& m_tabs;
    FrameFields m_fields;
    PageFactory m_factory;
    std::array<CSettingsPage*, kPageCount> m_pages{};
    std::array<QTreeWidgetItem*, kPageCount> m_items{};
    CBitmapTreeCtrl* m_pTree = nullptr;
    QWidget* m_pPageArea = nullptr;
    QPushButton* m_pDefaults = nullptr;
    QPushButton* m_pApply = nullptr;
};
