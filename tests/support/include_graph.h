#pragma once
// The include graph of the source folders, read from their "#include" lines,
// and the two ways it can go wrong: an include that runs up the layer order,
// and files that include each other around a circle.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelto::test {

struct IncludeArrow {
    std::string from;   // path below the root, as "terminal/term_settings.cpp"
    std::string to;
};

// Layer of each top folder, bottom 0. Folders on one layer are beside each
// other: none includes another.
using LayerTable = std::map<std::string, int>;

// The order of the suite: platform and resources; terminal beside the
// companions; settings; shell.
const LayerTable& SuiteLayers();

class CIncludeGraph {
public:
    // Reads every .h and .cpp file under the table's top folders of root.
    CIncludeGraph(const std::filesystem::path& root, const LayerTable& layers);

    // Includes that point to a higher layer or beside their own, or from a
    // model folder into a ui folder.
    std::vector<IncludeArrow> UpwardArrows() const;

    // Each circle as the sorted list of its units; a unit is a header and its
    // source together, named by the path without extension.
    std::vector<std::vector<std::string>> Circles() const;

    const std::vector<IncludeArrow>& Arrows() const { return m_arrows; }

private:
    bool RunsUp(const std::string& from, const std::string& to) const;

    LayerTable m_layers;
    std::vector<IncludeArrow> m_arrows;
};

// "a -> b" lines, one per arrow.
std::string DescribeArrows(const std::vector<IncludeArrow>& arrows);
// "a, b, c" lines, one per circle.
std::string DescribeCircles(const std::vector<std::vector<std::string>>& circles);

} // namespace zelto::test
