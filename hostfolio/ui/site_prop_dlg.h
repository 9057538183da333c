#pragma once
// Site properties: name, address, port and a comment of several lines, for
// a new site and for the settings of one.
#include <QDialog>

#include "hostfolio/catalog_controls.h"

class QLineEdit;
class QPlainTextEdit;

class CSitePropDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSitePropDlg(const SiteFields& fields, QWidget* parent = nullptr);

    // The comment's lines joined by CR LF.
    SiteFields Fields() const;

    QLineEdit* NameBox() const { return m_name; }
    QPlainTextEdit* CommentBox() const { return m_comment; }

private:
    QLineEdit* m_name;
    QLineEdit* m_address;
    QLineEdit* m_port;
    QPlainTextEdit* m_comment;
};
