#include "terminal/ui/term_editor.h"

#include <QWidget>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/ui/posted_message.h"
#include "resources/string_table.h"
#include "terminal/editor_message_file.h"
#include "terminal/term_ansi_text.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_message.h"

namespace {

constexpr char kTextCannotReadBack[] = "Error to open tmpmsg.txt";

} // namespace

// What the editor threads share with the view: cleared when the view goes.
struct CTermEditor::Guard {
    std::mutex mutex;
    QObject* view = nullptr;
};

CTermEditor::CTermEditor(CTermEditorHost& view) : m_view(view), m_guard(std::make_shared<Guard>())
{
    m_guard->view = &view.Widget();
}

CTermEditor::~CTermEditor()
{
    {
        const std::lock_guard lock(m_guard->mutex);
        m_guard->view = nullptr;
    }
    for (const auto& [launch, file] : m_files)
        CEditorMessageFile::Remove(file);
    delete m_composer.data();
}

void CTermEditor::OnDefaultEditor()
{
    delete m_composer.data();
    m_composer = m_view.CreateTextComposer();
    if (m_composer)
        m_composer->show();
}

void CTermEditor::OnComposerSend(const std::string& text)
{
    if (m_view.IsConnected())
        m_view.SendToHost(HostLineEnds(text));
}

void CTermEditor::OnCustomEditor()
{
    if (!m_view.IsConnected())
        return;
    std::string error;
    const std::string file = CEditorMessageFile::Create(&error);
    if (file.empty()) {
        ShowTermText(kTextCannotReadBack);
        return;
    }
    const intptr_t launch = m_nextLaunch++;
    m_files[launch] = file;
    const std::vector<std::string> argv = BuildCommandLine(g_TermSettings.m_strEditorLauncher, file);
    // The thread waits for the editor, then posts one message; it touches
    // nothing of the view. It may outlive the view while the editor runs.
    std::thread([argv, guard = m_guard, launch] {
        const platform::ProcessResult result = argv.empty()
            ? platform::ProcessResult{}
            : platform::StartProcess(argv, platform::ProcessWait::Yes);
        const std::lock_guard lock(guard->mutex);
        if (guard->view)
            platform::PostMessage(guard->view, WM_ZE_EDITOR_DONE, result.started ? kEditorRan : kEditorNotStarted,
                                  launch);
    }).detach();
}

void CTermEditor::OnEditorDone(uintptr_t outcome, intptr_t launch)
{
    const auto it = m_files.find(launch);
    if (it == m_files.end())
        return;
    const std::string file = it->second;
    m_files.erase(it);
    if (outcome == kEditorNotStarted) {
        CEditorMessageFile::Remove(file);
        ShowTermText(LoadResourceString(4013));
        return;
    }
    std::vector<std::string> sends;
    const bool read = CEditorMessageFile::ReadSends(file, &sends);
    CEditorMessageFile::Remove(file);
    if (!read) {
        ShowTermText(kTextCannotReadBack);
        return;
    }
    for (std::string& line : sends)
        if (!m_view.SendToHost(std::move(line)))
            break;
}
