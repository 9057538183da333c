#include "inkboard/ui/margin_ruler.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <qdrawutil.h>

#include "inkboard/ui/guide_line_host.h"
#include "inkboard/ui/info_tip_wnd.h"

namespace {

constexpr int kMarkerWidth = 8;

float RoundHalfUp(float v)
{
    return std::floor(v + 0.5f);
}

} // namespace

bool CRulerMarker::Contains(const QPoint& point) const
{
    for (const QRect& r : parts)
        if (r.contains(point))
            return true;
    return false;
}

CMarginRuler::CMarginRuler(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QFont label(QStringLiteral("Arial"));
    label.setPixelSize(12);
    setFont(label);
    m_pTip = new CInfoTipWnd(this);
    m_markers[0].value = 0;
    m_markers[1].value = 80;
}

void CMarginRuler::SetRange(float minimum, float maximum)
{
    m_fMinimum = minimum;
    m_fMaximum = maximum;
    LayoutMarkers();
}

void CMarginRuler::SetMarkers(int left, int right)
{
    m_markers[0].value = static_cast<float>(left);
    m_markers[1].value = static_cast<float>(right);
    LayoutMarkers();
}

// One unit per cell of the page: value v sits over page column v.
int CMarginRuler::ChannelLeft() const
{
    return width() / 83;
}

int CMarginRuler::ChannelRight() const
{
    return ChannelLeft() + 81 * (width() / 83);
}

int CMarginRuler::ValueToX(float value) const
{
    const float span = m_fMaximum - m_fMinimum + 1;
    return ChannelLeft() + static_cast<int>(RoundHalfUp((value - m_fMinimum) / span * (ChannelRight() - ChannelLeft())));
}

float CMarginRuler::XToValue(int x) const
{
    const float span = m_fMaximum - m_fMinimum + 1;
    return RoundHalfUp(m_fMinimum + span * (x - ChannelLeft()) / static_cast<float>(ChannelRight() - ChannelLeft()));
}

void CMarginRuler::LayoutMarkers()
{
    for (CRulerMarker& m : m_markers) {
        const int x = ValueToX(m.value);
        m.parts = {QRect(x - kMarkerWidth / 2, 12, kMarkerWidth / 2, height() - 12),
                   QRect(x, 12, kMarkerWidth / 2, height() - 12), QRect(x - kMarkerWidth / 2, 4, kMarkerWidth, 8)};
    }
    update();
}

void CMarginRuler::resizeEvent(QResizeEvent*)
{
    LayoutMarkers();
}

int CMarginRuler::HitTestMarker(const QPoint& point) const
{
    for (int i = 0; i < 2; ++i)
        if (m_markers[i].Contains(point))
            return i;
    return -1;
}

int CMarginRuler::BandAt(int x) const
{
    if (x < ValueToX(m_markers[0].value))
        return 0;
    return x < ValueToX(m_markers[1].value) ? 1 : 2;
}

void CMarginRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    const int left = ValueToX(m_fMinimum);
    const int right = ValueToX(m_fMaximum);
    const int l = ValueToX(m_markers[0].value);
    const int r = ValueToX(m_markers[1].value);
    const int top = 14;
    const int bottom = height() - 4;
    painter.fillRect(QRect(QPoint(left, top), QPoint(l, bottom)), m_bands[0]);
    painter.fillRect(QRect(QPoint(l, top), QPoint(r, bottom)), m_bands[1]);
    painter.fillRect(QRect(QPoint(r, top), QPoint(right, bottom)), m_bands[2]);
    painter.setPen(Qt::black);
    for (int v = static_cast<int>(m_fMinimum); v <= static_cast<int>(m_fMaximum); ++v) {
        const int x = ValueToX(static_cast<float>(v));
        painter.drawLine(x, bottom - (v % 10 == 0 ? 6 : 3), x, bottom);
    }
    painter.drawText(QRect(0, 0, left * 2, 14), Qt::AlignCenter, QString::number(static_cast<int>(m_fMinimum)));
    painter.drawText(QRect(right - 15, 0, 30, 14), Qt::AlignCenter, QString::number(static_cast<int>(m_fMaximum)));
    for (int i = 0; i < 2; ++i) {
        const CRulerMarker& m = m_markers[i];
        if (i != m_nPicked && m.value > m_fMinimum && m.value < m_fMaximum)
            painter.drawText(QRect(ValueToX(m.value) + 5, 0, 30, 14), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::number(static_cast<int>(m.value)));
        painter.fillRect(m.parts[2], Qt::darkBlue);
        painter.fillRect(m.parts[0], QColor(0, 0, 128, 90));
        painter.fillRect(m.parts[1], QColor(0, 0, 128, 90));
    }
}

void CMarginRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_nPicked = HitTestMarker(event->pos());
    if (m_nPicked < 0)
        return;
    if (m_pView) {
        m_pView->StopBlinkTimer();
        m_pView->ShowGuideLine(event->pos().x());
    }
    m_pTip->ShowAt(event->globalPosition().toPoint().x() + 12, event->globalPosition().toPoint().y() + 16,
                   QString::number(static_cast<int>(m_markers[m_nPicked].value)));
    update();
}

void CMarginRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nPicked >= 0) {
        const float v = XToValue(event->pos().x());
        CRulerMarker& m = m_markers[m_nPicked];
        if (m_nPicked == 0 && v >= m_fMinimum && v <= m_markers[1].value - kMinimumGap)
            m.value = v;
        if (m_nPicked == 1 && v >= m_markers[0].value + kMinimumGap && v <= m_fMaximum)
            m.value = v;
        if (m_pView)
            m_pView->ShowGuideLine(ValueToX(m.value));
        m_pTip->ShowAt(event->globalPosition().toPoint().x() + 12, event->globalPosition().toPoint().y() + 16,
                       QString::number(static_cast<int>(m.value)));
        LayoutMarkers();
        return;
    }
    const int hover = HitTestMarker(event->pos());
    if (hover != m_nHover) {
        m_nHover = hover;
        if (m_nHoverTimer)
            killTimer(m_nHoverTimer);
        m_nHoverTimer = hover >= 0 ? startTimer(kHoverTimerMs) : 0;
        if (hover < 0)
            m_pTip->Hide();
    }
}

void CMarginRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const int marker = HitTestMarker(event->pos());
        if (marker >= 0) {
            const QPoint at = event->globalPosition().toPoint() + QPoint(8, 16);
            m_pTip->ShowAt(at.x(), at.y(), QString::number(static_cast<int>(m_markers[marker].value)));
        } else {
            ChooseBandColor(BandAt(event->pos().x()));
        }
        return;
    }
    if (event->button() != Qt::LeftButton || m_nPicked < 0)
        return;
    const int picked = m_nPicked;
    m_nPicked = -1;
    const float v = XToValue(event->pos().x());
    CRulerMarker& m = m_markers[picked];
    if (v >= m_fMinimum && v <= m_fMaximum) {
        if (picked == 0)
            m.value = std::min(v, m_markers[1].value - kMinimumGap);
        else
            m.value = std::max(v, m_markers[0].value + kMinimumGap);
    }
    LayoutMarkers();
    m_pTip->Hide();
    if (picked == 0)
        emit wrapHeadChosen(LeftValue());
    else
        emit wrapTailChosen(RightValue());
    if (m_pView) {
        m_pView->HideGuideLine();
        m_pView->StartBlinkTimer();
    }
}

void CMarginRuler::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nHoverTimer)
        return;
    killTimer(m_nHoverTimer);
    m_nHoverTimer = 0;
    if (m_nHover < 0)
        return;
    const QPoint at = mapToGlobal(QPoint(ValueToX(m_markers[m_nHover].value) + 8, height()));
    m_pTip->ShowAt(at.x(), at.y(), QString::asprintf("%.0f", m_markers[m_nHover].value));
}

void CMarginRuler::leaveEvent(QEvent*)
{
    if (m_nPicked < 0) {
        m_nHover = -1;
        m_pTip->Hide();
    }
}

void CMarginRuler::ChooseBandColor(int band)
{
    const QColor chosen = QColorDialog::getColor(m_bands[band], this);
    if (chosen.isValid()) {
        m_bands[band] = chosen;
        update();
    }
}
