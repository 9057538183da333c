#include "tests/shell/ui/frame_fixture.h"

#include <QtTest>

#include "shell/ui/main_frame.h"
#include "shell/ui/ze_tab_view.h"

namespace zelto::test {

std::unique_ptr<CMainFrame> ShowFrame(platform::Profile& profile)
{
    auto frame = std::make_unique<CMainFrame>(profile);
    frame->CloseSplash();
    frame->m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                     CMainFrame::TabImage(3)});
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame.get()))
        return nullptr;
    return frame;
}

} // namespace zelto::test
