#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostfolio/bbs_catalog.h"
#include "platform/big5.h"
#include "tests/hostfolio/catalog_home.h"
#include "tests/support/scripted_message_box.h"

namespace {

using platform::Utf8ToBig5;
using zelto::test::CatalogHome;
using zelto::test::FakeCatalogControls;

const std::string kRoot = std::string("/") + Utf8ToBig5("BBS列表");

// The user's own part of the tree, one node per line, indented by depth.
void Outline(const CBbsNode& folder, int depth, std::string& out)
{
    for (int i = 0; i < folder.ChildCount(); ++i) {
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + folder.Child(i)->Name() + "\n";
        Outline(*folder.Child(i), depth + 1, out);
    }
}

struct Editing {
    CBbsCatalog& catalog;
    FakeCatalogControls& controls;

    HTREEITEM Item(const std::string& path) const { return controls.FindItem(kRoot + path); }
    CBbsNode* Node(const std::string& path) const { return controls.TreeItemNode(Item(path)); }
    void Show(const std::string& path) const { controls.TreeSelect(Item(path)); }
    void Rows(const std::vector<std::string>& names) const
    {
        std::vector<int> rows;
        for (const std::string& name : names)
            rows.push_back(controls.FindRow(name));
        controls.SelectRows(rows, rows.empty() ? -1 : rows.back());
    }
    std::string UserTree() const
    {
        std::string out;
        for (int i = 4; i < catalog.Root().ChildCount(); ++i) {
            out += catalog.Root().Child(i)->Name() + "\n";
            Outline(*catalog.Root().Child(i), 1, out);
        }
        return out;
    }
};

const std::string kList = "/A\r\r\n-/A1\r\r\n--//deep;h;1\r\r\n-//a site;h;2\r\r\n/B\r\r\n//top;h;3\r\r\n";
const std::string kSame = Utf8ToBig5("錯誤：來源與目的地相同");
const std::string kAbove = Utf8ToBig5("錯誤：來源在目的地的上層");

TEST(CatalogEditingTest, EditingTable)
{
    const struct {
        const char* name;
        std::function<void(Editing&)> act;
        std::string tree;
        std::vector<std::string> messages;
    } cases[] = {
        {"a cut folder pasted into itself",
         [](Editing& e) {
             e.catalog.CutTreeItem(e.Item("/A"));
             e.catalog.PasteIntoTreeItem(e.Item("/A"));
         },
         "A\n  A1\n    deep\n  a site\nB\ntop\n", {kSame}},
        {"a cut folder pasted into its own sub-folder",
         [](Editing& e) {
             e.catalog.CutTreeItem(e.Item("/A"));
             e.catalog.PasteIntoTreeItem(e.Item("/A/A1"));
         },
         "A\n  A1\n    deep\n  a site\nB\ntop\n", {kAbove}},
        {"a cut folder pasted into a list row below it",
         [](Editing& e) {
             e.Show("/A");
             e.catalog.CutTreeItem(e.Item("/A"));
             e.catalog.PasteIntoList(e.controls.FindRow("A1"));
         },
         "A\n  A1\n    deep\n  a site\nB\ntop\n", {kAbove}},
        {"a folder moved with everything in it",
         [](Editing& e) {
             e.catalog.CutTreeItem(e.Item("/A"));
             e.catalog.PasteIntoTreeItem(e.Item("/B"));
         },
         "B\n  A\n    A1\n      deep\n    a site\ntop\n", {}},
        {"cut, delete the cut folder, paste: nothing at all",
         [](Editing& e) {
             e.catalog.CutTreeItem(e.Item("/A/A1"));
             e.Show("/A/A1");
             e.controls.m_treeFocus = true;
             e.catalog.DeleteSelected();
             e.catalog.DeleteSelected();  // now on A: deleted too, harmlessly
             e.catalog.PasteIntoTreeItem(e.Item("/B"));
         },
         "B\ntop\n", {}},
        {"rows with a fixed folder: only the deletable ones go",
         [](Editing& e) {
             e.Show("");
             e.Rows({Utf8ToBig5("我的最愛"), "B", "top"});
             e.catalog.DeleteSelected();
         },
         "A\n  A1\n    deep\n  a site\n", {}},
        {"a copy from the built-in folder pastes once",
         [](Editing& e) {
             e.catalog.CopyTreeSelection(e.Item("/A"));
             e.catalog.PasteIntoTreeItem(e.Item("/B"));
             e.catalog.PasteIntoTreeItem(e.Item("/B"));
         },
         "A\n  A1\n    deep\n  a site\nB\n  A\n    A1\n      deep\n    a site\ntop\n", {}},
        {"a site dropped on its own folder stays",
         [](Editing& e) {
             e.Show("");
             e.catalog.MoveToFolder(e.catalog.Root().Child(6), &e.catalog.Root());
         },
         "A\n  A1\n    deep\n  a site\nB\ntop\n", {}},
        {"a folder pasted into its own parent keeps its place among the folders",
         [](Editing& e) {
             e.catalog.CutTreeItem(e.Item("/A"));
             e.catalog.PasteIntoTreeItem(e.Item(""));
         },
         "B\nA\n  A1\n    deep\n  a site\ntop\n", {}},
        {"rows dragged onto a folder row, a fixed one left behind",
         [](Editing& e) {
             e.Show("");
             e.Rows({Utf8ToBig5("最近連線列表"), "top"});
             e.catalog.MoveListItem(e.controls.FindRow(Utf8ToBig5("最近連線列表")), e.controls.FindRow("B"));
             e.catalog.MoveListItem(e.controls.FindRow("top"), e.controls.FindRow("B"));
         },
         "A\n  A1\n    deep\n  a site\nB\n  top\n", {}},
        {"a tree drag onto its own sub-folder",
         [](Editing& e) { e.catalog.DropTreeItemOnItem(e.Item("/A"), e.Item("/A/A1")); },
         "A\n  A1\n    deep\n  a site\nB\ntop\n", {kAbove}},
        {"a fixed folder never moves",
         [](Editing& e) {
             e.catalog.CutTreeItem(e.catalog.RecentFolder().TreeItem());
             e.catalog.PasteIntoTreeItem(e.Item("/B"));
             e.catalog.DropTreeItemOnItem(e.catalog.RecentFolder().TreeItem(), e.Item("/B"));
         },
         "A\n  A1\n    deep\n  a site\nB\ntop\n", {}},
        {"renames: empty keeps the name, a folder refuses \"/\", a site \";\"",
         [](Editing& e) {
             e.Show("/A");
             e.catalog.RenameInTree("");
             e.catalog.RenameInTree("x/y");
             e.Rows({"a site"});
             e.catalog.RenameInList("x;y");
             e.Rows({"a site"});
             e.catalog.RenameInList("site two");
         },
         "A\n  A1\n    deep\n  site two\nB\ntop\n",
         {Utf8ToBig5("名稱不能使用：") + "x/y", Utf8ToBig5("名稱不能使用：") + "x;y"}},
        {"new folders in the tree and from a list row",
         [](Editing& e) {
             e.Show("/B");
             e.catalog.NewFolderInTree();
             EXPECT_EQ(e.controls.m_editedItem, e.Item("/B/New Group"));
             e.Show("");
             e.Rows({"A"});
             e.catalog.NewFolderInList();
             EXPECT_EQ(e.controls.SelectedPath(), kRoot + "/A");
             EXPECT_EQ(e.controls.m_editedRow, e.controls.FindRow("New Group"));
         },
         "A\n  A1\n    deep\n  New Group\n  a site\nB\n  New Group\ntop\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogHome home;
        home.WriteInstallFile("ZEBbsList.txt", kList);
        zelto::test::ScriptedMessageBox box;
        for (size_t i = 0; i < c.messages.size(); ++i)
            box.Answer(platform::MessageBoxResult::Ok);
        Editing e{home.Start(), home.Controls()};
        c.act(e);
        EXPECT_EQ(e.UserTree(), c.tree);
        std::vector<std::string> asked;
        for (const auto& m : box.Asked())
            asked.push_back(m.text);
        EXPECT_EQ(asked, c.messages);
        // The tree items always mirror the folders.
        for (int i = 0; i < e.catalog.Root().FolderCount(); ++i) {
            const CBbsNode* folder = e.catalog.Root().Child(i);
            EXPECT_EQ(e.controls.TreeItemNode(folder->TreeItem()), folder);
        }
    }
}

TEST(CatalogEditingTest, DeletedFolderLeavesTheHistory)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kList);
    Editing e{home.Start(), home.Controls()};
    e.Show("/A");
    e.Show("/B");
    e.Show("/A/A1");
    e.controls.m_treeFocus = true;
    e.catalog.DeleteSelected();
    EXPECT_EQ(e.controls.SelectedPath(), kRoot + "/A");
    while (e.catalog.CanGoBack()) {
        e.catalog.GoBack();
        EXPECT_NE(e.controls.SelectedPath(), kRoot + "/A/A1");
    }
    for (const CBbsNode* entry : e.catalog.History())
        EXPECT_NE(entry->Name(), "A1");
}

