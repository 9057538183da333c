#pragma once
// The title picture shown while the main window is being built. It stays on
// top of everything, so it steps aside for good when a modal question comes.
#include <QPixmap>
#include <QWidget>

class CSplashDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;

    explicit CSplashDlg(QWidget* parent = nullptr);
    ~CSplashDlg() override;

    // Shows the window centred on the screen and paints it before returning,
    // since the frame goes on building without an event loop.
    void Create();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap m_picture;
};
