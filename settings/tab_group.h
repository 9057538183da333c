#pragma once
// A named group of addresses, as the Tab Manager saves it into a folder of
// shortcuts or exports it as an HTML page; and the entries' list of the group
// save dialog, which the user may thin out before saving.
#include <string>
#include <vector>

struct TabGroupEntry {
    int kind = 0;          // 0 a BBS address, 1 a web page
    std::string title;     // CP950
    std::string address;
};

class CTabGroup {
public:
    void AddBbsEntry(std::string title, std::string address) { m_entries.push_back({0, std::move(title), std::move(address)}); }
    void AddWebEntry(std::string title, std::string address) { m_entries.push_back({1, std::move(title), std::move(address)}); }
    void SetFolderName(std::string name) { m_strFolderName = std::move(name); }
    const std::string& GetFolderName() const { return m_strFolderName; }

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Empty (or -1) for an index out of range.
    std::string GetTitle(int n) const;
    std::string GetAddress(int n) const;
    int GetKind(int n) const;
    const std::vector<TabGroupEntry>& Entries() const { return m_entries; }

    // Drops entry n; nothing for an index out of range.
    void Remove(int n);

private:
    std::vector<TabGroupEntry> m_entries;
    std::string m_strFolderName;
};

// The group page: the folder's name and a table of its entries with links,
// lines ending in CR LF. Texts are HTML-escaped; only http, https, ftp,
// telnet, bbs and ssh addresses become links. A BBS address is lower-cased
// and its "bbs" scheme becomes "telnet".
std::string GroupPageHtml(const CTabGroup& group, const std::string& pagePath);
