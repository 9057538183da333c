#include "shell/ui/page_composition.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformbackingstore.h>
#include <QtGui/private/qopenglcontext_p.h>

CPageComposition::CPageComposition(QWidget& frame) : m_frame(frame) {}

CPageComposition::~CPageComposition()
{
    if (m_pShareContext && qt_gl_global_share_context() == m_pShareContext.get())
        qt_gl_set_global_share_context(nullptr);
}

void CPageComposition::PrepareWindow()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    // The surface type only tells Qt whether the window must be made again
    // for GL; the native window stays the raster one, whose visual a GL
    // context can draw to on the displays we know. StartGl checks that.
    m_frame.winId();
    m_frame.windowHandle()->setSurfaceType(QSurface::OpenGLSurface);
    m_bPrepared = true;
}

bool CPageComposition::StartGl()
{
    // Set even when it cannot be made: the engine reads its format, as Qt
    // would have made it at start.
    m_pShareContext = std::make_unique<QOpenGLContext>();
    qt_gl_set_global_share_context(m_pShareContext.get());
    if (!m_pShareContext->create())
        return false;
    // Contexts made from here on (the engine's, the window's composition)
    // share with this one, as they would had it existed from the start.
    if (!m_bPrepared)
        return true;
    if (!m_pShareContext->makeCurrent(m_frame.windowHandle()))
        return false;
    m_pShareContext->doneCurrent();
    return true;
}

void CPageComposition::BeginPages()
{
    if (m_bBegun)
        return;
    m_bBegun = true;
    m_bGl = StartGl();
    if (!m_bPrepared)
        return;
    if (!m_bGl) {
        // Pages draw in software then, into the raster window as it is.
        m_frame.windowHandle()->setSurfaceType(QSurface::RasterSurface);
        return;
    }
    m_frame.backingStore()->handle()->setRhiConfig(
        QPlatformBackingStoreRhiConfig(QPlatformBackingStoreRhiConfig::OpenGL));
}