TEST(CatalogEditingTest, PropertiesAndPermissions)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kList);
    Editing e{home.Start(), home.Controls()};
    e.Show("");
    e.Rows({"top"});
    e.controls.m_sitePropertiesAnswer = SiteFields{"top", "https://www.example.org/", "", "a\r\nb"};
    e.catalog.EditSiteProperties();
    EXPECT_EQ(e.controls.m_sitePropertiesShown.address, "h");
    const CBbsNode* top = e.catalog.Root().Child(e.catalog.Root().ChildCount() - 1);
    EXPECT_TRUE(top->IsWeb());
    EXPECT_EQ(top->Comment(), "a\r\nb");
    EXPECT_EQ(e.controls.m_rows.back().columns[3], "a..");

    // Tree focus: the selected folder decides; list focus: the rows.
    e.controls.m_treeFocus = true;
    e.Show("");
    EXPECT_FALSE(e.catalog.CanCut() || e.catalog.CanCopy() || e.catalog.CanDelete());
    e.Show("/A");
    EXPECT_TRUE(e.catalog.CanCut() && e.catalog.CanCopy() && e.catalog.CanDelete());
    e.controls.m_treeFocus = false;
    e.Show("");
    e.Rows({});
    EXPECT_FALSE(e.catalog.CanDelete());
    e.Rows({Utf8ToBig5("我的最愛")});
    EXPECT_FALSE(e.catalog.CanDelete());
    e.Rows({Utf8ToBig5("我的最愛"), "B"});
    EXPECT_TRUE(e.catalog.CanDelete());
    EXPECT_FALSE(e.catalog.CanPaste());
    e.catalog.CutListSelection();
    EXPECT_TRUE(e.catalog.CanPaste());
    EXPECT_TRUE(e.controls.m_rows[static_cast<size_t>(e.controls.FindRow("B"))].cut);
    EXPECT_FALSE(e.controls.m_rows[0].cut);
    e.catalog.ClearClipboard();
    EXPECT_FALSE(e.catalog.CanPaste());
}

} // namespace
