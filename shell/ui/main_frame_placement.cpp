// Where and how large the frame comes back: "WindowPos" in the profile.
#include "shell/ui/main_frame.h"

#include "shell/ui/frame_text.h"
#include "shell/window_placement.h"
#include "platform/profile.h"

namespace {

constexpr char kWindowPos[] = "WindowPos";

} // namespace

bool CMainFrame::LoadWindowPlacement(WindowPlacement& placement)
{
    const std::string text = m_profile.GetProfileString(kFrameSettingsSection, kWindowPos);
    if (text.empty())
        return false;
    const std::optional<WindowPlacement> read = WindowPlacement::Parse(text);
    if (!read)
        return false;
    placement = *read;
    m_rcBeforeFullScreen = QRect(QPoint(placement.left, placement.top), QPoint(placement.right - 1, placement.bottom - 1));
    return true;
}

void CMainFrame::SaveWindowPlacement(const WindowPlacement& placement)
{
    if (!m_profile.WriteProfileString(kFrameSettingsSection, kWindowPos, placement.Format()))
        ReportProfileWriteFailure();
}

bool CMainFrame::SaveFramePlacement()
{
    WindowPlacement placement;
    // In full screen the rectangle from before it is the normal one.
    QRect normal = m_bFullScreen && m_rcBeforeFullScreen.isValid() ? m_rcBeforeFullScreen : normalGeometry();
    if (!normal.isValid())
        normal = geometry();
    placement.flags = isMaximized() ? kRestoreToMaximized : 0;
    placement.showCommand = isMaximized() ? kShowMaximized : kShowNormal;
    placement.left = normal.left();
    placement.top = normal.top();
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return m_profile.WriteProfileString(kFrameSettingsSection, kWindowPos, placement.Format());
}

void CMainFrame::RestorePlacement(int showCommand)
{
    WindowPlacement placement;
    if (!LoadWindowPlacement(placement)) {
        if (m_bFullScreen)
            EnterFullScreen();
        else
            show();
        return;
    }
    const unsigned command = showCommand != int(kShowNormal) ? unsigned(showCommand) : placement.showCommand;
    setGeometry(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top);
    if (command == kShowMaximized)
        showMaximized();
    else
        show();
    if (m_bFullScreen)
        EnterFullScreen();
}
