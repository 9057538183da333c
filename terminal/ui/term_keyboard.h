#pragma once
// Qt's key and input-method events for one terminal view, turned into the
// virtual-key codes and characters the terminal keyboard works on.
#include <Qt>
#include <string>

#include "terminal/term_key_input.h"

class QInputMethodEvent;
class QKeyEvent;

class CTermKeyboard {
public:
    explicit CTermKeyboard(CTermKeyInput::Host& host);

    // A key press: its key-down, then its characters. True when the view
    // should take the event (always, except for keys with Alt held other
    // than the string hot keys Alt+1 to Alt+0).
    bool HandleKeyPress(const QKeyEvent& event);
    // Committed input-method text, sent as CP950 (whole Big5 pairs).
    void HandleInputMethod(const QInputMethodEvent& event);

    // The key-down and character paths, for callers that have them already.
    bool OnTermKeyDown(int virtualKey, bool ctrl) { return m_input.OnTermKeyDown(virtualKey, ctrl); }
    void OnTermChar(int ch) { m_input.OnTermChar(ch); }
    // Commands 10001-10010 and 32941-32944; false for other ids.
    bool OnCommand(int command);
    bool IsCommandEnabled(int command) const { return m_input.IsCommandEnabled(command); }
    // The hot-key command of Alt with a key (Alt+1 10001 ... Alt+0 10010),
    // 0 for none.
    static int HotkeyCommandFromQt(int key, Qt::KeyboardModifiers modifiers);

    // The Windows virtual-key code of a Qt key, 0 when it has none.
    static int VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);
    // The WM_CHAR bytes Windows would deliver for the key press: none for
    // Delete, arrows and function keys, control bytes for Ctrl+letter, CP950
    // bytes for other text.
    static std::string CharsFromKeyEvent(const QKeyEvent& event);

private:
    CTermKeyInput m_input;
};
