#include "tests/support/include_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace zelto::test {

namespace {

std::string TopFolder(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Qt code: a "ui" folder, or the web views' module.
bool IsViewFolder(const std::string& folder)
{
    std::istringstream parts(folder);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "ui" || part == "web")
            return true;
    return false;
}

std::string UnitOf(const std::string& path)
{
    return path.substr(0, path.rfind('.'));
}

std::vector<std::string> QuotedIncludes(const fs::path& file)
{
    static const std::regex line(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    while (std::getline(in, text))
        if (std::regex_search(text, m, line))
            names.push_back(m[1]);
    return names;
}

} // namespace

const LayerTable& SuiteLayers()
{
    static const LayerTable layers = {
        {"platform", 0}, {"resources", 0},
        {"terminal", 1}, {"hostfolio", 1}, {"inkboard", 1}, {"ringlink", 1},
        {"settings", 2},
        {"shell", 3},
    };
    return layers;
}

CIncludeGraph::CIncludeGraph(const fs::path& root, const LayerTable& layers)
    : m_layers(layers)
{
    std::set<std::string> files;
    for (const auto& [top, layer] : layers) {
        (void)layer;
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.insert(fs::relative(entry.path(), root).generic_string());
        }
    }
    for (const std::string& file : files) {
        for (const std::string& name : QuotedIncludes(root / file)) {
            // Includes are written from the root; a bare name is a neighbour.
            std::string target = fs::path(name).lexically_normal().generic_string();
            if (!files.count(target)) {
                const std::string folder = FolderOf(file);
                target = (fs::path(folder) / name).lexically_normal().generic_string();
            }
            if (files.count(target))
                m_arrows.push_back({file, target});
        }
    }
}

bool CIncludeGraph::RunsUp(const std::string& from, const std::string& to) const
{
    const std::string fromFolder = FolderOf(from);
    const std::string toFolder = FolderOf(to);
    if (fromFolder == toFolder)
        return false;
    if (IsViewFolder(toFolder) && !IsViewFolder(fromFolder))
        return true;
    const std::string fromTop = TopFolder(from);
    const std::string toTop = TopFolder(to);
    if (fromTop == toTop)
        return false;
    return m_layers.at(toTop) >= m_layers.at(fromTop);
}

std::vector<IncludeArrow> CIncludeGraph::UpwardArrows() const
{
    std::vector<IncludeArrow> up;
    for (const IncludeArrow& arrow : m_arrows)
        if (RunsUp(arrow.from, arrow.to))
            up.push_back(arrow);
    return up;
}

std::vector<std::vector<std::string>> CIncludeGraph::Circles() const
{
    std::map<std::string, std::set<std::string>> next;
    for (const IncludeArrow& arrow : m_arrows) {
        const std::string a = UnitOf(arrow.from);
        const std::string b = UnitOf(arrow.to);
        next[a];
        if (a != b)
            next[a].insert(b);
    }

    // Tarjan's strongly connected components; a component of two or more
    // units is a circle.
    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> circles;
    int counter = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : next[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            circles.push_back(std::move(component));
        }
    };
    std::vector<std::string> units;
    for (const auto& [unit, targets] : next)
        units.push_back(unit);
    for (const std::string& unit : units)
        if (!index.count(unit))
            visit(unit);
    std::sort(circles.begin(), circles.end());
    return circles;
}

std::string DescribeArrows(const std::vector<IncludeArrow>& arrows)
{
    std::string text;
    for (const IncludeArrow& arrow : arrows)
        text.append(arrow.from).append(" -> ").append(arrow.to).append("\n");
    return text;
}

std::string DescribeCircles(const std::vector<std::vector<std::string>>& circles)
{
    std::string text;
    for (const auto& circle : circles) {
        for (size_t i = 0; i < circle.size(); ++i)
            text.append(i ? ", " : "").append(circle[i]);
        text += "\n";
    }
    return text;
}

} // namespace zelto::test
