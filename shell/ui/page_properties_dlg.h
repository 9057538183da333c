#pragma once
// The properties of the web page in front: its title, address, protocol,
// document type and, where it is known, the size of the loaded document.
// The page reports its type and size later than the dialog opens; they are
// shown as "不明" until then, and stay so when the page cannot tell.
#include <QDialog>
#include <QUrl>

class QLineEdit;

class CPagePropertiesDlg : public QDialog {
    Q_OBJECT
public:
    CPagePropertiesDlg(const QString& title, const QUrl& url, QWidget* parent = nullptr);

    // mimeType as the page reports it; reportedSize in bytes, 0 or less when
    // the page does not know it (a local file's size is then read).
    void SetDocumentFacts(const QString& mimeType, qint64 reportedSize);
    bool FactsKnown() const { return m_bFactsKnown; }

    static QString ProtocolName(const QUrl& url);
    static QString TypeName(const QString& mimeType);
    // Bytes with thousands separated; "不明" below 0.
    static QString SizeText(qint64 bytes);

private:
    QLineEdit* AddField(const char* name, const QString& value);

    QUrl m_url;
    QLineEdit* m_pType = nullptr;
    QLineEdit* m_pSize = nullptr;
    bool m_bFactsKnown = false;
};
