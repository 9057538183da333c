#pragma once
// What the palette bar asks of the canvas its clicks go to.
class CColorPaletteHost {
public:
    virtual ~CColorPaletteHost() = default;
    // A swatch's colour command.
    virtual void OnColorCommand(int id) = 0;
    virtual void ToggleBlink() = 0;
    virtual void ToggleUnderline() = 0;
    // The keyboard goes back to the canvas after a click on the bar.
    virtual void TakeKeyboard() = 0;
};
