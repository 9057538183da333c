#include "shell/portal_queries.h"

#include "shell/portal_addresses.h"
#include "shell/shell_helpers.h"

namespace {

std::string On(const char* host, const char* path)
{
    return std::string("http://") + host + path;
}

std::string StockItem(int item)
{
    return On(kPortalStockHost, "/findb/index.xtml?fuid=&item=") + std::to_string(item) + "&company=%s";
}

} // namespace

const std::vector<PortalQueryKind>& SearchKinds()
{
    static const std::vector<PortalQueryKind> kinds = {
        {"查中文網站", On(kPortalDirectoryHost, "/bin/search?key=%s&option=chinese")},
        {"查英文網站", On(kPortalEnglishSearchHost, "/cgi-bin/search?key=%s")},
        {"查新聞", On(kNewsSearchHost, "/cgi-bin/webgais2.exe?database=todo_index&output=Standard+Output&no_rec=10&query=%s")},
        {"查電腦行情", On(kComputerPriceHost, "/cgi-bin/shopping/ps.pl?emailadr=%s")},
        {"找餐廳", On(kCityGuideHost, "/cgi-bin/search/all_search.pl?key_word=%s")},
        {"找電影院", On(kCityGuideHost, "/cgi-bin/movie_new/theater1.pl?Theater_name=%s")},
        {"查電影時刻表", On(kCityGuideHost, "/cgi-bin/movie_new/movie1.pl?Movie_name=%s")},
        {"找檔案", On(kPortalDownloadHost, "/cgi-bin/download/search.pl?methodx=Filename&searchterm=%s")},
    };
    return kinds;
}

const std::vector<PortalQueryKind>& StockKinds()
{
    static const std::vector<PortalQueryKind> kinds = {
        {"個股即時報價", On(kPortalStockHost, "/stock/index.xtml?fuid=&stock_no=%s&map=1")},
        {"個股基本資料", StockItem(1)},
        {"個股月營收", StockItem(2)},
        {"個股季盈餘", StockItem(3)},
        {"個股除權除息", StockItem(4)},
        {"個股損益表", StockItem(5)},
        {"個股資產負債", StockItem(6)},
        {"個股財務分析", StockItem(7)},
        {"個股配股淨值", StockItem(8)},
    };
    return kinds;
}

std::string BuildPortalQuery(const std::vector<PortalQueryKind>& kinds, int index, std::string_view text)
{
    if (text.empty() || index < 0 || index >= static_cast<int>(kinds.size()))
        return {};
    std::string address = kinds[static_cast<size_t>(index)].format;
    const size_t at = address.find("%s");
    address.replace(at, 2, PercentEncode(text));
    return address;
}
