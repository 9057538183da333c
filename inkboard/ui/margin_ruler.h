#pragma once
// The strip above the page with the left and right margin markers. Dragging
// a marker changes the display wrap; the markers stay at least ten units
// apart, so the wrap width never falls below 10.
#include <QColor>
#include <QRect>
#include <QWidget>
#include <array>

class CGuideLineHost;
class CInfoTipWnd;

struct CRulerMarker {
    float value = -1.0f;
    // The two halves and the head, for hit tests.
    std::array<QRect, 3> parts;
    bool Contains(const QPoint& point) const;
};

class CMarginRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumGap = 10;
    static constexpr int kHoverTimerMs = 1000;

    explicit CMarginRuler(QWidget* parent = nullptr);

    void SetView(CGuideLineHost* view) { m_pView = view; }
    void SetRange(float minimum, float maximum);
    void SetMarkers(int left, int right);
    int LeftValue() const { return static_cast<int>(m_markers[0].value); }
    int RightValue() const { return static_cast<int>(m_markers[1].value); }
    // The x of a value on the channel, and the value at an x.
    int ValueToX(float value) const;
    float XToValue(int x) const;
    QColor BandColor(int band) const { return m_bands[band]; }
    CInfoTipWnd* ValueTip() const { return m_pTip; }

    // Picked marker index, -1 when none; hit test by point.
    int HitTestMarker(const QPoint& point) const;

signals:
    void wrapHeadChosen(int value);
    void wrapTailChosen(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int ChannelLeft() const;
    int ChannelRight() const;
    void LayoutMarkers();
    void ChooseBandColor(int band);
    int BandAt(int x) const;

    CGuideLineHost* m_pView = nullptr;
    CInfoTipWnd* m_pTip = nullptr;
    float m_fMinimum = 0;
    float m_fMaximum = 80;
    std::array<CRulerMarker, 2> m_markers;
    int m_nPicked = -1;
    int m_nHover = -1;
    int m_nHoverTimer = 0;
    std::array<QColor, 3> m_bands{QColor(Qt::white), QColor(255, 0, 0), QColor(Qt::white)};
};
