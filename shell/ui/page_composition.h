#pragma once
// How the frame's window takes its first web page. A page draws through
// OpenGL; a raster window that learns so is destroyed and made again (a
// black flash, the keyboard focus lost), and a window that composes through
// GL from the start pays a software-GL frame for every terminal paint. So
// the window gets a GL-capable surface before it is shown, keeps painting
// as raster, and turns to GL composition just before the first web view.
class QWidget;

class CPageComposition {
public:
    explicit CPageComposition(QWidget& frame) : m_frame(frame) {}

    // Before the frame is shown. Displays without GL (offscreen, minimal,
    // no context) compose no GL into widgets at all.
    void PrepareWindow();
    // Before a web view is made; once is enough.
    void BeginPages();
    bool Composing() const { return m_bComposing; }

private:
    QWidget& m_frame;
    bool m_bPrepared = false;
    bool m_bComposing = false;
};
