#include "shell/ui/ad_pane.h"

#include <QPainter>
#include <algorithm>

CAdPane::CAdPane(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // It takes no input of its own; clicks are the page's business.
    setEnabled(false);
    resize(0, 0);
}

QRect CAdPane::Placement(int clientWidth, int barsHeight)
{
    return QRect(clientWidth - kWidth, 1, kWidth, std::max(kMinHeight, barsHeight - 1));
}

void CAdPane::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    // The two 1-pixel divider strips, the second in the workspace colour.
    p.fillRect(QRect(0, 0, 1, height()), palette().dark());
    p.fillRect(QRect(kWidth - 1, 0, 1, height()), palette().mid());
}
