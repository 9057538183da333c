#pragma once
// The folder picker's window: a folder tree, a typed path and a button that
// creates a folder. A typed folder that does not exist is offered for
// creation.
#include <QDialog>
#include <string>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

class CFolderPickerWnd : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPathLimit = 259;

    CFolderPickerWnd(const QString& caption, const QString& prompt, const QString& initialFolder, QWidget* owner);

    QLineEdit* PathEdit() const { return m_pPath; }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* NewFolderButton() const { return m_pNewFolder; }
    QTreeView* Tree() const { return m_pTree; }
    // CP950 bytes of the accepted folder.
    const std::string& ResultPath() const { return m_strResult; }

    void SelectFolder(const QString& folder);
    void OnOkButton();
    // Creates name under the typed folder and accepts it.
    void CreateFolder(const std::string& name);
    void OnNewFolder();

private:
    void OnChangePath(const QString& text);

    QFileSystemModel* m_pModel = nullptr;
    QTreeView* m_pTree = nullptr;
    QLineEdit* m_pPath = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pNewFolder = nullptr;
    std::string m_strResult;
};

// Checks a typed folder (CP950 bytes); asks to create it when it is missing.
// False, after telling the user why, when it cannot be used.
bool CheckOrCreateFolder(const std::string& path);
