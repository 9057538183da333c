#pragma once
// The editor's main window: the canvas with its bars, the status panes, the
// menus and accelerators, the settings kept in the profile, the window class
// other programs find it by, and the start of the main program.
#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "inkboard/inkboard_doc.h"
#include "inkboard/inkboard_settings.h"
#include "inkboard/ui/inkboard_view_host.h"

class CColorPaletteBar;
class CIconColorButton;
class CInkboardView;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace platform {
class WindowClassServer;
}

class CMainFrame : public QMainWindow, public DocumentPrompts, public CInkboardViewHost {
    Q_OBJECT
public:
    static constexpr const char* kWindowClass = "INKBOARDCLASS";

    CMainFrame();
    ~CMainFrame() override;

    // Opens a file named on the command line.
    bool OpenFromCommandLine(const std::string& path);
    void StartMainProgram() override;
    void SyncSwitches(bool blink, bool underline) override;
    void StoreEditFont(const QFont& font) override;
    static QFont FontFromSettings(const EditFont& font);

    CInkboardDoc& Document() { return m_doc; }
    CInkboardView* View() const { return m_pView; }
    CColorPaletteBar* PaletteBar() const { return m_pPalette; }
    CInkboardSettings& Settings() override { return m_settings; }
    QAction* Action(int id) const;
    QToolBar* SymbolBar() const { return m_pSymbolBar; }
    QToolBar* KanaBar() const { return m_pKanaBar; }
    QLabel* MessagePane() const { return m_pMessagePane; }
    const std::string& InstallFolder() const { return m_strInstallFolder; }
    void UpdateTitle();
    // Replaces the dialogs (tests script them).
    void SetPrompts(DocumentPrompts* prompts) { m_doc.SetPrompts(prompts ? prompts : this); }

    Answer AskSaveModified() override;
    std::optional<std::string> AskOpenPath() override;
    std::optional<std::string> AskSavePath(const std::string& proposed) override;
    void ShowFileError(const std::string& message) override;
    bool AskOverwrite(const std::string& message) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int id, const QString& text, const QKeySequence& key = {});
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void ReadMainProgramPath();
    void LoadSettings();
    void SaveSettings();
    void UpdateRecentMenu();
    void UpdateCommandStates();
    void OnFileCommand(bool done);

    CInkboardSettings m_settings;
    CInkboardDoc m_doc;
    CInkboardView* m_pView = nullptr;
    CColorPaletteBar* m_pPalette = nullptr;
    QToolBar* m_pMainBar = nullptr;
    QToolBar* m_pSymbolBar = nullptr;
    QToolBar* m_pKanaBar = nullptr;
    QLabel* m_pMessagePane = nullptr;
    CIconColorButton* m_pRunButton = nullptr;
    QMenu* m_pRecentMenu = nullptr;
    std::map<int, QAction*> m_actions;
    std::string m_strInstallFolder;
    std::unique_ptr<platform::WindowClassServer> m_pClassServer;
    bool m_bSettingsSaved = false;
};
