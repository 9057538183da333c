#pragma once
// A push button that shows a small picture beside its caption and lights up
// while the mouse is over it. Known captions ("OK", "Cancel", "yes"...) are
// shown in their Chinese form with their own picture.
#include <QPushButton>

#include "platform/ui/button_caption.h"

#include "terminal/term_color_profile.h"

class CIconButton : public QPushButton {
    Q_OBJECT
public:
    // Pictures of the button strip.
    static constexpr int kPictureOk = kButtonPictureOk;
    static constexpr int kPictureCancel = kButtonPictureCancel;
    static constexpr int kPictureApply = kButtonPictureApply;
    static constexpr int kStyleHover = 1;

    explicit CIconButton(const QString& caption = {}, QWidget* parent = nullptr);

    // Turns a plain button into one that draws itself; the caption is the
    // button's text.
    void SetOwnerDraw();
    // number: a picture of the strip, or with iconMode a shell icon number.
    void SetIcon(int number, bool iconMode, int gap = 2);
    void SetStyleFlags(int flags) { m_nStyle = flags; }

    // The caption shown for caption, and the picture it brings (picture is
    // left as it is for other captions).
    static QString MapCaption(const QString& caption, int& picture);
    // The 14 x 16 picture of the strip, magenta where it is transparent.
    static QImage StripPicture(int number);

    bool IsMouseOver() const { return m_bOver; }
    int Picture() const { return m_nPicture; }
    QColor CurrentTextColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_nPicture = -1;
    bool m_bIconMode = false;
    bool m_bOver = false;
    int m_nStyle = kStyleHover;
    int m_nGap = 2;
    COLORREF m_crHover = 0x0000FF;
};
