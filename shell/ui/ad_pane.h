#pragma once
// The pane in the top right corner of the main window, over the right end
// of the bars. Until its page is loaded it shows a plain placeholder with the
// two divider strips.
#include <QRect>
#include <QWidget>

class CAdPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 102;
    static constexpr int kMinHeight = 60;

    explicit CAdPane(QWidget* parent);

    // Where the pane sits in a frame client clientWidth wide, over bars
    // barsHeight high in all.
    static QRect Placement(int clientWidth, int barsHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
};
