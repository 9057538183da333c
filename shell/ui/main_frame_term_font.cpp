// The terminal font: the font dialog, and the font given to every terminal.
#include "shell/ui/main_frame.h"

#include <QFontDialog>

#include "platform/registry_key.h"
#include "platform/ui/qt_big5.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/term_color_profile.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_painter.h"

namespace {

// The tallest font the terminal takes, in pixels.
constexpr int kTallestFont = 500;

LogFont LogFontFrom(const QFont& font)
{
    LogFont log;
    log.lfHeight = -(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    log.lfWeight = font.weight();
    log.lfItalic = font.italic() ? 1 : 0;
    log.lfUnderline = font.underline() ? 1 : 0;
    log.lfStrikeOut = font.strikeOut() ? 1 : 0;
    log.lfCharSet = 136;          // Chinese (Big5)
    log.lfPitchAndFamily = 0x31;  // fixed pitch, modern family
    log.lfFaceName = platform::Big5FromQString(font.family()).substr(0, LogFont::kFaceSize - 1);
    return log;
}

} // namespace

void CMainFrame::OnChooseFont()
{
    QFont initial;
    const LogFont& current = m_pColorProfile->Font();
    initial.setFamily(platform::QStringFromBig5(current.lfFaceName));
    if (current.lfHeight != 0)
        initial.setPixelSize(std::abs(current.lfHeight));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, this, QString(), QFontDialog::MonospacedFonts);
    if (!ok)
        return;
    const LogFont font = LogFontFrom(chosen);
    if (font.lfHeight < -kTallestFont)
        return;
    ApplyTermFont(font);
    g_TermSettings.m_bDynamicFont = 0;
    g_TermSettings.SaveMisc();
}

void CMainFrame::ApplyTermFont(const LogFont& font)
{
    const auto bytes = font.ToBytes();
    g_TermRegKey.WriteBinary("Font", bytes.data(), uint32_t(bytes.size()));
    m_pColorProfile->SetFont(font);
    m_pColorProfile->Save();
    for (int i = 0; i < m_pTabView->GetViewCount(); ++i) {
        if (auto* term = qobject_cast<CTERMIXView*>(m_pTabView->GetView(i)))
            term->Painter().SetTermFont(font);
    }
    if (m_pActiveView)
        m_pActiveView->update();
}

void CMainFrame::FitTermFontToWindow(CTERMIXView* view)
{
    if (view)
        view->Painter().ApplyDynamicFont();
}
