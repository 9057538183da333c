#include "tests/support/include_graph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;
using zelto::test::CIncludeGraph;
using zelto::test::DescribeArrows;
using zelto::test::DescribeCircles;
using zelto::test::SuiteLayers;

namespace {

// A throwaway source tree: path -> text.
class SourceTree {
public:
    explicit SourceTree(const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::string pattern = (fs::temp_directory_path() / "zelto-includes-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        for (const auto& [path, text] : files) {
            fs::create_directories((m_root / path).parent_path());
            std::ofstream(m_root / path) << text;
        }
    }
    ~SourceTree() { fs::remove_all(m_root); }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

TEST(IncludeGraphTest, NamesIncludesThatRunUp)
{
    struct Case {
        const char* what;
        const char* from;
        const char* text;
        const char* up;   // the arrow named, empty when none
    };
    const Case cases[] = {
        {"model to a higher layer", "terminal/a.cpp", "#include \"settings/b.h\"\n", "terminal/a.cpp -> settings/b.h\n"},
        {"beside its own layer", "hostfolio/a.h", "#include \"terminal/b.h\"\n", "hostfolio/a.h -> terminal/b.h\n"},
        {"model to its own ui", "shell/a.cpp", "  #  include \"shell/ui/c.h\"\n", "shell/a.cpp -> shell/ui/c.h\n"},
        {"model to a lower ui", "shell/a.cpp", "#include \"terminal/ui/c.h\"\n", "shell/a.cpp -> terminal/ui/c.h\n"},
        {"ui to a lower ui", "shell/ui/c.cpp", "#include \"terminal/ui/c.h\"\n", ""},
        {"ui to its model", "shell/ui/c.cpp", "#include \"shell/a.h\"\n", ""},
        {"down a layer", "settings/b.cpp", "#include \"terminal/b.h\"\n#include \"platform/p.h\"\n", ""},
        {"neighbour by bare name", "settings/b.cpp", "#include \"b.h\"\n", ""},
        {"commented out", "terminal/a.cpp", "// #include \"settings/b.h\"\n", ""},
        {"not one of ours", "terminal/a.cpp", "#include <QWidget>\n#include \"settings/missing.h\"\n", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> files = {
            {"settings/b.h", ""}, {"terminal/b.h", ""}, {"platform/p.h", ""}, {"shell/a.h", ""},
            {"shell/ui/c.h", ""}, {"terminal/ui/c.h", ""},
        };
        files.push_back({c.from, c.text});
        SourceTree tree(files);
        CIncludeGraph graph(tree.Root(), SuiteLayers());
        EXPECT_EQ(DescribeArrows(graph.UpwardArrows()), c.up) << c.what;
    }
}

TEST(IncludeGraphTest, NamesEveryUnitOfACircle)
{
    // A header and its source are one unit: b.cpp closes the circle that
    // a.h opened through b.h.
    SourceTree tree({
        {"shell/a.h", "#include \"shell/b.h\"\n"},
        {"shell/a.cpp", "#include \"shell/a.h\"\n"},
        {"shell/b.h", ""},
        {"shell/b.cpp", "#include \"shell/b.h\"\n#include \"shell/c.h\"\n"},
        {"shell/c.h", "#include \"shell/a.h\"\n"},
        {"shell/d.cpp", "#include \"shell/a.h\"\n"},
        {"terminal/x.h", "#include \"terminal/y.h\"\n"},
        {"terminal/y.h", ""},
        {"terminal/y.cpp", "#include \"terminal/x.h\"\n"},
    });
    CIncludeGraph graph(tree.Root(), SuiteLayers());
    EXPECT_EQ(DescribeCircles(graph.Circles()), "shell/a, shell/b, shell/c\nterminal/x, terminal/y\n");
    EXPECT_EQ(DescribeArrows(graph.UpwardArrows()), "");
}

TEST(IncludeGraphTest, OwnHeaderAloneIsNoCircle)
{
    SourceTree tree({
        {"platform/a.h", "#include \"platform/b.h\"\n"},
        {"platform/a.cpp", "#include \"platform/a.h\"\n"},
        {"platform/b.h", ""},
        {"platform/b.cpp", "#include \"platform/b.h\"\n"},
    });
    CIncludeGraph graph(tree.Root(), SuiteLayers());
    EXPECT_EQ(graph.Arrows().size(), 3u);
    EXPECT_EQ(DescribeCircles(graph.Circles()), "");
}

TEST(SourceTreeTest, NoIncludeRunsUpALayer)
{
    CIncludeGraph graph(ZELTO_SOURCE_DIR, SuiteLayers());
    ASSERT_FALSE(graph.Arrows().empty());
    EXPECT_EQ(DescribeArrows(graph.UpwardArrows()), "");
}

TEST(SourceTreeTest, NoFilesIncludeEachOtherAroundACircle)
{
    CIncludeGraph graph(ZELTO_SOURCE_DIR, SuiteLayers());
    EXPECT_EQ(DescribeCircles(graph.Circles()), "");
}

} // namespace
