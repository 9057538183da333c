#include "shell/ui/symbol_dlg.h"

#include <QComboBox>
#include <QFontMetrics>

CSymbolDlg::CSymbolDlg(QWidget* parent) : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The static edge of a borderless tool window.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

bool CSymbolDlg::Create()
{
    if (m_bCreated)
        return false;
    m_bCreated = true;
    m_pCaptionFrame = new QFrame(this);
    m_pCaptionFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    m_pCategory = new QComboBox(this);
    m_pCategory->setObjectName(QStringLiteral("category"));
    // Dialog units: a quarter of the average character width across, an
    // eighth of the character height down.
    const QFontMetrics metrics(font());
    resize(kWidthDlu * metrics.averageCharWidth() / 4, kHeightDlu * metrics.height() / 8);
    if (QWidget* frame = parentWidget()) {
        const QPoint topRight = frame->mapToGlobal(QPoint(frame->width(), frame->height() / 4));
        move(topRight.x() - width() - 20, topRight.y());
    }
    PlaceControls();
    return true;
}

void CSymbolDlg::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlaceControls();
}

void CSymbolDlg::PlaceControls()
{
    if (!m_bCreated)
        return;
    const int right = width();
    const int bottom = height();
    m_pCaptionFrame->setGeometry(5, 16, right - 10, bottom - 45);
    m_pCategory->setGeometry(5, bottom - 30, right - 10, m_pCategory->sizeHint().height());
}
