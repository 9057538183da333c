#pragma once
// A tree that shows its items over a tiled picture; the picture scrolls with
// the items.
#include <QImage>
#include <QTreeWidget>

class CBitmapTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CBitmapTreeCtrl(QWidget* parent = nullptr);

    // False for a null picture; the tree keeps a plain background then.
    bool SetBackgroundBitmap(const QImage& picture);
    bool HasBackground() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QImage m_picture;
};
