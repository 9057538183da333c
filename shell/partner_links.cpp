#include "shell/partner_links.h"

#include "shell/portal_addresses.h"

namespace {

std::string On(const char* host, const std::string& path)
{
    return std::string("http://") + host + path;
}

std::vector<PartnerSection> RawSections()
{
    const std::string portal = std::string("http://www.") + "tarnex.example";
    return {
        {{"Tarnex 入口", portal + "/"},
         {{"新聞", portal + "/news/"}, {"氣象", portal + "/weather/"}, {"股市", On(kPortalStockHost, "/")},
          {"搜尋", On(kPortalDirectoryHost, "/")}, {"電子信箱", portal + "/mail/"}, {"聊天室", portal + "/chat/"},
          {"遊戲", portal + "/games/"}, {"下載", On(kPortalDownloadHost, "/")}, {"影音", portal + "/media/"},
          {"電影", On(kCityGuideHost, "/movie/")}, {"美食", On(kCityGuideHost, "/food/")}},
         7, 18},
        {{"電子報", portal + "/epaper/"},
         {{"科技", portal + "/epaper/tech/"}, {"財經", portal + "/epaper/finance/"},
          {"生活", portal + "/epaper/life/"}, {"娛樂", portal + "/epaper/fun/"}},
         7, 18},
        {{"購物", portal + "/shop/"},
         {{"書店", portal + "/shop/books/"}, {"電腦", On(kComputerPriceHost, "/")}, {"家電", portal + "/shop/home/"},
          {"音樂", portal + "/shop/music/"}, {"旅遊", portal + "/shop/travel/"}, {"花店", portal + "/shop/flowers/"},
          {"服飾", portal + "/shop/wear/"}, {"拍賣", portal + "/shop/auction/"}},
         7, 18},
        {{"精選內容", portal + "/more/"},
         {{"星座", portal + "/more/stars/"}, {"笑話", portal + "/more/jokes/"}, {"心理測驗", portal + "/more/quiz/"},
          {"桌布", portal + "/more/wallpaper/"}, {"字典", portal + "/more/dict/"}, {"地圖", portal + "/more/maps/"},
          {"交通", portal + "/more/traffic/"}, {"彩券", portal + "/more/lottery/"}, {"求職", portal + "/more/jobs/"},
          {"房屋", portal + "/more/homes/"}},
         7, 18},
        {{"行動電話", "http://phone.tarnex.example/"},
         {{"簡訊", "http://phone.tarnex.example/sms/"}, {"鈴聲", "http://phone.tarnex.example/ring/"},
          {"圖片", "http://phone.tarnex.example/pics/"}, {"費率", "http://phone.tarnex.example/rates/"},
          {"門市", "http://phone.tarnex.example/shops/"}, {"手機", "http://phone.tarnex.example/phones/"},
          {"客服", "http://phone.tarnex.example/help/"}},
         8, 8},
        {{"行動加值", "http://plus.tarnex.example/"},
         {{"新聞快遞", "http://plus.tarnex.example/news/"}, {"股市快報", "http://plus.tarnex.example/stock/"},
          {"氣象快報", "http://plus.tarnex.example/weather/"}, {"星座運勢", "http://plus.tarnex.example/stars/"},
          {"每日一句", "http://plus.tarnex.example/quote/"}, {"交通快報", "http://plus.tarnex.example/traffic/"},
          {"彩券開獎", "http://plus.tarnex.example/lottery/"}, {"電影快報", "http://plus.tarnex.example/movie/"},
          {"鬧鐘", "http://plus.tarnex.example/alarm/"}, {"記事", "http://plus.tarnex.example/notes/"},
          {"遊戲", "http://plus.tarnex.example/games/"}, {"聊天", "http://plus.tarnex.example/chat/"}},
         9, 19},
    };
}

} // namespace

std::vector<PartnerSection> PartnerSections(const std::string& redirectHost, const std::string& identityId)
{
    auto sections = RawSections();
    const std::string base = "http://" + redirectHost + "/redirect.php?";
    for (auto& section : sections) {
        // The address goes on unchanged, as the redirect server expects it.
        section.heading.address = base + "ZEgid=" + identityId + "&url=" + section.heading.address;
        for (auto& link : section.links)
            link.address = base + "&ZEgid=" + identityId + "&url=" + link.address;
    }
    return sections;
}
