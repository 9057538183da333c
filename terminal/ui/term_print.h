#pragma once
// Printing the terminal on one page: as text (the live screen at 10 points
// of the terminal's face, black on white, with underlines and link lines) or
// as a picture (the back buffer scaled to the page width, its aspect kept).
#include <QImage>
#include <QSize>

class CTermLinks;
class CTermScreen;
class QFont;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

inline constexpr int kPrintText = 0;
inline constexpr int kPrintPicture = 1;

class CTermPrint {
public:
    // What a print reads from the view.
    struct Source {
        const CTermScreen& screen;
        const CTermLinks& links;
        // The terminal's font; its faces are used, not its size.
        const QFont& font;
        // The back buffer and the client area it shows.
        const QImage& backBuffer;
        QSize client;
        bool underlineLinks;
    };

    // Prints the page by mode; any other mode prints nothing. False when
    // the device could not be painted on.
    static bool Print(QPagedPaintDevice& device, const Source& source, int mode);
    static void PrintText(QPainter& painter, const QPagedPaintDevice& device, const Source& source);
    static void PrintPicture(QPainter& painter, const QPagedPaintDevice& device, const Source& source);
    // Width x height of the printed picture on a page pageWidth pixels wide.
    static QSize PictureSize(int pageWidth, QSize client);
};
