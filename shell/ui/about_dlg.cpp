#include "shell/ui/about_dlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/ui/frame_icons.h"

namespace {

constexpr int kCreditsHeight = 1000;
constexpr int kLineHeight = 15;

const char* const kCredits[] = {
    "程式設計：Zelto 開發小組",
    "終端機與連線：Zelto 開發小組",
    "介面與圖示：Zelto 開發小組",
    "測試：Zelto 使用者社群",
};

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_panel(new QWidget(this)), m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("關於 Zelto"));
    auto* icon = new QLabel(this);
    icon->setPixmap(DrawTabImage(1).pixmap(32, 32));
    auto* name = new QLabel(QStringLiteral("Zelto"), this);
    auto* version = new QLabel(VersionText(), this);
    m_panel->setFixedSize(300, 160);
    m_panel->installEventFilter(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* head = new QHBoxLayout;
    head->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    head->addLayout(texts);
    head->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_panel);
    layout->addWidget(buttons);

    DrawCredits();
    connect(m_timer, &QTimer::timeout, this, &CAboutDlg::Tick);
    m_timer->start(40);
}

QString CAboutDlg::VersionText()
{
    const float revision = 2.1401f;
    return QString::asprintf("v2.1(rev %.1f.%d)", double(revision), 401);
}

void CAboutDlg::DrawCredits()
{
    m_credits = QImage(m_panel->width(), kCreditsHeight, QImage::Format_RGB32);
    m_credits.fill(Qt::black);
    QPainter p(&m_credits);
    int y = m_panel->height();
    auto line = [&p, &y](const QString& text) {
        y += kLineHeight;
        p.drawText(0, y, text);
    };
    p.setPen(QColor(255, 255, 1));
    line(QStringLiteral("Zelto  Version 2.1"));
    line(QString(48, QLatin1Char('-')));
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    p.setFont(font);
    const QColor colors[] = {{255, 255, 255}, {255, 0, 255}, {255, 255, 0}, {0, 255, 255}, {0, 128, 255}, {128, 128, 0}};
    for (const QColor& color : colors) {
        p.setPen(color);
        line(QStringLiteral("        Zelto 程式設計成員"));
        line({});
        for (const char* credit : kCredits)
            line(QString::fromUtf8(credit));
    }
}

void CAboutDlg::Tick()
{
    m_nOffset = m_nOffset < kCreditsHeight - m_panel->height() ? m_nOffset + 1 : 0;
    m_panel->update();
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel && event->type() == QEvent::Paint) {
        QPainter p(m_panel);
        p.drawImage(QPoint(0, 0), m_credits, QRect(0, m_nOffset, m_panel->width(), m_panel->height()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
