#pragma once
// Asks where another terminal program's list file is, offering a folder and
// the file's usual name.
#include <QDialog>

class QLineEdit;

class CLocateIniDlg : public QDialog {
    Q_OBJECT
public:
    CLocateIniDlg(const QString& fileName, const QString& folder, QWidget* parent = nullptr);

    QString FullPath() const;
    QLineEdit* PathBox() const { return m_path; }

private:
    void Browse();

    QString m_fileName;
    QString m_folder;
    QLineEdit* m_path;
};
