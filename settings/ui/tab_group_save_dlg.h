#pragma once
// "群組儲存": a named group of addresses; the user drops entries and names
// the folder before the group is saved or exported.
#include <QDialog>
#include <QIcon>

#include "settings/tab_group.h"

class QLineEdit;
class QTreeWidget;

class CTabGroupSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTabGroupSaveDlg(QWidget* parent = nullptr);

    // The pictures of BBS and web entries.
    void SetImages(QIcon bbs, QIcon web);
    void AddBbsEntry(std::string title, std::string address) { m_group.AddBbsEntry(std::move(title), std::move(address)); }
    void AddWebEntry(std::string title, std::string address) { m_group.AddWebEntry(std::move(title), std::move(address)); }
    void SetFolderName(std::string name) { m_group.SetFolderName(std::move(name)); }
    const std::string& GetFolderName() const { return m_group.GetFolderName(); }

    // Filled from the entries; called when the dialog is shown.
    void OnInitDialog();
    // Button 1058: drops the selected row and its entry.
    void OnRemove();

    int GetCount() const { return m_group.GetCount(); }
    std::string GetTitle(int n) const { return m_group.GetTitle(n); }
    std::string GetAddress(int n) const { return m_group.GetAddress(n); }
    int GetKind(int n) const { return m_group.GetKind(n); }
    const CTabGroup& Group() const { return m_group; }
    QTreeWidget* List() const { return m_list; }

    int exec() override;
    void accept() override;

private:
    CTabGroup m_group;
    QTreeWidget* m_list;
    QLineEdit* m_folderName;
    QIcon m_images[2];
};
