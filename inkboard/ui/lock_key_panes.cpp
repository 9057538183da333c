#include "inkboard/ui/lock_key_panes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include <X11/XKBlib.h>
// X names that collide with the Qt event types.
#undef KeyPress
#undef KeyRelease

namespace {

const char* const kTexts[] = {"CAP", "NUM", "SCRL"};
// The indicator names the X server gives the three locks.
const char* const kIndicatorNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};

} // namespace

CLockKeyPanes::CLockKeyPanes(QStatusBar* bar) : QObject(bar)
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        m_panes[i] = new QLabel(bar);
        // Room for the text whether it shows or not.
        m_panes[i]->setMinimumWidth(m_panes[i]->fontMetrics().horizontalAdvance(QString::fromLatin1(kTexts[i])) + 8);
        m_panes[i]->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(m_panes[i]);
    }
    qApp->installEventFilter(this);
    Refresh();
}

unsigned CLockKeyPanes::ReadIndicators()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return 0;
    unsigned bits = 0;
    for (int i = 0; i < 3; ++i) {
        const Atom atom = XInternAtom(display, kIndicatorNames[i], True);
        Bool on = False;
        if (atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on)
            bits |= 1u << i;
    }
    return bits;
}

void CLockKeyPanes::Refresh()
{
    const unsigned bits = ReadIndicators();
    for (size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i]->setText(bits & (1u << i) ? QString::fromLatin1(kTexts[i]) : QString());
}

bool CLockKeyPanes::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched->isWidgetType())
            Refresh();
        break;
    case QEvent::ApplicationStateChange:
        Refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
