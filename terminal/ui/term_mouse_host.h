#pragma once
// What the terminal view's mouse reaches of its view.
#include <array>
#include <string>

#include "terminal/term_color_profile.h"

class CTermPainter;
class QWidget;

class CTermMouseHost {
public:
    virtual ~CTermMouseHost() = default;
    // The view itself: its cursor, the parent of the menus.
    virtual QWidget& Widget() = 0;
    virtual CTermPainter& Painter() = 0;
    // Underline colours of web, FTP and e-mail links.
    virtual const std::array<COLORREF, 3>& LinkColors() const = 0;
    virtual void OpenLinkAddress(const std::string& address) = 0;
    virtual bool IsConnected() const = 0;
    virtual bool SendToHost(std::string&& bytes) = 0;
    // The view's menu commands, which the menus run and grey out.
    virtual bool OnCommand(int id) = 0;
    virtual bool IsCommandEnabled(int id) const = 0;
};
