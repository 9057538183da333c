#pragma once
// What the terminal view's menu commands reach of their view.
#include <string>

class CTermLinks;
class CTermPainter;
class CTermScreen;
class QWidget;

class CTermCommandsHost {
public:
    virtual ~CTermCommandsHost() = default;
    // The view itself: repainted, printed at its size, the dialogs' parent.
    virtual QWidget& Widget() = 0;
    virtual CTermPainter& Painter() = 0;
    virtual CTermScreen& Screen() = 0;
    virtual CTermLinks& Links() = 0;
    virtual int ScrollBarExtent() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool SendToHost(std::string&& bytes) = 0;
    virtual void OnClearScreen() = 0;
    // The whole-line input dialog; false on Cancel.
    virtual bool RunLineInput(std::string* text) = 0;
    // The picture file dialog; false on Cancel.
    virtual bool ChoosePicture(const std::string& current, std::string* chosen, int* layout) = 0;
};
