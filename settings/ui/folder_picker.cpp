#include "settings/ui/folder_picker.h"

#include "platform/ui/qt_big5.h"
#include "settings/ui/folder_picker_wnd.h"

CFolderPicker::CFolderPicker(const std::string& caption, const std::string& prompt, const std::string& initialFolder,
                             QWidget* owner)
    : m_strCaption(caption), m_strPrompt(prompt), m_strInitial(initialFolder), m_pOwner(owner)
{
}

int CFolderPicker::DoModal()
{
    CFolderPickerWnd window(platform::QStringFromBig5(m_strCaption), platform::QStringFromBig5(m_strPrompt),
                            platform::QStringFromBig5(m_strInitial), m_pOwner);
    if (window.exec() != QDialog::Accepted)
        return -1;
    m_strResult = window.ResultPath();
    // The next opening starts where this one ended.
    m_strInitial = m_strResult;
    return 1;
}
