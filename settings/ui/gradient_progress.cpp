#include "settings/ui/gradient_progress.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "settings/ui/color_ref.h"

namespace {

int Channel(COLORREF color, int shift) { return int((color >> shift) & 0xFF); }

} // namespace

CGradientProgress::CGradientProgress(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setTextVisible(false);
    m_crBackground = RefFromColor(palette().color(QPalette::Button));
}

void CGradientProgress::SetPosition(int position) { setValue(position); }

void CGradientProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    const int position = value();
    if (position <= minimum() || position >= maximum() || maximum() <= 0) {
        painter.fillRect(client, palette().color(QPalette::Button));
        return;
    }
    const int filled = int(double(position) / maximum() * client.width());
    int steps = 0;
    for (int shift : {0, 8, 16})
        steps = std::max(steps, std::abs(Channel(m_crEnd, shift) - Channel(m_crStart, shift)));
    // Equal colours have no steps: the filled part is one band.
    steps = std::max(steps, 1);
    const double bandWidth = double(client.width()) / steps;
    int drawn = 0;
    for (int i = 0; i < steps && drawn < filled; ++i) {
        const auto mix = [&](int shift) {
            return Channel(m_crStart, shift) + i * (Channel(m_crEnd, shift) - Channel(m_crStart, shift)) / steps;
        };
        const int right = std::min(filled, int((i + 1) * bandWidth + 0.5));
        painter.fillRect(QRect(drawn, client.top(), right - drawn, client.height()), QColor(mix(0), mix(8), mix(16)));
        drawn = right;
    }
    painter.fillRect(QRect(drawn, client.top(), client.width() - drawn, client.height()),
                     ColorFromRef(m_crBackground));
    if (m_bShowPercent) {
        painter.setPen(ColorFromRef(m_crText));
        painter.drawText(client.adjusted(1, 0, -1, 0), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::asprintf("%.0f%%", position * 100.0 / maximum()));
    }
}
