// Site list files: read into a folder, written back, and read again. The
// written file keeps every node in its place: same shape, same kinds, each
// line ended once; without NUL bytes it reads cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostfolio/bbs_node.h"
#include "hostfolio/site_list_file.h"

namespace {

// One letter per node in pre-order (folder or site), with its depth, and a
// check of the folders-first order and the folder count on the way.
void Shape(const CBbsNode& folder, int depth, std::string& out)
{
    int folders = 0;
    for (int i = 0; i < folder.ChildCount(); ++i) {
        const CBbsNode& child = *folder.Child(i);
        if (!child.IsSite()) {
            if (i != folders)
                std::abort();
            ++folders;
        }
        if (child.Parent() != &folder)
            std::abort();
        out += std::to_string(depth) + (child.IsSite() ? "s" : "f");
        Shape(child, depth + 1, out);
    }
    if (folders != folder.FolderCount())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CBbsNode first;
    AddSiteListLines(KeptSiteListLines(bytes), first);
    const std::string written = FormatSiteList(first);
    // Every line ends in CR CR LF and holds no other line break.
    size_t lines = 0;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\n' || written[i] == '\r') {
            if (written.compare(i, 3, "\r\r\n") != 0)
                std::abort();
            i += 2;
            ++lines;
        }
    }
    CBbsNode second;
    AddSiteListLines(KeptSiteListLines(written), second);
    std::string shapeFirst;
    std::string shapeSecond;
    Shape(first, 0, shapeFirst);
    Shape(second, 0, shapeSecond);
    if (shapeFirst != shapeSecond || KeptSiteListLines(written).size() != lines)
        std::abort();
    if (written.find('\0') == std::string::npos && !SiteListReadsCleanly(written))
        std::abort();
    SiteListReadsCleanly(bytes);
    return 0;
}
