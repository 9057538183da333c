#include "resources/toolbar_resources.h"

#include <map>

#include "resources/string_table.h"

namespace {

ToolButtonDef Button(int id, std::string label, std::string tooltip = {}) { return {id, std::move(label), std::move(tooltip)}; }
ToolButtonDef Separator() { return {}; }

std::vector<ToolButtonDef> LinkButtons()
{
    return {
        Button(32884, "Tarnex"),
        Button(32881, " Q3BBS "),
        Separator(),
        Button(32883, "Portalia"),
        Button(32885, "Yahoo!"),
        Button(32894, "Google"),
    };
}

std::vector<ToolButtonDef> Terminal()
{
    std::vector<ToolButtonDef> buttons = {
        Button(32882, LoadResourceString(4018)),
        Button(32773, LoadResourceString(4019)),
        Separator(),
        Button(32925, LoadResourceString(4022)),
        Button(32926, LoadResourceString(4023)),
        Separator(),
    };
    for (ToolButtonDef& b : LinkButtons())
        buttons.push_back(std::move(b));
    return buttons;
}

std::vector<ToolButtonDef> Web()
{
    std::vector<ToolButtonDef> buttons = {
        Button(32778, LoadResourceString(4028)),
        Button(32779, LoadResourceString(4029)),
        Button(32781, LoadResourceString(4032)),
        Button(32774, LoadResourceString(4021)),
        Separator(),
        Button(33783, LoadResourceString(4030)),
    };
    for (ToolButtonDef& b : LinkButtons())
        buttons.push_back(std::move(b));
    return buttons;
}

std::vector<ToolButtonDef> Address()
{
    return {
        Button(33018, {}, "TabManager開關\n快速鍵:Alt+\"t\""),
        Button(5448, {}, "搜尋引擎\n快速鍵:Alt+\"s\""),
        Button(5449, {}, "股市查詢"),
        Button(32800, {}, "WWW輸入\n快速鍵:Alt+\"w\""),
        Button(32799, {}, "BBS輸入\n快速鍵:Alt+\"b\""),
        Button(kAddressBarId, {}),
        Button(32801, {}, "開啟新分頁或執行查詢\n快速鍵:Ctrl + Ins"),
        Button(5451, {}, "電子郵件"),
        Button(5452, {}, "個人網頁"),
        Button(5453, {}, "網路硬碟"),
        Button(5455, {}, "短訊"),
        Button(5454, {}, "聊天室"),
        Button(5456, {}, "交友"),
    };
}

} // namespace

const std::vector<ToolButtonDef>& LoadResourceToolbar(int id)
{
    static const std::map<int, std::vector<ToolButtonDef>> bars = {
        {kToolbarTerminal, Terminal()},
        {kToolbarWeb, Web()},
        {kToolbarAddress, Address()},
        {kToolbarCloseTab, {Button(32802, {}, LoadResourceString(32830))}},
    };
    static const std::vector<ToolButtonDef> none;
    const auto it = bars.find(id);
    return it == bars.end() ? none : it->second;
}
