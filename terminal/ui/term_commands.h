#pragma once
// The terminal view's own menu commands beyond the mouse's: clearing the
// screen, whole-line input, the two editors, the background modes and the
// picture, printing and its modes.
#include <optional>

#include "terminal/ui/term_commands_host.h"

class CTermEditor;
class QPagedPaintDevice;

class CTermCommands {
public:
    static constexpr int ID_REFRESH_BACKGROUND = 32774;
    static constexpr int ID_LINE_INPUT = 32783;
    static constexpr int ID_NO_EFFECT_1 = 32795;
    static constexpr int ID_BACKGROUND_NONE = 32798;
    static constexpr int ID_PRINT_TEXT_MODE = 32805;
    static constexpr int ID_PRINT_PICTURE_MODE = 32806;
    static constexpr int ID_CUSTOM_EDITOR = 33777;
    static constexpr int ID_CHOOSE_BACKGROUND = 33779;
    static constexpr int ID_CLEAR_SCREEN = 33781;
    static constexpr int ID_DEFAULT_EDITOR = 33788;
    static constexpr int ID_BACKGROUND_DESKTOP = 33791;
    static constexpr int ID_BACKGROUND_CENTRED = 33792;
    static constexpr int ID_BACKGROUND_TILED = 33793;
    static constexpr int ID_BACKGROUND_STRETCHED = 33794;
    static constexpr int ID_NO_EFFECT_2 = 33796;
    static constexpr int ID_FILE_PRINT = 57607;
    static constexpr int ID_FILE_PRINT_DIRECT = 57608;
    static constexpr int ID_FILE_PRINT_PREVIEW = 57609;

    CTermCommands(CTermCommandsHost& view, CTermEditor& editor);

    // False for an id that is not one of these commands.
    bool OnCommand(int id);
    bool IsCommandEnabled(int id) const;
    // Nothing for a command that is never ticked.
    std::optional<bool> IsChecked(int id) const;

    // Prints the page in the current "PrintMode" on device.
    bool PrintTo(QPagedPaintDevice& device) const;
    // Depth of the display in bits per pixel; tests may set it.
    static void SetDisplayDepthForTest(int bits);

private:
    void OnLineInput();
    void OnChooseBackgroundPicture();
    void OnRefreshBackground();
    void SetBackground(int mode);
    void SetPrintMode(int mode);
    void OnPrint(bool dialog);
    void OnPrintPreview();
    static bool WallpaperExists();
    static int DisplayDepth();

    CTermCommandsHost& m_view;
    CTermEditor& m_editor;
};
