#include "hostfolio/ui/site_tip_dlg.h"

#include "hostfolio/ui/auto_size_edit.h"

CSiteTipDlg::CSiteTipDlg(QWidget* parent) : QFrame(parent), m_edit(new CAutoSizeEdit(this))
{
    setObjectName(QStringLiteral("siteTip"));
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 0));
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    m_edit->setPalette(palette);
    m_edit->setAutoFillBackground(true);
    m_edit->move(0, 0);
    hide();
}

void CSiteTipDlg::ShowTip(const QString& text, const QPoint& pos)
{
    m_edit->setPlainText(text);
    m_edit->FitToText();
    resize(m_edit->size());
    move(pos);
    show();
    raise();
}
