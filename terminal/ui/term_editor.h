#pragma once
// Writing a post outside the terminal: the built-in text composer, or the
// user's "Editor launcher" on a private "tmpmsg.txt" whose lines are sent
// once the editor ends. The editor is waited for on a thread of its own;
// its one message reaches the view through a guard that drops it once the
// view is gone.
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "terminal/ui/term_editor_host.h"

inline constexpr uint32_t WM_ZE_EDITOR_DONE = 1025;
// wParam of 1025: the editor ran, or could not be started.
inline constexpr uintptr_t kEditorRan = 0;
inline constexpr uintptr_t kEditorNotStarted = 1;

class CTermEditor {
public:
    explicit CTermEditor(CTermEditorHost& view);
    ~CTermEditor();
    CTermEditor(const CTermEditor&) = delete;
    CTermEditor& operator=(const CTermEditor&) = delete;

    // A new composer in place of an open one.
    void OnDefaultEditor();
    // 1027: the composer's text, sent when connected.
    void OnComposerSend(const std::string& text);
    // Starts the outside editor on a fresh message file.
    void OnCustomEditor();
    // 1025.
    void OnEditorDone(uintptr_t outcome, intptr_t launch);

    QWidget* Composer() const { return m_composer; }

private:
    struct Guard;

    CTermEditorHost& m_view;
    QPointer<QWidget> m_composer;
    std::shared_ptr<Guard> m_guard;
    // The message file of each launch still running, by launch number.
    std::map<intptr_t, std::string> m_files;
    intptr_t m_nextLaunch = 1;
};
