#pragma once
// The main frame's values that the start-up, tab-opening and blocking pages
// edit, reached through pointers to the frame's own fields. A null pointer
// is a value the frame does not keep; its controls stay disabled.
#include <string>
#include <vector>

struct FrameFields {
    int* startWithOneTab = nullptr;
    int* startOneTabType = nullptr;
    int* startMultiTabType = nullptr;
    std::string* startMultiTabFolder = nullptr;
    int* startWithFullScreen = nullptr;
    bool embeddedBrowser = true;

    int* wwwFocusToMsgCome = nullptr;
    int* wwwClickFocusToNew = nullptr;
    int* wwwPopupFocusToNew = nullptr;
    int* bbsFocusToMsgCome = nullptr;
    int* bbsClickFocusToNew = nullptr;
    int* allUseZelto = nullptr;
    int* addressOpenInNew = nullptr;

    int* banNew = nullptr;
    int* banPopup = nullptr;
    int* banAddressString = nullptr;
    int* banTitleString = nullptr;
    std::vector<std::string>* addressMasks = nullptr;
    std::vector<std::string>* titleMasks = nullptr;
};
