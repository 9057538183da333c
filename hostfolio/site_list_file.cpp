#include "hostfolio/site_list_file.h"

#include "hostfolio/bbs_node.h"
#include "hostfolio/site_text.h"
#include "platform/atomic_file.h"

namespace {

constexpr std::string_view kLineEnd = "\r\r\n";

void FormatChildren(const CBbsNode& folder, int depth, const std::function<bool(const CBbsNode&)>& skip,
                    std::string& out)
{
    for (int i = 0; i < folder.ChildCount(); ++i) {
        const CBbsNode& node = *folder.Child(i);
        if (skip && skip(node))
            continue;
        std::string line = node.FormatLine();
        // A folder keeps only what follows the last "/" of its line.
        if (!node.IsSite())
            line = line.substr(line.rfind('/'));
        out.append(static_cast<size_t>(depth), '-');
        out += line;
        out += kLineEnd;
        FormatChildren(node, depth + 1, {}, out);
    }
}

bool IsKeptLine(std::string_view line)
{
    return !line.empty() && line.find('/') != std::string_view::npos && line.front() != '<';
}

// Calls take with each line of bytes, leading white space trimmed.
template <typename Take>
void ForEachLine(std::string_view bytes, Take take)
{
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        take(TrimLeadingWhite(bytes.substr(start, end - start)));
        start = end + 1;
    }
}

} // namespace

std::vector<std::string> KeptSiteListLines(std::string_view bytes)
{
    std::vector<std::string> kept;
    ForEachLine(bytes, [&kept](std::string_view line) {
        if (IsKeptLine(line))
            kept.emplace_back(line);
    });
    return kept;
}

bool SiteListReadsCleanly(std::string_view bytes)
{
    if (bytes.empty())
        return true;
    if (bytes.find('\0') != std::string_view::npos || bytes.back() != '\n')
        return false;
    bool clean = true;
    ForEachLine(bytes, [&clean](std::string_view line) {
        if (!TrimWhite(line).empty() && !IsKeptLine(line))
            clean = false;
    });
    return clean;
}

void AddSiteListLines(const std::vector<std::string>& lines, CBbsNode& folder)
{
    std::vector<CBbsNode*> stack;
    for (const std::string& kept : lines) {
        std::string_view line = kept;
        size_t depth = 0;
        while (depth < line.size() && line[depth] == '-')
            ++depth;
        line = TrimWhite(line.substr(depth));
        while (stack.size() > depth)
            stack.pop_back();
        CBbsNode* parent = stack.empty() ? &folder : stack.back();
        stack.push_back(parent->AddChild(CBbsNode::ParseLine(line)));
    }
}

std::string FormatSiteList(const CBbsNode& folder, const std::function<bool(const CBbsNode&)>& skip)
{
    std::string out;
    FormatChildren(folder, 0, skip, out);
    return out;
}

bool ReadSiteListFile(const std::string& path, CBbsNode& folder)
{
    std::string bytes;
    if (platform::ReadWholeFile(path, &bytes) != platform::FileRead::Ok)
        return false;
    AddSiteListLines(KeptSiteListLines(bytes), folder);
    return true;
}

bool WriteSiteListFile(const std::string& path, std::string_view text, std::string* error)
{
    if (path.empty()) {
        if (error)
            *error = "no place to write it";
        return false;
    }
    return platform::WriteFileAtomically(path, text, 0644, error);
}
