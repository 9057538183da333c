#include "terminal/ui/term_commands.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <sys/stat.h>

#include "platform/big5.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "terminal/ui/term_editor.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/term_print.h"

namespace {

int g_nDisplayDepthForTest = 0;
// Transparent and centred backgrounds need more colours than this.
constexpr int kFewColourBits = 15;

} // namespace

CTermCommands::CTermCommands(CTermCommandsHost& view, CTermEditor& editor) : m_view(view), m_editor(editor) {}

void CTermCommands::SetDisplayDepthForTest(int bits)
{
    g_nDisplayDepthForTest = bits;
}

int CTermCommands::DisplayDepth()
{
    return g_nDisplayDepthForTest ? g_nDisplayDepthForTest : CTermDrawSurfaces::ScreenDepth();
}

bool CTermCommands::WallpaperExists()
{
    struct stat info{};
    const std::string file = platform::Big5ToUtf8(g_TermSettings.m_strWallpaper);
    return !file.empty() && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool CTermCommands::OnCommand(int id)
{
    switch (id) {
    case ID_CLEAR_SCREEN: m_view.OnClearScreen(); break;
    case ID_LINE_INPUT: OnLineInput(); break;
    case ID_DEFAULT_EDITOR: m_editor.OnDefaultEditor(); break;
    case ID_CUSTOM_EDITOR: m_editor.OnCustomEditor(); break;
    case ID_BACKGROUND_NONE: SetBackground(kBackgroundNone); break;
    case ID_BACKGROUND_DESKTOP: SetBackground(kBackgroundDesktop); break;
    case ID_BACKGROUND_CENTRED: SetBackground(kBackgroundCentred); break;
    case ID_BACKGROUND_TILED: SetBackground(kBackgroundTiled); break;
    case ID_BACKGROUND_STRETCHED: SetBackground(kBackgroundStretched); break;
    case ID_CHOOSE_BACKGROUND: OnChooseBackgroundPicture(); break;
    case ID_REFRESH_BACKGROUND: OnRefreshBackground(); break;
    case ID_PRINT_TEXT_MODE: SetPrintMode(kPrintText); break;
    case ID_PRINT_PICTURE_MODE: SetPrintMode(kPrintPicture); break;
    case ID_FILE_PRINT: OnPrint(true); break;
    case ID_FILE_PRINT_DIRECT: OnPrint(false); break;
    case ID_FILE_PRINT_PREVIEW: OnPrintPreview(); break;
    case ID_NO_EFFECT_1:
    case ID_NO_EFFECT_2: break;
    default: return false;
    }
    return true;
}

bool CTermCommands::IsCommandEnabled(int id) const
{
    switch (id) {
    case ID_LINE_INPUT:
    case ID_CUSTOM_EDITOR:
        return m_view.IsConnected();
    case ID_BACKGROUND_DESKTOP:
        return DisplayDepth() > kFewColourBits;
    case ID_BACKGROUND_CENTRED:
        return WallpaperExists() && DisplayDepth() > kFewColourBits;
    case ID_BACKGROUND_TILED:
    case ID_BACKGROUND_STRETCHED:
        return WallpaperExists();
    case ID_CLEAR_SCREEN:
    case ID_DEFAULT_EDITOR:
    case ID_BACKGROUND_NONE:
    case ID_CHOOSE_BACKGROUND:
    case ID_REFRESH_BACKGROUND:
    case ID_PRINT_TEXT_MODE:
    case ID_PRINT_PICTURE_MODE:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_NO_EFFECT_1:
    case ID_NO_EFFECT_2:
        return true;
    default:
        return false;
    }
}

std::optional<bool> CTermCommands::IsChecked(int id) const
{
    const int mode = g_TermSettings.m_nBackgroundMode;
    const bool colours = DisplayDepth() > kFewColourBits;
    switch (id) {
    case ID_BACKGROUND_NONE: return mode == kBackgroundNone;
    case ID_BACKGROUND_DESKTOP: return colours && mode == kBackgroundDesktop;
    case ID_BACKGROUND_CENTRED: return colours && WallpaperExists() && mode == kBackgroundCentred;
    case ID_BACKGROUND_TILED: return WallpaperExists() && mode == kBackgroundTiled;
    case ID_BACKGROUND_STRETCHED: return WallpaperExists() && mode == kBackgroundStretched;
    case ID_PRINT_TEXT_MODE: return g_TermSettings.m_nPrintMode == kPrintText;
    case ID_PRINT_PICTURE_MODE: return g_TermSettings.m_nPrintMode == kPrintPicture;
    default: return std::nullopt;
    }
}

void CTermCommands::OnLineInput()
{
    if (!m_view.IsConnected())
        return;
    std::string text;
    if (m_view.RunLineInput(&text))
        m_view.SendToHost(text + "\r\n");
}

void CTermCommands::SetBackground(int mode)
{
    m_view.Painter().SetBackgroundMode(mode);
    g_TermSettings.m_nBackgroundMode = mode;
    g_TermSettings.SaveDisplay();
    m_view.Widget().update();
}

void CTermCommands::OnChooseBackgroundPicture()
{
    std::string chosen;
    int layout = 0;
    if (!m_view.ChoosePicture(g_TermSettings.m_strWallpaper, &chosen, &layout))
        return;
    g_TermSettings.m_strWallpaper = chosen;
    SetBackground(kBackgroundCentred + std::clamp(layout, 0, 2));
}

void CTermCommands::OnRefreshBackground()
{
    CTermPainter& painter = m_view.Painter();
    const int mode = painter.BackgroundMode();
    if (mode == kBackgroundDesktop || mode == kBackgroundCentred) {
        painter.CaptureDesktopHidden();
        g_TermSurfaces.DimDesktop(g_TermSettings.m_nTransparency);
    }
    painter.RefreshBackground();
    m_view.Widget().update();
}

void CTermCommands::SetPrintMode(int mode)
{
    g_TermSettings.m_nPrintMode = mode;
    g_TermSettings.SaveMisc();
}

bool CTermCommands::PrintTo(QPagedPaintDevice& device) const
{
    const CTermPainter& painter = m_view.Painter();
    const CTermPrint::Source source{m_view.Screen(), m_view.Links(), painter.Font(), g_TermSurfaces.backBuffer,
                                    QSize(m_view.Widget().width() - m_view.ScrollBarExtent(), m_view.Widget().height()),
                                    g_TermSettings.m_bUrlUnderline != 0};
    return CTermPrint::Print(device, source, g_TermSettings.m_nPrintMode);
}

void CTermCommands::OnPrint(bool dialog)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, 1);
    if (dialog) {
        QPrintDialog chooser(&printer, &m_view.Widget());
        chooser.setMinMax(1, 1);
        if (chooser.exec() != QDialog::Accepted)
            return;
    }
    PrintTo(printer);
}

void CTermCommands::OnPrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &m_view.Widget());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* target) { PrintTo(*target); });
    preview.exec();
}
