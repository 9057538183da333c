#include "terminal/ui/term_keyboard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/ui/qt_big5.h"
#include "platform/big5.h"

namespace {

// Punctuation keys of a US layout, shifted or not, by their virtual key.
struct OemKey {
    int key;
    int virtualKey;
};
constexpr OemKey kOemKeys[] = {
    {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},         {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    // Shifted digits keep their digit key.
    {Qt::Key_Exclam, '1'},       {Qt::Key_At, '2'},         {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},       {Qt::Key_Percent, '5'},    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},    {Qt::Key_Asterisk, '8'},   {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

struct NamedKey {
    int key;
    int virtualKey;
};
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Cancel, kVkCancel},  {Qt::Key_Backspace, kVkBack}, {Qt::Key_Tab, kVkTab},
    {Qt::Key_Backtab, kVkTab},    {Qt::Key_Clear, 12},          {Qt::Key_Return, kVkReturn},
    {Qt::Key_Enter, kVkReturn},   {Qt::Key_Shift, 16},          {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},            {Qt::Key_Pause, 19},          {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, kVkEscape},  {Qt::Key_Space, kVkSpace},    {Qt::Key_PageUp, kVkPrior},
    {Qt::Key_PageDown, kVkNext},  {Qt::Key_End, kVkEnd},        {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},      {Qt::Key_Up, kVkUp},          {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},      {Qt::Key_Print, 44},          {Qt::Key_Insert, kVkInsert},
    {Qt::Key_Delete, kVkDelete},  {Qt::Key_Meta, 91},           {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},       {Qt::Key_ScrollLock, 145},
};

// Keypad keys that have their own virtual keys while Num Lock is on.
int KeypadVirtualKey(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

// The control character of Ctrl with a key on a US layout, -1 for none.
int ControlCharacter(int key, bool shift)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    switch (key) {
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 0x1B;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 0x1C;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 0x1D;
    case Qt::Key_6:
    case Qt::Key_AsciiCircum:
        return shift ? 0x1E : -1;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return shift ? 0x1F : -1;
    case Qt::Key_2:
    case Qt::Key_At:
        return shift ? 0x00 : -1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0A;
    case Qt::Key_Backspace:
        return 0x7F;
    case Qt::Key_Space:
        return 0x20;
    default:
        return -1;
    }
}

} // namespace

CTermKeyboard::CTermKeyboard(CTermKeyInput::Host& host) : m_input(host) {}

int CTermKeyboard::VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & Qt::KeypadModifier) != 0) {
        if (const int vk = KeypadVirtualKey(key))
            return vk;
    }
    // Ctrl+Break arrives as Ctrl with Pause.
    if (key == Qt::Key_Pause && (modifiers & Qt::ControlModifier) != 0)
        return kVkCancel;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kVkF1 + (key - Qt::Key_F1);
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key)
            return named.virtualKey;
    for (const OemKey& oem : kOemKeys)
        if (oem.key == key)
            return oem.virtualKey;
    return 0;
}

std::string CTermKeyboard::CharsFromKeyEvent(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    const bool alt = (modifiers & Qt::AltModifier) != 0;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;

    if (ctrl && !alt) {
        const int ch = ControlCharacter(key, shift);
        return ch < 0 ? std::string() : std::string(1, static_cast<char>(ch));
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "\r";
    case Qt::Key_Backspace:
        return "\b";
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return "\t";
    case Qt::Key_Escape:
        return "\x1b";
    case Qt::Key_Space:
        return " ";
    default:
        break;
    }
    // Delete, cursor, function and modifier keys carry no character, whatever
    // text Qt puts on them; a key Qt does not know may still carry text.
    if (key >= Qt::Key_Escape && key != Qt::Key_unknown)
        return {};
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F)
        return {};
    return platform::Big5FromQString(text);
}

bool CTermKeyboard::OnCommand(int command)
{
    if (command >= kCmdHotKeyFirst && command <= kCmdHotKeyLast) {
        m_input.OnHotkeyString(command);
        return true;
    }
    return m_input.OnControlCommand(command);
}

int CTermKeyboard::HotkeyCommandFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier);
    if (held != Qt::AltModifier || key < Qt::Key_0 || key > Qt::Key_9)
        return 0;
    return key == Qt::Key_0 ? kCmdHotKeyLast : kCmdHotKeyFirst + (key - Qt::Key_1);
}

bool CTermKeyboard::HandleKeyPress(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (const int hotkey = HotkeyCommandFromQt(event.key(), modifiers)) {
        m_input.OnHotkeyString(hotkey);
        return true;
    }
    // Alt combinations are system keys: they belong to the frame's menus.
    if ((modifiers & Qt::AltModifier) != 0 && (modifiers & Qt::ControlModifier) == 0)
        return false;
    const int virtualKey = VirtualKeyFromQt(event.key(), modifiers);
    bool punctuationSent = false;
    if (virtualKey != 0)
        punctuationSent = m_input.OnTermKeyDown(virtualKey, (modifiers & Qt::ControlModifier) != 0);
    // The punctuation string replaces the key's character (Ctrl+[ would add
    // an ESC).
    if (punctuationSent)
        return true;
    for (const char c : CharsFromKeyEvent(event))
        m_input.OnTermChar(static_cast<uint8_t>(c));
    return true;
}

void CTermKeyboard::HandleInputMethod(const QInputMethodEvent& event)
{
    const QString text = event.commitString();
    if (text.isEmpty())
        return;
    for (const char c : platform::Big5FromQString(text))
        m_input.OnTermChar(static_cast<uint8_t>(c));
}
