#pragma once
// What the post editors reach of their terminal view.
#include <string>

class QWidget;

class CTermEditorHost {
public:
    virtual ~CTermEditorHost() = default;
    // The view itself: the outside editor's message is posted to it.
    virtual QWidget& Widget() = 0;
    // A new composer, not shown yet; null when there is none.
    virtual QWidget* CreateTextComposer() = 0;
    virtual bool IsConnected() const = 0;
    virtual bool SendToHost(std::string&& bytes) = 0;
};
