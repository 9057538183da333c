#include "terminal/ui/term_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <new>

#include "platform/ui/qt_big5.h"
#include "terminal/term_ansi_text.h"

const char* ClipboardErrorText(ClipboardError error)
{
    switch (error) {
    case ClipboardError::CannotOpen: return "Cannot open the Clipboard";
    case ClipboardError::OutOfMemory: return "OUT OF MEMORY";
    case ClipboardError::CannotSet: return "Unable to set Clipboard data";
    case ClipboardError::None: break;
    }
    return "";
}

ClipboardError PutClipboardBytes(const std::string& big5)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return ClipboardError::CannotOpen;
    auto* data = new (std::nothrow) QMimeData;
    if (!data)
        return ClipboardError::OutOfMemory;
    data->setData(QString::fromLatin1(kBig5MimeType), QByteArray(big5.data(), qsizetype(big5.size())));
    data->setText(platform::QStringFromBig5(big5));
    // The clipboard owns the data from here on.
    clipboard->setMimeData(data);
    const QMimeData* now = clipboard->mimeData();
    if (!now || !now->hasFormat(QString::fromLatin1(kBig5MimeType)))
        return ClipboardError::CannotSet;
    return ClipboardError::None;
}

ClipboardError GetClipboardBytes(std::string& big5)
{
    big5.clear();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return ClipboardError::CannotOpen;
    const QMimeData* data = clipboard->mimeData();
    if (!data)
        return ClipboardError::None;
    if (data->hasFormat(QString::fromLatin1(kBig5MimeType))) {
        const QByteArray bytes = data->data(QString::fromLatin1(kBig5MimeType));
        big5.assign(bytes.constData(), size_t(bytes.size()));
    } else if (data->hasText()) {
        big5 = HostLineEnds(platform::Big5FromQString(data->text()));
    }
    return ClipboardError::None;
}
