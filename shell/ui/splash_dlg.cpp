#include "shell/ui/splash_dlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

// Our own title picture: the program's name on a dark band.
QPixmap DrawTitlePicture()
{
    QPixmap picture(CSplashDlg::kWidth, CSplashDlg::kHeight);
    QPainter p(&picture);
    QLinearGradient band(0, 0, 0, CSplashDlg::kHeight);
    band.setColorAt(0, QColor(20, 40, 90));
    band.setColorAt(1, QColor(5, 10, 30));
    p.fillRect(picture.rect(), band);
    p.setPen(QColor(180, 100, 15));
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(48);
    p.setFont(font);
    p.setPen(QColor(255, 255, 1));
    p.drawText(QRect(0, 40, CSplashDlg::kWidth, 80), Qt::AlignCenter, QStringLiteral("Zelto"));
    font.setBold(false);
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 120, CSplashDlg::kWidth, 30), Qt::AlignCenter, QStringLiteral("Version 2.1"));
    return picture;
}

} // namespace

CSplashDlg::CSplashDlg(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    qApp->installEventFilter(this);
}

CSplashDlg::~CSplashDlg()
{
    qApp->removeEventFilter(this);
}

bool CSplashDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal())
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashDlg::Create()
{
    m_picture = DrawTitlePicture();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(0, 0), size());
        place.moveCenter(screen->geometry().center());
        move(place.topLeft());
    }
    show();
    repaint();
    // A window is painted only once the display server has mapped it.
    QGuiApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CSplashDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}
