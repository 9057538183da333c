#include "resources/menu_resources.h"

#include <map>

namespace {

MenuItemDef Item(int id, const char* text) { return MenuItemDef{id, text, {}}; }
MenuItemDef Separator() { return MenuItemDef{}; }
MenuItemDef Popup(const char* text, std::vector<MenuItemDef> items) { return MenuItemDef{0, text, std::move(items)}; }

// The terminal's copy and paste commands, then `more`.
std::vector<MenuItemDef> CopyPasteItems(std::vector<MenuItemDef> more)
{
    std::vector<MenuItemDef> items = {
        Item(32925, "複製(&C)"),
        Item(32926, "貼上(&P)"),
        Item(33782, "複製和貼上(&B)"),
        Separator(),
        Item(32968, "ANSI彩色複製(&A)"),
        Item(32969, "ANSI彩色貼上(&N)"),
    };
    items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return items;
}

MenuItemDef NewWindowItems() { return Popup("開新視窗(&N)", {Item(32874, "WWW視窗(&W)"), Item(32873, "BBS視窗(&B)")}); }

std::vector<MenuItemDef> ViewBarItems()
{
    return {
        Item(32840, "標準按鈕(&S)"),
        Item(32842, "位址連結(&A)"),
        Item(59393, "狀態列(&S)"),
        Item(32906, "大按鈕顯示(&F)"),
        Separator(),
        Item(32845, "全螢幕模式(&F)\tAlt+Enter"),
        Item(32844, "桌布模式(&W)\tAlt+Backspace"),
        Popup("視窗大小(&Z)", {
            Item(32929, "(&1)  640 * 480"),
            Item(32930, "(&2)  800 * 600"),
            Item(32931, "(&3)  1024 * 768"),
            Item(32932, "(&4)  1152 * 864"),
            Item(32935, "(&5)  1280 * 1024"),
            Item(32934, "(&6)  1600 * 1280"),
        }),
    };
}

MenuItemDef TabPopup()
{
    return Popup("分頁(&T)", {
        Item(32966, "分頁排序(&S)"),
        Item(32824, "來訊切換(&H)\tCtrl+`"),
        Separator(),
        Item(32802, "關閉此分頁(&C)\tCtrl+Del"),
    });
}

MenuItemDef FavoritesPlaceholder()
{
    return Popup("我的最愛(&A)", {
        Item(32855, "加到我的最愛(&A)"),
        Item(32856, "組織我的最愛(&O)"),
        Separator(),
        Item(32963, "字母及分類排列"),
        Item(32964, "檔案建立日期排列"),
        Separator(),
    });
}

MenuItemDef HelpPopup()
{
    return Popup("說明(&H)", {
        Item(32912, "說明主題(&H)\tF1"),
        Item(32924, "快速鍵列表(&H)"),
        Item(32959, "常見問題集(&Q)"),
        Separator(),
        Item(32917, "建議及問題回報(&R)"),
        Item(32916, "下載最新Zelto(&D)"),
        Item(32923, "推薦給好友(&R)"),
        Item(32947, "Zelto的首頁(&K)"),
        Separator(),
        Item(57664, "關於 Zelto(&A)..."),
    });
}

std::vector<MenuItemDef> TerminalMenu()
{
    std::vector<MenuItemDef> view = ViewBarItems();
    view.push_back(Separator());
    view.push_back(Item(33018, "Tab Manager(&M)\tAlt+T"));
    view.push_back(Item(32945, "符號表(&Y)"));
    view.push_back(Item(32922, "捲軸(&B)"));
    return {
        Popup("檔案(&F)", {
            NewWindowItems(),
            Item(57601, "開啟舊檔(&O)..."),
            Separator(),
            Item(32805, "文字列印模式(&T)"),
            Item(32806, "圖形列印模式(&G)"),
            Item(57607, "列印(&P)..."),
            Separator(),
            Item(32802, "關閉此分頁(&C)\tCtrl+Del"),
            Item(32858, "結束(&X)"),
        }),
        Popup("編輯(&E)", CopyPasteItems({
            Separator(),
            Item(33781, "清除螢幕(&L)"),
            Item(32783, "整行輸入(&I)"),
        })),
        Popup("檢視(&V)", view),
        Popup("BBS(&B)", {
            Item(32882, "BBS連線(&B)"),
            Item(32773, "BBS斷線(&D)"),
            Item(32940, "快速連線(&Q)..."),
            Item(32884, "連往 Tarnex(&K)"),
            Separator(),
            Popup("背景(&G)", {
                Item(32798, "無"),
                Item(33791, "透明"),
                Item(33792, "置中"),
                Item(33793, "並列顯示"),
                Item(33794, "展開"),
                Separator(),
                Item(33779, "BBS背景選擇..."),
                Item(32775, "背景亮度(&L)..."),
                Item(32774, "背景重新整理"),
            }),
            Separator(),
            Item(33788, "啟動預設編輯器"),
            Item(33777, "啟動自訂編輯器"),
            Item(32796, "啟動連結"),
            Separator(),
            Item(32970, "啟動ANSI彩色編輯器(&A)\tF2"),
            Item(33027, "ZE任意門(&K)"),
        }),
        TabPopup(),
        FavoritesPlaceholder(),
        Popup("設定(&S)", {
            Item(32971, "Zelto設定(&S)\tAlt+O"),
            Item(32776, "BBS設定(&B)..."),
            Item(33778, "字型(&F)..."),
            Item(32974, "鍵盤按鍵(&K)"),
            Separator(),
            Item(32954, "清除連線紀錄(&H)"),
        }),
        HelpPopup(),
    };
}

std::vector<MenuItemDef> WebMenu()
{
    std::vector<MenuItemDef> view = ViewBarItems();
    view.push_back(Popup("字型大小(&X)", {
        Item(32790, "最小(&A)"),
        Item(32791, "小(&S)"),
        Item(32792, "適中(&M)"),
        Item(32793, "大(&L)"),
        Item(32794, "最大(&G)"),
    }));
    view.push_back(Separator());
    view.push_back(Item(33018, "TabManager(&M)\tAlt+T"));
    view.push_back(Item(32922, "捲軸(&B)"));
    return {
        Popup("檔案(&F)", {
            NewWindowItems(),
            Item(57601, "開啟舊檔(&O)..."),
            Item(57604, "另存新檔(&A)..."),
            Separator(),
            Item(32866, "版面設定(&U)..."),
            Item(32863, "列印網頁(&P)..."),
            Item(32980, "預覽列印(&V)"),
            Item(32868, "網頁內容(&R)"),
            Separator(),
            Item(32928, "用IE開啟此分頁(&I)"),
            Item(32802, "關閉此分頁(&C)\tCtrl+Del"),
            Item(32858, "結束(&X)"),
        }),
        Popup("編輯(&E)", {
            Item(32913, "複製(&C)      Ctrl + C"),
            Item(32914, "貼上(&P)      Ctrl + V"),
            Item(32915, "全選(&A)      Ctrl + A"),
            Separator(),
            Item(32948, "尋找此畫面的資料(&F)"),
            Item(32953, "網頁原始檔(&C)"),
            Item(32965, "請在網頁中按右鍵選取"),
        }),
        Popup("檢視(&V)", view),
        Popup("前往(&G)", {
            Item(32778, "上一頁(&P)\tAlt+Left"),
            Item(32779, "下一頁(&N)\tAlt+Right"),
            Item(32781, "停止(&P)"),
            Item(32774, "重新整理(&R)"),
            Item(33783, "首頁(&H)\tAlt+Home"),
            Separator(),
            Item(32966, "分頁排序(&S)"),
            Item(32824, "來訊切換(&H)\tCtrl+`"),
        }),
        FavoritesPlaceholder(),
        Popup("工具(&T)", {
            Item(32971, "Zelto設定(&S)\tAlt+O"),
            Item(32777, "網際網路選項(&O)..."),
            Item(32920, "設成預設瀏覽器(&S)"),
            Separator(),
            Item(32954, "清除連線紀錄(&H)"),
        }),
        HelpPopup(),
    };
}

std::vector<MenuItemDef> TabMenu()
{
    return {Popup("分頁", {
        Item(32836, "最前分頁(&H)"),
        Item(32835, "最後分頁(&E)"),
        Item(32824, "來訊切換(&S)"),
        Item(32844, "桌布模式切換(&W)"),
        Item(32845, "全螢幕模式切換(&F)"),
        Separator(),
        Item(32830, "關閉此分頁(&X)"),
    })};
}

// The Tab Manager tree's menus, by kind of item.
std::vector<MenuItemDef> TreeMenu(const char* title, std::vector<MenuItemDef> items)
{
    return {Popup(title, std::move(items))};
}

std::vector<MenuItemDef> LinkMenu()
{
    return {Popup("連結", {
        Item(33795, "開啟連結(&O)"),
        Item(32908, "複製連結(&C)"),
        Item(32925, "複製(&P)"),
    })};
}

std::vector<MenuItemDef> TerminalContextMenu()
{
    return {Popup("終端機", CopyPasteItems({
        Separator(),
        Item(32796, "啟動連結(&L)"),
        Separator(),
        Item(32941, "跳至行首"),
        Item(32942, "跳至行尾"),
        Item(32943, "砍至行尾"),
        Item(32944, "刪除"),
    }))};
}

std::vector<MenuItemDef> SymbolPaletteMenu()
{
    return {Popup("符號表", {
        Item(32979, "關閉符號表"),
        Separator(),
        Item(32975, "新增符號項目"),
        Item(32976, "刪除符號項目"),
        Item(32977, "編輯符號項目"),
        Item(32978, "增加按鈕"),
    })};
}

} // namespace

