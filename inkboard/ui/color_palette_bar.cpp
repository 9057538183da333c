#include "inkboard/ui/color_palette_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "inkboard/ui/color_palette_host.h"
#include "inkboard/ui/icon_color_button.h"

namespace {

struct Swatch {
    int id;
    QRgb color;
    const char* tip;
};

// Foreground swatches in pairs (dark, bright), then the backgrounds.
const Swatch kForeground[] = {
    {1030, qRgb(0, 0, 0), "前景黑色"},         {1028, qRgb(255, 255, 255), "前景白色"},
    {1031, qRgb(0, 0, 128), "前景深藍色"},     {1032, qRgb(0, 0, 255), "前景藍色"},
    {1034, qRgb(0, 128, 0), "前景深綠色"},     {1035, qRgb(0, 255, 0), "前景綠色"},
    {1037, qRgb(0, 128, 128), "前景藍綠色"},   {1038, qRgb(0, 255, 255), "前景粉藍色"},
    {1040, qRgb(128, 0, 0), "前景深紅色"},     {1041, qRgb(255, 0, 0), "前景紅色"},
    {1042, qRgb(128, 0, 128), "前景深紫色"},   {1033, qRgb(255, 0, 255), "前景紫色"},
    {1039, qRgb(128, 128, 0), "前景深黃色"},   {1036, qRgb(255, 255, 0), "前景黃色"},
    {1029, qRgb(128, 128, 128), "前景深灰色"}, {1043, qRgb(192, 192, 192), "前景淺灰色"},
};
const Swatch kBackground[] = {
    {1012, qRgb(0, 0, 0), "背景黑色"},     {1016, qRgb(0, 0, 128), "背景深藍色"},
    {1019, qRgb(0, 128, 0), "背景深綠色"}, {1022, qRgb(0, 128, 128), "背景水藍色"},
    {1025, qRgb(128, 0, 0), "背景深紅色"}, {1015, qRgb(128, 0, 128), "背景深紫色"},
    {1027, qRgb(128, 128, 0), "深黃色"},   {1024, qRgb(192, 192, 192), "背景淺灰色"},
};

constexpr int kSwatch = 22;
constexpr int kGap = 2;
constexpr int kBarWidth = 2 * kSwatch + 3 * kGap + 8;
constexpr int kPreviewTop = 8;

} // namespace

CColorPaletteBar::CColorPaletteBar(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(kBarWidth);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    OnInitDialogBar();
    setMinimumHeight(UnderlineArea().bottom() + 8);
}

void CColorPaletteBar::SetView(CColorPaletteHost* view)
{
    m_pView = view;
}

QRect CColorPaletteBar::PreviewArea() const
{
    return QRect(6, kPreviewTop, width() - 12, width() + 12);
}

QRect CColorPaletteBar::BlinkArea() const
{
    const int top = PreviewArea().bottom() + 8 + 12 * (kSwatch + kGap) + 8;
    return QRect(4 + kGap, top, kSwatch, kSwatch);
}

QRect CColorPaletteBar::UnderlineArea() const
{
    return BlinkArea().translated(kSwatch + kGap, 0);
}

void CColorPaletteBar::OnInitDialogBar()
{
    if (m_bInitialised)
        return;
    const int top = PreviewArea().bottom() + 8;
    auto make = [this](const Swatch& s, int x, int y) {
        auto* button = new CIconColorButton(this);
        button->SetBackgroundColor(QColor::fromRgb(s.color));
        button->SetHoverBackgroundColor(QColor::fromRgb(s.color));
        button->setToolTip(QString::fromUtf8(s.tip));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, y, kSwatch, kSwatch);
        button->installEventFilter(this);
        const int id = s.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            if (m_pView)
                m_pView->OnColorCommand(id);
        });
        m_buttons.emplace_back(id, button);
    };
    for (int i = 0; i < 16; ++i)
        make(kForeground[i], 4 + kGap + (i % 2) * (kSwatch + kGap), top + (i / 2) * (kSwatch + kGap));
    for (int i = 0; i < 8; ++i)
        make(kBackground[i], 4 + kGap + (i % 2) * (kSwatch + kGap), top + (8 + i / 2) * (kSwatch + kGap));
    m_foreground = Qt::white;
    m_background = Qt::black;
    m_bInitialised = true;
    update();
}

