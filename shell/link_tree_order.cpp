#include "shell/link_tree_order.h"

#include "platform/big5.h"

int LinkKindOfUrl(std::string_view url)
{
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
        return 3;
    if (url.rfind("ssh://", 0) == 0)
        return 1;
    return 2;
}

int SortedChildPosition(const std::vector<LinkChildKey>& children, int kind, std::string_view name)
{
    for (size_t i = 0; i < children.size(); ++i) {
        const LinkChildKey& child = children[i];
        if (child.kind > kind || (child.kind == kind && platform::Big5CompareNoCase(child.name, name) > 0))
            return int(i);
    }
    return int(children.size());
}
