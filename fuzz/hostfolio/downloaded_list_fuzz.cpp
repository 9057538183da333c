// A downloaded BBS list: stored with CR LF line ends, then read into the
// downloaded folder. A body is taken only when it holds a site line; what is
// read back is what was stored, node for node.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "hostfolio/bbs_node.h"
#include "hostfolio/list_fetcher.h"
#include "hostfolio/site_list_file.h"

namespace {

int CountNodes(const CBbsNode& folder)
{
    int count = folder.ChildCount();
    for (int i = 0; i < folder.ChildCount(); ++i)
        count += CountNodes(*folder.Child(i));
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string file = ListFileFromBody(body);
    if (file.size() != body.size() + static_cast<size_t>(std::count(body.begin(), body.end(), '\n')))
        std::abort();
    const auto lines = KeptSiteListLines(file);
    CBbsNode folder;
    AddSiteListLines(lines, folder);
    if (CountNodes(folder) != static_cast<int>(lines.size()))
        std::abort();
    CBbsNode again;
    AddSiteListLines(KeptSiteListLines(FormatSiteList(folder)), again);
    if (CountNodes(again) != CountNodes(folder))
        std::abort();
    return 0;
}
