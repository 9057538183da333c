#include "shell/ui/page_composition.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformbackingstore.h>

void CPageComposition::PrepareWindow()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QOpenGLContext probe;
    if (!probe.create())
        return;
    // The surface type is fixed when the native window is made; it is not
    // on screen yet, so making it again shows nothing.
    m_frame.winId();
    QWindow* window = m_frame.windowHandle();
    window->destroy();
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->create();
    m_bPrepared = true;
}

void CPageComposition::BeginPages()
{
    if (!m_bPrepared || m_bComposing)
        return;
    m_bComposing = true;
    // With the surface already GL-capable, Qt keeps the window when the
    // view's texture arrives; it only needs the backing store to compose.
    m_frame.backingStore()->handle()->setRhiConfig(
        QPlatformBackingStoreRhiConfig(QPlatformBackingStoreRhiConfig::OpenGL));
}