const std::vector<MenuItemDef>& LoadResourceMenu(int id)
{
    static const std::map<int, std::vector<MenuItemDef>> menus = {
        {kMenuTerminal, TerminalMenu()},
        {kMenuWeb, WebMenu()},
        {kMenuTab, TabMenu()},
        {kMenuLink, LinkMenu()},
        {kMenuTerminalContext, TerminalContextMenu()},
        {kMenuSymbolPalette, SymbolPaletteMenu()},
        {kMenuTreeFavorites, TreeMenu("我的最愛", {Item(32984, "群組開啟"), Item(33015, "匯出群組網頁"), Separator(),
                                                   Item(33007, "Tab Manager 視窗最小化"), Item(33012, "關閉Tab Manager")})},
        {kMenuTreeFavorite, TreeMenu("連結", {Item(33000, "連線"), Item(33017, "複製網址"), Separator(),
                                              Item(32996, "刪除"), Item(32997, "新增"), Item(33001, "複製"),
                                              Item(33002, "貼上"), Separator(), Item(32998, "內容")})},
        {kMenuTreeTab, TreeMenu("分頁", {Item(32992, "關閉分頁"), Item(32994, "重新整理"), Item(33010, "移至分頁"),
                                         Separator(), Item(32993, "複製到我的最愛"), Item(33003, "複製"),
                                         Item(33004, "貼上"), Item(33013, "複製網址")})},
        {kMenuTreeTabs, TreeMenu("目前連線", {Item(32986, "關閉全部分頁"), Item(32987, "全部重新整理"),
                                              Item(33014, "匯出群組網頁"), Separator(),
                                              Item(32988, "全部複製到「我的最愛」目錄"), Item(32989, "全部複製到其他目錄"),
                                              Item(32990, "複製資料夾"), Item(32991, "貼上")})},
        {kMenuTreeNowhere, TreeMenu("Tab Manager", {Item(33007, "Tab Manager 視窗最小化"), Item(33012, "關閉Tab Manager"),
                                                    Separator(), Item(33019, "關閉所有Folder"), Item(33020, "打開所有Folder")})},
        {kMenuTreeFolder, TreeMenu("資料夾", {Item(32984, "群組開啟"), Item(33016, "匯出群組網頁"), Separator(),
                                              Item(33008, "複製資料夾"), Item(33009, "貼上")})},
    };
    static const std::vector<MenuItemDef> none;
    const auto it = menus.find(id);
    return it == menus.end() ? none : it->second;
}
