#include "settings/ui/bitmap_tree_ctrl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

CBitmapTreeCtrl::CBitmapTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    // Rows below an opened or closed item move: the picture moves with them.
    connect(this, &QTreeWidget::itemExpanded, this, [this] { viewport()->update(); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this] { viewport()->update(); });
}

bool CBitmapTreeCtrl::SetBackgroundBitmap(const QString& resource)
{
    return SetBackgroundBitmap(QImage(resource));
}

bool CBitmapTreeCtrl::SetBackgroundBitmap(const QImage& picture)
{
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    // Items keep their own background only where it is not the window's:
    // the base colour becomes transparent, the highlight stays.
    QPalette colours = QPalette();
    if (!m_picture.isNull())
        colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
    viewport()->setAutoFillBackground(m_picture.isNull());
    viewport()->update();
    return !m_picture.isNull();
}

void CBitmapTreeCtrl::paintEvent(QPaintEvent* event)
{
    if (!m_picture.isNull()) {
        QPainter painter(viewport());
        const int w = m_picture.width();
        const int h = m_picture.height();
        // Rows start at the first root item's top, which moves with
        // vertical scrolling; columns at minus the horizontal position.
        int top = 0;
        if (QTreeWidgetItem* first = topLevelItemCount() ? topLevelItem(0) : nullptr)
            top = visualItemRect(first).top();
        while (top > 0)
            top -= h;
        const int left = -horizontalScrollBar()->value() % w;
        const QRect client = viewport()->rect();
        for (int y = top; y < client.bottom() + 1; y += h)
            for (int x = left; x < client.right() + 1; x += w)
                painter.drawImage(QPoint(x, y), m_picture);
    }
    QTreeWidget::paintEvent(event);
}

void CBitmapTreeCtrl::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    // A scrolled copy of the old pixels would tear the picture.
    if (!m_picture.isNull())
        viewport()->update();
}
