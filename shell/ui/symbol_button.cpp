#include "shell/ui/symbol_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/qt_big5.h"

CSymbolButton::CSymbolButton(int id, std::string symbol, QWidget* parent)
    : QPushButton(platform::QStringFromBig5(symbol), parent)
    , m_nId(id)
    , m_symbol(std::move(symbol))
{
    setFocusPolicy(Qt::NoFocus);
}

void CSymbolButton::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void CSymbolButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool outside = event->button() == Qt::LeftButton && !rect().contains(event->position().toPoint());
    QPushButton::mouseReleaseEvent(event);
    if (outside)
        emit ReleasedOutside();
}