CIconColorButton* CColorPaletteBar::Button(int id) const
{
    for (const auto& [bid, button] : m_buttons)
        if (bid == id)
            return button;
    return nullptr;
}

void CColorPaletteBar::SetForegroundShown(const QColor& color)
{
    m_foreground = color;
    update(PreviewArea());
}

void CColorPaletteBar::SetBackgroundShown(const QColor& color)
{
    m_background = color;
    update(PreviewArea());
}

void CColorPaletteBar::SetBlinkShown(bool on)
{
    m_bBlink = on;
    update(BlinkArea());
}

void CColorPaletteBar::SetUnderlineShown(bool on)
{
    m_bUnderline = on;
    update(UnderlineArea());
}

void CColorPaletteBar::PaintColorPreview(QPainter& painter)
{
    const QRect area = PreviewArea();
    qDrawShadeRect(&painter, area, palette(), true, 1);
    const int side = std::max(12, (4 * area.width() - 96) / 5);
    const QRect fg(area.left() + 4, area.top() + 16, side, side);
    const QRect bg(area.right() - 4 - side, area.bottom() - 4 - side, side, side);
    painter.fillRect(bg, m_background);
    painter.fillRect(fg, m_foreground);
    painter.setPen(palette().color(QPalette::WindowText));
    QFont caption = font();
    caption.setPixelSize(11);
    painter.setFont(caption);
    painter.drawText(QRect(area.left(), fg.top() - 14, area.width() / 2 + 6, 14), Qt::AlignCenter, QStringLiteral("前景"));
    painter.drawText(QRect(area.center().x() - 6, bg.top() - 14, area.width() / 2 + 6, 14), Qt::AlignCenter,
                     QStringLiteral("背景"));
    painter.setFont(font());
}

void CColorPaletteBar::DrawSwitchIcons(QPainter& painter)
{
    auto drawSwitch = [&](const QRect& area, bool on, const QString& glyph, bool underline) {
        painter.fillRect(area, on ? QColor(255, 255, 192) : palette().color(QPalette::Button));
        qDrawShadePanel(&painter, area, palette(), on, 1);
        QFont f = painter.font();
        f.setBold(on);
        f.setUnderline(underline);
        painter.setFont(f);
        painter.setPen(on ? Qt::red : Qt::darkGray);
        painter.drawText(area, Qt::AlignCenter, glyph);
        painter.setFont(font());
    };
    drawSwitch(BlinkArea(), m_bBlink || m_nHoverSwitch == 0, QStringLiteral("閃"), false);
    drawSwitch(UnderlineArea(), m_bUnderline || m_nHoverSwitch == 1, QStringLiteral("U"), true);
}

void CColorPaletteBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    qDrawShadeLine(&painter, 0, 1, width(), 1, palette(), true);
    PaintColorPreview(painter);
    DrawSwitchIcons(painter);
}

void CColorPaletteBar::GiveFocusBack()
{
    if (m_pView)
        m_pView->TakeKeyboard();
}

void CColorPaletteBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pView) {
        if (BlinkArea().contains(event->pos())) {
            m_bBlink = !m_bBlink;
            update(BlinkArea());
            m_pView->ToggleBlink();
        } else if (UnderlineArea().contains(event->pos())) {
            m_bUnderline = !m_bUnderline;
            update(UnderlineArea());
            m_pView->ToggleUnderline();
        }
    }
    GiveFocusBack();
}

void CColorPaletteBar::mouseMoveEvent(QMouseEvent* event)
{
    const int hover = BlinkArea().contains(event->pos()) ? 0 : UnderlineArea().contains(event->pos()) ? 1 : -1;
    if (hover != m_nHoverSwitch) {
        m_nHoverSwitch = hover;
        update(BlinkArea().united(UnderlineArea()));
    }
}

void CColorPaletteBar::leaveEvent(QEvent*)
{
    m_nHoverSwitch = -1;
    update(BlinkArea().united(UnderlineArea()));
}

bool CColorPaletteBar::eventFilter(QObject* watched, QEvent* event)
{
    const bool done = QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)
        GiveFocusBack();
    return done;
}
