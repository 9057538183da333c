#pragma once
// The heading bar of a settings page: the title on a colour gradient, the
// subtitle at the right.
#include <QWidget>

#include "terminal/term_color_profile.h"

class CPageBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    explicit CPageBanner(const QString& title, QWidget* parent = nullptr);

    void SetColors(COLORREF left, COLORREF right);
    void SetSubtitle(const QString& text);
    // Fixes the bar's size: width pixels wide, kHeight high.
    void SetWidth(int width);

    QString Title() const { return windowTitle(); }
    const QString& Subtitle() const { return m_strSubtitle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strSubtitle;
    COLORREF m_crLeft = 0x000000;
    COLORREF m_crRight = 0xFFFFFF;
    COLORREF m_crTitle = 0x000000;
    COLORREF m_crSubtitle = 0x787878;
    int m_nWidth = 0;
};
