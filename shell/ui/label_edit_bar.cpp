#include "shell/ui/label_edit_bar.h"

#include "shell/shell_helpers.h"
#include "shell/ui/caption_label.h"

#include <QFontMetrics>
#include <QLineEdit>

CLabelEditBar::CLabelEditBar(QWidget* parent) : QWidget(parent)
{
    m_label = new CCaptionLabel(this);
    m_label->m_nMargin = kMargin;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit2000"));
    m_edit->setFrame(false);
    setFocusProxy(m_edit);
    SetFont(font());
}

void CLabelEditBar::SetFont(const QFont& font)
{
    setFont(font);
    m_label->setFont(font);
    m_edit->setFont(font);
    m_nFontHeight = QFontMetrics(font).height();
    LayOut();
    update();
}

void CLabelEditBar::SetLabel(const QString& text)
{
    m_label->SetText(text);
    LayOut();
}

QString CLabelEditBar::GetText() const
{
    return m_edit->text();
}

void CLabelEditBar::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void CLabelEditBar::focusInEvent(QFocusEvent*)
{
    m_edit->setFocus();
    m_edit->selectAll();
}

void CLabelEditBar::LayOut()
{
    m_label->setGeometry(rect());
    int below = 0;
    int above = 0;
    SplitInHalves(height() - m_nFontHeight, below, above);
    const int x = m_label->TextEnd();
    m_edit->setGeometry(x, above, std::max(0, width() - 2 * kMargin - x), std::max(0, height() - above - below));
}
