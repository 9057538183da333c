#include "inkboard/ui/ansi_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/message_box.h"
#include "platform/ui/qt_big5.h"

std::string CAnsiClipboard::WithoutSequences(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b') {
            const size_t m = text.find('m', i);
            if (m == std::string::npos)
                break;
            i = m;
            continue;
        }
        plain += text[i];
    }
    return plain;
}

bool CAnsiClipboard::Put(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        platform::ShowMessageBox("Cannot open the Clipboard");
        return false;
    }
    auto* data = new QMimeData;
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    data->setData(QString::fromLatin1(kBig5MimeType), bytes);
    data->setText(platform::QStringFromBig5(WithoutSequences(text)));
    clipboard->setMimeData(data);
    const QMimeData* held = clipboard->mimeData();
    if (!held || held->data(QString::fromLatin1(kBig5MimeType)) != bytes) {
        platform::ShowMessageBox("Unable to set Clipboard data");
        return false;
    }
    return true;
}

std::string CAnsiClipboard::Take()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        platform::ShowMessageBox("Cannot open the Clipboard");
        return {};
    }
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return {};
    if (data->hasFormat(QString::fromLatin1(kBig5MimeType))) {
        const QByteArray bytes = data->data(QString::fromLatin1(kBig5MimeType));
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return data->hasText() ? platform::Big5FromQString(data->text()) : std::string();
}
