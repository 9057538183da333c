#pragma once
// Picks a folder through CFolderPickerWnd.
#include <string>

class QWidget;

class CFolderPicker {
public:
    // initialFolder: CP950 bytes; empty starts in the current directory.
    CFolderPicker(const std::string& caption, const std::string& prompt, const std::string& initialFolder,
                  QWidget* owner);
    virtual ~CFolderPicker() = default;

    // 1 when a folder was accepted (ResultPath holds it), -1 otherwise.
    virtual int DoModal();
    const std::string& ResultPath() const { return m_strResult; }

private:
    std::string m_strCaption;
    std::string m_strPrompt;
    std::string m_strInitial;
    QWidget* m_pOwner;
    std::string m_strResult;
};
