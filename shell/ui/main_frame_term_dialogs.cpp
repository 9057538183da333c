// The dialogs the terminal views open through the frame: whole-line input,
// the text composer and the picture file dialog.
#include "shell/ui/main_frame.h"

#include "platform/message_box.h"
#include "platform/ui/qt_big5.h"
#include "settings/ui/bmp_dialog.h"
#include "settings/ui/text_composer_dlg.h"
#include "shell/ui/line_input_dlg.h"
#include "terminal/term_settings.h"

bool CMainFrame::RunLineInput(QWidget* view, std::string* text)
{
    CLineInputDlg dialog(view);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *text = dialog.m_strText;
    return true;
}

QWidget* CMainFrame::CreateTextComposer(CTERMIXView* view)
{
    return new CTextComposerDlg(view, view);
}

bool CMainFrame::ChoosePicture(QWidget* view, const std::string& current, std::string* chosen, int* layout)
{
    CBmpDialog dialog(platform::QStringFromBig5(current), view);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const std::string big5 = platform::Big5FromQString(dialog.selectedFiles().front());
    // A shortened path would name another file.
    if (big5.size() >= CTermSettings::kWallpaperSize) {
        platform::ShowMessageBox(platform::Utf8ToBig5("圖片檔的路徑太長，請選擇路徑較短的檔案。"), {},
                                 platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
        return false;
    }
    *chosen = big5;
    *layout = CBmpDialog::ChosenLayout();
    return true;
}
