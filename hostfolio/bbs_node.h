#pragma once
// One folder or site of Hostfolio's catalogue, and its one-line text form:
// "/" name for a folder, "//" name ";" address ";" port [";" comment] for a
// site. Texts are CP950 bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The handle of a node's item in the folder tree; its meaning belongs to the
// tree control behind the catalogue.
struct TreeItemTag;
using HTREEITEM = TreeItemTag*;

class CBbsNode {
public:
    CBbsNode() = default;
    // Copies the texts, the flags and the permissions; the copy has no
    // children, no tree item and no parent.
    CBbsNode(const CBbsNode& other);
    CBbsNode& operator=(const CBbsNode&) = delete;
    ~CBbsNode();

    // A folder or site from a site line (or a list file line without its
    // depth prefix).
    static std::unique_ptr<CBbsNode> ParseLine(std::string_view line);
    std::string FormatLine() const;
    // The n-th ";"-separated field of text, after blanks around the whole
    // text are dropped.
    static std::string GetField(std::string_view text, int n);
    // The port number a port text stands for: every character counts as a
    // digit ("23a" gives 279), wrapping instead of overflowing.
    static int32_t PortNumberOf(std::string_view portText);
    static bool IsWebAddressText(std::string_view address);

    bool IsSameSite(const CBbsNode& other) const;

    // Folders stay before sites: a folder goes after the last folder, a site
    // after every child (AddChild) or before every site (AddChildFront).
    // Both set the child's parent.
    CBbsNode* AddChild(std::unique_ptr<CBbsNode> child);
    CBbsNode* AddChildFront(std::unique_ptr<CBbsNode> child);
    // Takes child out without deleting it; null when it is not a child.
    std::unique_ptr<CBbsNode> RemoveChild(const CBbsNode* child);
    std::unique_ptr<CBbsNode> RemoveLastChild();
    void DeleteChildren();

    int SiteChildCount() const;
    int FolderCount() const { return m_folderCount; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    CBbsNode* Child(int index) const { return m_children[static_cast<size_t>(index)].get(); }
    int IndexOfChild(const CBbsNode* child) const;
    // Whether this node is node or one of node's ancestors.
    bool IsAncestorOrSelf(const CBbsNode* node) const;

    // "/" and the name of each ancestor from the root down to the parent.
    std::string GetFolderPath() const;

    // Deletable, draggable, cuttable and renamable at once.
    void SetFixed(bool value);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Address() const { return m_address; }
    // Also settles again whether the address is a web address.
    void SetAddress(std::string address);
    const std::string& PortText() const { return m_port; }
    void SetPortText(std::string port);
    int32_t PortNumber() const { return m_portNumber; }
    const std::string& Comment() const { return m_comment; }
    void SetComment(std::string comment) { m_comment = std::move(comment); }
    bool IsSite() const { return m_isSite; }
    bool IsWeb() const { return m_isWeb; }
    HTREEITEM TreeItem() const { return m_treeItem; }
    void SetTreeItem(HTREEITEM item) { m_treeItem = item; }
    CBbsNode* Parent() const { return m_parent; }
    void SetParent(CBbsNode* parent) { m_parent = parent; }

    bool MayDrag() const { return m_mayDrag; }
    bool AcceptsDrop() const { return m_acceptsDrop; }
    bool MayRename() const { return m_mayRename; }
    bool MayCut() const { return m_mayCut; }
    bool MayCopy() const { return m_mayCopy; }
    bool AcceptsPaste() const { return m_acceptsPaste; }
    bool MayDelete() const { return m_mayDelete; }
    void SetMayDrag(bool v) { m_mayDrag = v; }
    void SetAcceptsDrop(bool v) { m_acceptsDrop = v; }
    void SetMayRename(bool v) { m_mayRename = v; }
    void SetMayCut(bool v) { m_mayCut = v; }
    void SetMayCopy(bool v) { m_mayCopy = v; }
    void SetAcceptsPaste(bool v) { m_acceptsPaste = v; }
    void SetMayDelete(bool v) { m_mayDelete = v; }

    // Set by the Favorites mirror once the folder's shortcut files were read.
    bool FilesLoaded() const { return m_filesLoaded; }
    void SetFilesLoaded(bool v) { m_filesLoaded = v; }
    // The name of the node's file or folder on disk under Favorites (a site's
    // without ".url"), when it came from there; empty otherwise.
    const std::string& DiskName() const { return m_diskName; }
    void SetDiskName(std::string name) { m_diskName = std::move(name); }
    // A number no other node of this run has, for holding on to a node
    // without a pointer that could dangle.
    uint64_t Serial() const { return m_serial; }
    // A site read from an older ".bbs" shortcut, whose file is never rewritten.
    bool FromBbsFile() const { return m_fromBbsFile; }
    void SetFromBbsFile(bool v) { m_fromBbsFile = v; }

private:
    std::string m_name;
    std::string m_address;
    std::string m_port;
    std::string m_comment;
    int32_t m_portNumber = 0;
    bool m_isSite = false;
    bool m_isWeb = false;
    std::vector<std::unique_ptr<CBbsNode>> m_children;
    HTREEITEM m_treeItem = nullptr;
    CBbsNode* m_parent = nullptr;
    bool m_mayDrag = true;
    bool m_acceptsDrop = true;
    bool m_mayRename = true;
    bool m_mayCut = true;
    bool m_mayCopy = true;
    bool m_acceptsPaste = true;
    bool m_mayDelete = true;
    int m_folderCount = 0;
    bool m_filesLoaded = false;
    bool m_fromBbsFile = false;
    std::string m_diskName;
    uint64_t m_serial = NextSerial();

    static uint64_t NextSerial();
};
