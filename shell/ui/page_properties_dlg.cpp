#include "shell/ui/page_properties_dlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Unknown() { return QString::fromUtf8("不明"); }

} // namespace

CPagePropertiesDlg::CPagePropertiesDlg(const QString& title, const QUrl& url, QWidget* parent)
    : QDialog(parent), m_url(url)
{
    setWindowTitle(QString::fromUtf8("網頁內容"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    const auto add = [&](const char* name, const char* label, const QString& value) {
        QLineEdit* field = AddField(name, value);
        form->addRow(QString::fromUtf8(label), field);
        return field;
    };
    add("title", "標題：", title.isEmpty() ? Unknown() : title);
    add("address", "位址：", url.toString());
    add("protocol", "通訊協定：", ProtocolName(url));
    m_pType = add("type", "類型：", Unknown());
    m_pSize = add("size", "大小：", Unknown());

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("確定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    setMinimumWidth(420);
}

QLineEdit* CPagePropertiesDlg::AddField(const char* name, const QString& value)
{
    // Read-only lines: a long address scrolls instead of widening the
    // dialog, and can be selected and copied.
    auto* field = new QLineEdit(value, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFrame(false);
    field->setCursorPosition(0);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    return field;
}

void CPagePropertiesDlg::SetDocumentFacts(const QString& mimeType, qint64 reportedSize)
{
    qint64 size = reportedSize > 0 ? reportedSize : -1;
    if (size < 0 && m_url.isLocalFile()) {
        const QFileInfo file(m_url.toLocalFile());
        if (file.isFile())
            size = file.size();
    }
    m_pType->setText(mimeType.isEmpty() ? Unknown() : TypeName(mimeType));
    m_pType->setCursorPosition(0);
    m_pSize->setText(SizeText(size));
    m_bFactsKnown = true;
}

QString CPagePropertiesDlg::ProtocolName(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http"))
        return QString::fromUtf8("超文字傳輸通訊協定 (HTTP)");
    if (scheme == QLatin1String("https"))
        return QString::fromUtf8("安全超文字傳輸通訊協定 (HTTPS)");
    if (scheme == QLatin1String("file"))
        return QString::fromUtf8("檔案通訊協定 (file)");
    if (scheme == QLatin1String("ftp"))
        return QString::fromUtf8("檔案傳輸通訊協定 (FTP)");
    return scheme.isEmpty() ? Unknown() : scheme;
}

QString CPagePropertiesDlg::TypeName(const QString& mimeType)
{
    if (mimeType == QLatin1String("text/html") || mimeType == QLatin1String("application/xhtml+xml"))
        return QString::fromUtf8("HTML 文件 (%1)").arg(mimeType);
    if (mimeType == QLatin1String("text/plain"))
        return QString::fromUtf8("純文字文件 (%1)").arg(mimeType);
    if (mimeType.startsWith(QLatin1String("image/")))
        return QString::fromUtf8("圖片 (%1)").arg(mimeType);
    return mimeType;
}

QString CPagePropertiesDlg::SizeText(qint64 bytes)
{
    if (bytes < 0)
        return Unknown();
    QLocale digits = QLocale::c();
    digits.setNumberOptions(QLocale::DefaultNumberOptions);
    return QString::fromUtf8("%1 位元組").arg(digits.toString(bytes));
}
