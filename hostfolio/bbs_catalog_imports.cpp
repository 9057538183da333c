// Imports of the site lists of two other terminal programs into new folders.
#include "hostfolio/bbs_catalog.h"

#include "hostfolio/site_imports.h"
#include "platform/big5.h"

int CBbsCatalog::ImportList(const std::string& path, ImportSource source)
{
    const std::vector<std::string> lines = ImportedSiteLines(path, source);
    if (lines.empty())
        return 0;
    CBbsNode* folder = m_root->AddChild(CBbsNode::ParseLine(
        platform::Utf8ToBig5(source == ImportSource::NetTerm ? "/Netterm的BBS列表" : "/Multiterm的BBS列表")));
    for (const std::string& line : lines)
        folder->AddChild(CBbsNode::ParseLine(line));
    if (m_controls) {
        const std::string treePath = m_currentTreePath;
        m_controls->TreeSelect(nullptr);
        m_controls->TreeDeleteAll();
        m_currentTreePath = treePath;
        FillTree();
    }
    return static_cast<int>(lines.size());
}

int CBbsCatalog::ImportNetTermList(const std::string& path) { return ImportList(path, ImportSource::NetTerm); }

int CBbsCatalog::ImportMultiTermList(const std::string& path) { return ImportList(path, ImportSource::MultiTerm); }
