#include "inkboard/inkboard_doc.h"

#include "inkboard/ansi_text.h"
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string Absolute(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

} // namespace

CInkboardDoc::CInkboardDoc()
{
    OnNewDocument();
}

bool CInkboardDoc::OnNewDocument()
{
    m_buffer.ClearRows();
    m_buffer.ResetBuffer(m_buffer.WrapWidth());
    m_buffer.EmptySelection();
    m_strPath.clear();
    m_nulOffset = std::string::npos;
    m_buffer.ClearUndo();
    m_buffer.MarkSaved();
    return true;
}

bool CInkboardDoc::OnOpenDocument(const std::string& path, std::string* error)
{
    std::string bytes;
    const platform::FileRead read = platform::ReadWholeFile(path, &bytes);
    if (read != platform::FileRead::Ok) {
        if (error)
            *error = read == platform::FileRead::Missing ? std::strerror(ENOENT) : std::strerror(errno);
        return false;
    }
    // A NUL with bytes after it: not ANSI text, maybe a damaged picture.
    const size_t nul = bytes.find('\0');
    m_nulOffset = nul != std::string::npos && bytes.find_first_not_of('\0', nul) != std::string::npos
                      ? nul
                      : std::string::npos;
    m_buffer.ParseAnsiText(FromTextModeFile(bytes));
    m_buffer.EmptySelection();
    m_buffer.SetCaret({0, 0});
    m_buffer.MarkSaved();
    return true;
}

bool CInkboardDoc::OnSaveDocument(const std::string& path, std::string* error)
{
    if (!platform::WriteFileAtomically(path, ToTextModeFile(m_buffer.ExportDocument()), 0644, error))
        return false;
    m_buffer.MarkSaved();
    return true;
}

void CInkboardDoc::Reset()
{
    if (m_onReset)
        m_onReset();
}

bool CInkboardDoc::SaveModifiedPrompt()
{
    if (!IsDirty())
        return true;
    const DocumentPrompts::Answer answer = m_pPrompts ? m_pPrompts->AskSaveModified() : DocumentPrompts::Answer::Cancel;
    switch (answer) {
    case DocumentPrompts::Answer::Yes:
        return m_strPath.empty() ? OnFileSaveAs() : SaveTo(m_strPath);
    case DocumentPrompts::Answer::No:
        return true;
    case DocumentPrompts::Answer::Cancel:
        break;
    }
    return false;
}

bool CInkboardDoc::OnFileNew()
{
    if (!SaveModifiedPrompt())
        return false;
    OnNewDocument();
    m_strTitle = kUntitled;
    Reset();
    return true;
}

bool CInkboardDoc::OnFileOpen()
{
    if (!m_pPrompts)
        return false;
    const std::optional<std::string> path = m_pPrompts->AskOpenPath();
    return path && OpenPath(*path);
}

bool CInkboardDoc::OpenPath(const std::string& path)
{
    if (!OnFileNew())
        return false;
    const std::string full = Absolute(path);
    std::string error;
    if (!OnOpenDocument(full, &error)) {
        // The document stays the empty untitled one New left.
        OnNewDocument();
        Reset();
        if (m_pPrompts)
            m_pPrompts->ShowFileError("無法開啟檔案 " + full + "\n" + error);
        return false;
    }
    m_strPath = full;
    m_strTitle = FileName(full);
    Reset();
    if (m_nulOffset != std::string::npos && m_pPrompts)
        m_pPrompts->ShowFileError("檔案 " + full + " 的第 " + std::to_string(m_nulOffset + 1) +
                                  " 個位元組是 NUL 字元，它不像是 ANSI 文字檔（可能已損壞，或是別種檔案）。");
    return true;
}

bool CInkboardDoc::SaveTo(const std::string& path)
{
    // The file on disk is not what the editor writes: replacing it is the user's call.
    if (m_nulOffset != std::string::npos && path == m_strPath &&
        (!m_pPrompts || !m_pPrompts->AskOverwrite("檔案 " + path + " 含有 NUL 字元，儲存會以畫面上的內容取代整個檔案。\n確定要儲存嗎？")))
        return false;
    std::string error;
    if (OnSaveDocument(path, &error)) {
        if (path == m_strPath)
            m_nulOffset = std::string::npos;
        return true;
    }
    if (m_pPrompts)
        m_pPrompts->ShowFileError("無法儲存檔案 " + path + "\n" + error);
    return false;
}

bool CInkboardDoc::OnFileSave()
{
    if (!IsDirty())
        return true;
    if (m_strPath.empty())
        return OnFileSaveAs();
    return SaveTo(m_strPath);
}

bool CInkboardDoc::OnFileSaveAs()
{
    if (!m_pPrompts)
        return false;
    const std::optional<std::string> chosen = m_pPrompts->AskSavePath(m_strPath.empty() ? kDefaultSaveName : m_strPath);
    if (!chosen)
        return false;
    const std::string full = Absolute(*chosen);
    if (!SaveTo(full))
        return false;
    m_strPath = full;
    m_strTitle = FileName(full);
    return true;
}
