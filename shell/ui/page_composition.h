#pragma once
#include <memory>

// How the frame's window takes its first web page. A page draws through
// OpenGL; a raster window that learns so is destroyed and made again (a
// black flash, the keyboard focus lost), a window made GL-capable from the
// start loads the GL driver (tens of megabytes, even unused), and a window
// that composes through GL pays a GL frame for every terminal paint. So the
// window is made as an ordinary raster window that Qt is told can take GL,
// and GL itself starts just before the first web view.
class QOpenGLContext;
class QWidget;

class CPageComposition {
public:
    explicit CPageComposition(QWidget& frame);
    ~CPageComposition();

    // Before the frame is shown. Displays without GL (offscreen, minimal)
    // compose no GL into widgets at all.
    void PrepareWindow();
    // Before the web engine loads; once is enough.
    void BeginPages();
    // Whether pages may draw through GL; without it they draw in software.
    bool DrawsWithGl() const { return m_bGl; }

private:
    bool StartGl();

    QWidget& m_frame;
    // The context the engine and the window's composition share from.
    std::unique_ptr<QOpenGLContext> m_pShareContext;
    bool m_bPrepared = false;
    bool m_bBegun = false;
    bool m_bGl = false;
};
