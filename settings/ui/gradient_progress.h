#pragma once
// A progress bar painted as a colour gradient, with the percentage on it
// when asked.
#include <QProgressBar>

#include "terminal/term_color_profile.h"

class CGradientProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit CGradientProgress(QWidget* parent = nullptr);

    void SetPosition(int position);

    COLORREF m_crStart = 0x0000FF;
    COLORREF m_crEnd = 0xFF0000;
    COLORREF m_crBackground;
    COLORREF m_crText = 0xFFFFFF;
    bool m_bShowPercent = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
