#pragma once
// A tree that shows its items over a tiled picture; the picture scrolls with
// the items.
#include <QImage>
#include <QString>
#include <QTreeWidget>

class CBitmapTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CBitmapTreeCtrl(QWidget* parent = nullptr);

    // False for a null picture; the tree keeps a plain background then.
    bool SetBackgroundBitmap(const QImage& picture);
    // The picture from a Qt resource; false when it is not a picture.
    bool SetBackgroundBitmap(const QString& resource);
    bool HasBackground() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QImage m_picture;
};
