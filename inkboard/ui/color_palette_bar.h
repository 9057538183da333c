#pragma once
// The bar at the left of the frame: 16 foreground and 8 background swatches,
// the blink and underline switches and a preview of the current colours.
// A click hands the keyboard back to the canvas, so typing goes on at once.
#include <QColor>
#include <QWidget>
#include <vector>

class CColorPaletteHost;
class CIconColorButton;

class CColorPaletteBar : public QWidget {
    Q_OBJECT
public:
    explicit CColorPaletteBar(QWidget* parent = nullptr);

    void SetView(CColorPaletteHost* view);
    void OnInitDialogBar();
    void SetForegroundShown(const QColor& color);
    void SetBackgroundShown(const QColor& color);
    void SetBlinkShown(bool on);
    void SetUnderlineShown(bool on);

    QColor ForegroundShown() const { return m_foreground; }
    QColor BackgroundShown() const { return m_background; }
    bool BlinkShown() const { return m_bBlink; }
    bool UnderlineShown() const { return m_bUnderline; }
    CIconColorButton* Button(int id) const;
    QRect BlinkArea() const;
    QRect UnderlineArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintColorPreview(QPainter& painter);
    void DrawSwitchIcons(QPainter& painter);
    QRect PreviewArea() const;
    void GiveFocusBack();

    CColorPaletteHost* m_pView = nullptr;
    std::vector<std::pair<int, CIconColorButton*>> m_buttons;
    bool m_bInitialised = false;
    QColor m_foreground = Qt::white;
    QColor m_background = Qt::black;
    bool m_bBlink = false;
    bool m_bUnderline = false;
    int m_nHoverSwitch = -1;
};
