#pragma once
// The editor's one document: the picture's cell buffer, the path of its file
// and the four file commands with the "modified" prompt. The dialogs come
// from the window through DocumentPrompts, so the commands run without one.
#include <functional>
#include <optional>
#include <string>

#include "inkboard/ansi_cell_buffer.h"

class DocumentPrompts {
public:
    enum class Answer { Yes, No, Cancel };
    virtual ~DocumentPrompts() = default;
    // "此文件已被修改。\n是否儲存檔案？" with Yes, No and Cancel.
    virtual Answer AskSaveModified() = 0;
    // The file to open, nothing when cancelled.
    virtual std::optional<std::string> AskOpenPath() = 0;
    // The file to save as, starting from proposed; nothing when cancelled.
    virtual std::optional<std::string> AskSavePath(const std::string& proposed) = 0;
    // A file that could not be read or written, or was read with a
    // warning (UTF-8 text).
    virtual void ShowFileError(const std::string& message) = 0;
    // Yes/No before a file is replaced (UTF-8 text); true goes on.
    virtual bool AskOverwrite(const std::string& message) = 0;
};

class CInkboardDoc {
public:
    static constexpr const char* kUntitled = "未命名標題";
    static constexpr const char* kDefaultSaveName = "Text";

    CInkboardDoc();

    void SetPrompts(DocumentPrompts* prompts) { m_pPrompts = prompts; }
    // Told after New and Open, so the view starts over.
    std::function<void()> m_onReset;

    bool OnNewDocument();
    // Reads the file into the (new) buffer; false with the reason in *error.
    bool OnOpenDocument(const std::string& path, std::string* error);
    // Writes the whole picture atomically; false with the reason in *error.
    bool OnSaveDocument(const std::string& path, std::string* error);

    bool OnFileNew();
    bool OnFileOpen();
    // Opening a known path (command line, recent files): from the prompt on.
    bool OpenPath(const std::string& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    bool SaveModifiedPrompt();

    CAnsiCellBuffer& Buffer() { return m_buffer; }
    const CAnsiCellBuffer& Buffer() const { return m_buffer; }
    const std::string& Path() const { return m_strPath; }
    // UTF-8: the file's name with extension, or "未命名標題".
    const std::string& Title() const { return m_strTitle; }
    bool IsDirty() const { return m_buffer.IsDirty(); }
    // The offset of the first NUL byte of the opened file that has bytes
    // after it; npos when there is none.
    size_t NulOffset() const { return m_nulOffset; }

private:
    bool SaveTo(const std::string& path);
    void Reset();

    DocumentPrompts* m_pPrompts = nullptr;
    std::string m_strPath;
    std::string m_strTitle = kUntitled;
    CAnsiCellBuffer m_buffer{80};
    size_t m_nulOffset = std::string::npos;
};
