#include <gtest/gtest.h>

#include <string>

#include "hostfolio/bbs_node.h"

namespace {

struct ParseCase {
    const char* line;
    bool isSite;
    std::string name;
    std::string address;
    std::string port;
    int32_t portNumber;
    std::string comment;
    bool isWeb;
};

TEST(BbsNodeTest, ParseLineTable)
{
    const ParseCase cases[] = {
        {"//Name;host", true, "Name", "host", "", 0, "", false},
        {"//;host;23", true, "", "host", "23", 23, "", false},
        {"//a;h;23;one<newline>two", true, "a", "h", "23", 23, "one\r\ntwo", false},
        {"//a;h;23;one\ttwo", true, "a", "h", "23", 23, "one\r\ntwo", false},
        {"//a;h;23;kept;dropped", true, "a", "h", "23", 23, "kept", false},
        {"/Games/", false, "Games", "", "", 0, "", false},
        {"/Games", false, "Games", "", "", 0, "", false},
        {"--/Deep", false, "Deep", "", "", 0, "", false},
        {"//a;h;0023", true, "a", "h", "0023", 23, "", false},
        {"//a;h;23a", true, "a", "h", "23a", 279, "", false},
        // Wraps like unsigned arithmetic instead of overflowing.
        {"//a;h;99999999999", true, "a", "h", "99999999999", 1215752191, "", false},
        {"//a;host/", true, "a", "host", "", 0, "", false},
        {"//a;HTTP://x.example;", true, "a", "HTTP://x.example", "", 0, "", true},
        {"//a;File://c/x;", true, "a", "File://c/x", "", 0, "", true},
        {"//a;gopher://x;70", true, "a", "gopher://x", "70", 70, "", true},
        {"//a;telnet://x;23", true, "a", "telnet://x", "23", 23, "", false},
        {"//  spaced ; h ;23  ", true, "spaced ", " h ", "23", 23, "", false},
        // 許 is B3 5C: its trail byte is a backslash, which nothing here splits at.
        {"//\xB3\x5C;h;23", true, "\xB3\x5C", "h", "23", 23, "", false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto node = CBbsNode::ParseLine(c.line);
        EXPECT_EQ(node->IsSite(), c.isSite);
        EXPECT_EQ(node->Name(), c.name);
        EXPECT_EQ(node->Address(), c.address);
        EXPECT_EQ(node->PortText(), c.port);
        EXPECT_EQ(node->PortNumber(), c.portNumber);
        EXPECT_EQ(node->Comment(), c.comment);
        EXPECT_EQ(node->IsWeb(), c.isWeb);
        EXPECT_EQ(node->FolderCount(), 0);
        EXPECT_TRUE(node->MayDelete() && node->MayDrag() && node->MayCut() && node->MayRename() &&
                    node->MayCopy() && node->AcceptsDrop() && node->AcceptsPaste());
    }
}

TEST(BbsNodeTest, GetFieldTable)
{
    const struct {
        const char* text;
        int n;
        std::string field;
    } cases[] = {
        {";x", 0, ""}, {";x", 1, "x"}, {"a;b", 2, ""}, {"  a ; b  ", 1, " b"}, {"a;;c", 1, ""}, {"a;;c", 2, "c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBbsNode::GetField(c.text, c.n), c.field) << c.text << " " << c.n;
}

TEST(BbsNodeTest, FormatLineKeepsEverySiteOnOneLine)
{
    auto site = CBbsNode::ParseLine("//Name;192.0.2.1;23");
    EXPECT_EQ(site->FormatLine(), "//Name;192.0.2.1;23");
    site->SetComment("one\r\ntwo\rthree\nfour");
    EXPECT_EQ(site->FormatLine(), "//Name;192.0.2.1;23;one\ttwo\tthree\tfour");
    EXPECT_EQ(CBbsNode::ParseLine("/Games")->FormatLine(), "/Games");
    // A lone CR read inside a line breaks no written line either.
    EXPECT_EQ(CBbsNode::ParseLine("/Ga\rmes")->FormatLine(), "/Ga mes");
    EXPECT_EQ(CBbsNode::ParseLine("//N\ra;h\nx;2\r3")->FormatLine(), "//N a;h x;2 3");

    const std::string comment(1500, 'c');
    site->SetComment(comment);
    const auto back = CBbsNode::ParseLine(site->FormatLine());
    EXPECT_EQ(back->Comment(), comment);
    EXPECT_TRUE(back->IsSameSite(*site));
}

TEST(BbsNodeTest, ChildrenKeepFoldersFirst)
{
    CBbsNode folder;
    folder.AddChild(CBbsNode::ParseLine("//s1;h;23"));
    folder.AddChild(CBbsNode::ParseLine("/f1"));
    folder.AddChild(CBbsNode::ParseLine("//s2;h;23"));
    folder.AddChild(CBbsNode::ParseLine("/f2"));
    folder.AddChildFront(CBbsNode::ParseLine("//s0;h;23"));
    folder.AddChildFront(CBbsNode::ParseLine("/f0"));
    std::string order;
    for (int i = 0; i < folder.ChildCount(); ++i) {
        order += folder.Child(i)->Name() + " ";
        EXPECT_EQ(folder.Child(i)->Parent(), &folder);
    }
    EXPECT_EQ(order, "f0 f1 f2 s0 s1 s2 ");
    EXPECT_EQ(folder.FolderCount(), 3);
    EXPECT_EQ(folder.SiteChildCount(), 3);

    CBbsNode stranger;
    EXPECT_EQ(folder.RemoveChild(&stranger), nullptr);
    EXPECT_EQ(folder.FolderCount(), 3);
    const auto f1 = folder.RemoveChild(folder.Child(1));
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->Name(), "f1");
    EXPECT_EQ(folder.FolderCount(), 2);
    EXPECT_EQ(folder.RemoveLastChild()->Name(), "s2");
    EXPECT_EQ(folder.ChildCount(), 4);
    folder.DeleteChildren();
    EXPECT_EQ(folder.ChildCount(), 0);
    EXPECT_EQ(folder.FolderCount(), 0);
    EXPECT_EQ(folder.RemoveLastChild(), nullptr);
}

TEST(BbsNodeTest, CopyAndFolderPath)
{
    auto root = CBbsNode::ParseLine("/Root");
    CBbsNode* fav = root->AddChild(CBbsNode::ParseLine("/Fav"));
    CBbsNode* site = fav->AddChild(CBbsNode::ParseLine("//Site;h;23a;note"));
    site->SetMayCut(false);
    EXPECT_EQ(site->GetFolderPath(), "/Root/Fav");
    EXPECT_EQ(fav->GetFolderPath(), "/Root");
    EXPECT_EQ(root->GetFolderPath(), "");
    EXPECT_TRUE(root->IsAncestorOrSelf(site));
    EXPECT_FALSE(site->IsAncestorOrSelf(root.get()));

    const CBbsNode copy(*site);
    EXPECT_TRUE(copy.IsSameSite(*site));
    EXPECT_EQ(copy.PortNumber(), 279);
    EXPECT_EQ(copy.Comment(), "note");
    EXPECT_FALSE(copy.MayCut());
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_NE(copy.Serial(), site->Serial());

    const CBbsNode folderCopy(*fav);
    EXPECT_EQ(folderCopy.ChildCount(), 0);
    EXPECT_EQ(folderCopy.FolderCount(), 0);

    // Same site means name, address and port text, letter case counting.
    EXPECT_FALSE(CBbsNode::ParseLine("//site;h;23a")->IsSameSite(*site));
    EXPECT_FALSE(CBbsNode::ParseLine("//Site;h;23")->IsSameSite(*site));
}

TEST(BbsNodeTest, SetAddressSettlesTheWebFlag)
{
    auto site = CBbsNode::ParseLine("//a;host;23");
    site->SetAddress("https://x.example/");
    EXPECT_TRUE(site->IsWeb());
    site->SetAddress("host");
    EXPECT_FALSE(site->IsWeb());
    auto folder = CBbsNode::ParseLine("/Games");
    folder->SetAddress("http://x");
    EXPECT_FALSE(folder->IsWeb());
    site->SetPortText("0023");
    EXPECT_EQ(site->PortNumber(), 23);
}

} // namespace
