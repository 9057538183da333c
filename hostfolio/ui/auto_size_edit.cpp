#include "hostfolio/ui/auto_size_edit.h"

#include <QFontMetrics>
#include <QShowEvent>

CAutoSizeEdit::CAutoSizeEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setDocumentMargin(2);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { FitToText(); });
}

QSize CAutoSizeEdit::TextSize() const
{
    const QFontMetrics metrics(font());
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    int width = 0;
    int longest = -1;
    for (const QString& line : lines) {
        // Only a line longer than every earlier one is measured.
        if (line.size() > longest) {
            longest = int(line.size());
            width = std::max(width, metrics.horizontalAdvance(line));
        }
    }
    const int margins = int(document()->documentMargin() * 2) + 6;
    return QSize(width + margins, int(lines.size() + 1) * metrics.height());
}

void CAutoSizeEdit::FitToText() { resize(TextSize()); }

void CAutoSizeEdit::showEvent(QShowEvent* event)
{
    FitToText();
    raise();
    QPlainTextEdit::showEvent(event);
}
