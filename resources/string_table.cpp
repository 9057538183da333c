#include "resources/string_table.h"

#include <map>

namespace {

const std::map<int, const char*>& Table()
{
    static const std::map<int, const char*> table = {
        {104, "Windows sockets 啟始失敗。"},
        {128, "Zelto\n\nZelto\n\n\nZelto.Document\nZelto Document"},
        {4000, "connecting...%dsec"},
        {4001, "連線時間%02d:%02d 現在時間%02d:%02d"},
        {4003, "BBS還在連線中，確定關閉此分頁？"},
        {4004, "將此網頁的網址及標題加入擋廣告字串集"},
        {4007, "還有BBS正連線中，確定結束Zelto？"},
        {4009, "中斷連線?"},
        {4011, "網路位址錯誤"},
        {4012, "連線失敗"},
        {4013, "無法開啟編輯器"},
        {4015, "即將進入桌布模式\r\n請按 Alt+BackSpace 切換回正常模式\r\n下次仍須提示此訊息嗎？"},
        {4018, "連線"},
        {4019, "斷線"},
        {4021, "重新整理"},
        {4022, "複製"},
        {4023, "貼上"},
        {4028, "前一頁"},
        {4029, "後一頁"},
        {4030, "首頁"},
        {4032, "停止"},
        {5445, "您尚未安裝ZE撥號精靈,若要執行本程式,請重新安裝Zelto"},
        {5447, "您尚未安裝ANSI編輯器,若要執行本程式,請重新安裝Zelto"},
        {32830, "關閉此分頁 [ 熱鍵 : Ctrl + Del )"},
    };
    return table;
}

} // namespace

std::string LoadResourceString(int id)
{
    const auto it = Table().find(id);
    return it == Table().end() ? std::string() : std::string(it->second);
}
