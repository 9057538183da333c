#pragma once
// Quick connect: a one-off site from a typed address, with the recent
// folder's addresses to pick from.
#include <QDialog>
#include <string_view>

#include "hostfolio/catalog_controls.h"

class QComboBox;
class QLineEdit;

class CQuickConnectDlg : public QDialog {
    Q_OBJECT
public:
    CQuickConnectDlg(const CBbsNode& recentFolder, QWidget* parent = nullptr);

    QuickConnectFields Fields() const;
    // The dialog's own test for the port box: "http://", "ftp://" or
    // "gopher://" in front, letter case ignored.
    static bool IsWebAddress(std::string_view text);

    QComboBox* AddressBox() const { return m_address; }
    QLineEdit* PortBox() const { return m_port; }

private:
    void UpdatePortBox();

    QComboBox* m_address;
    QLineEdit* m_name;
    QLineEdit* m_port;
};
