#pragma once
// What the catalogue's command table asks of the frame that owns it.
class QWidget;

class CCatalogDocHost {
public:
    virtual ~CCatalogDocHost() = default;
    // The view that takes the clipboard commands.
    virtual QWidget* ActiveView() const = 0;
    // Menu and toolbar states follow the catalogue after a change.
    virtual void UpdateCommandStates() = 0;
};
