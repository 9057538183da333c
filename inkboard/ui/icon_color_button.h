#pragma once
// A self-painted push button with an icon, optional text, a flat look that
// shows its border only while the pointer is over it, and its own background
// and text colours (the palette bar's swatches, the status bar's run button).
#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPixmap>

class CIconColorButton : public QAbstractButton {
    Q_OBJECT
public:
    enum Alignment { IconLeft = 0, IconAbove = 1, IconRight = 2 };

    explicit CIconColorButton(QWidget* parent = nullptr);

    // hover is drawn while hovered or pressed, normal otherwise (hover when normal is null).
    void SetIcon(const QIcon& hover, const QIcon& normal = QIcon());
    void SetFlat(bool on);
    void SetBackgroundColor(const QColor& color, bool redraw = true);
    void SetHoverBackgroundColor(const QColor& color, bool redraw = true);
    void SetBlackFrame(bool on);
    void SetSeeThrough(bool on);
    void SetAlignment(Alignment alignment);
    bool IsHovering() const { return m_bHovering; }
    QColor BackgroundColor() const { return m_background; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetHovering(bool on);

    QIcon m_hoverIcon;
    QIcon m_normalIcon;
    Alignment m_alignment = IconLeft;
    bool m_bFlat = true;
    bool m_bBorder = true;
    bool m_bHovering = false;
    bool m_bSeeThrough = false;
    bool m_bBlackFrame = false;
    QColor m_background;
    QColor m_hoverBackground;
    QPixmap m_parentCopy;
};
