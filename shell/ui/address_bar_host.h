#pragma once
// What the address bars and their drop-down list ask of the frame.
// Addresses are CP950.
#include <string>

class QWidget;

class CAddressBarHost {
public:
    virtual ~CAddressBarHost() = default;
    // The page in front; null when there is none.
    virtual QWidget* ActiveView() const = 0;
    // Both bars show text; keepFocus leaves the keyboard where it is.
    virtual void SetAddressBarText(const std::string& text, bool keepFocus) = 0;
    virtual std::string GetViewAddress(const QWidget* view) const = 0;
    virtual void ReactivateCurrentTab() = 0;
    // Locks or unlocks both bars (a chosen address is being put in).
    virtual void LockAddressEdits(bool locked) = 0;
};
