#pragma once
// What the drawing view asks of the frame that owns it.
class CInkboardSettings;
class QFont;

class CInkboardViewHost {
public:
    virtual ~CInkboardViewHost() = default;
    virtual CInkboardSettings& Settings() = 0;
    // The frame's blink and underline switches follow the cell under the caret.
    virtual void SyncSwitches(bool blink, bool underline) = 0;
    virtual void StoreEditFont(const QFont& font) = 0;
    // Starts Zelto, which the user asked for when it was not running.
    virtual void StartMainProgram() = 0;
};
