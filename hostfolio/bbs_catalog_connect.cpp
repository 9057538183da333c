// Connecting a site: the main program is started with its address, and the
// site goes to the front of the recent folder.
#include "hostfolio/bbs_catalog.h"

#include <array>

#include "hostfolio/registry_values.h"
#include "hostfolio/site_text.h"
#include "platform/big5.h"
#include "platform/process.h"

namespace {

// Addresses that already name their scheme go over unchanged.
bool HasTerminalScheme(std::string_view address)
{
    static constexpr std::array<std::string_view, 3> kSchemes = {"bbs://", "ssh://", "telnet://"};
    for (std::string_view scheme : kSchemes) {
        if (StartsWithNoCase(address, scheme))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> CBbsCatalog::ConnectCommand(const CBbsNode& site) const
{
    std::string address;
    if (site.IsWeb() || HasTerminalScheme(site.Address()))
        address = site.Address();
    else
        address = "telnet://" + site.Address() + ":" + site.PortText();
    // An argument that reads as an option is never handed over.
    if (address.empty() || address.front() == '-')
        return {};
    return {m_installFolder + "zelto", platform::Big5ToUtf8(address)};
}

void CBbsCatalog::ConnectSite(CBbsNode* node)
{
    if (!node)
        node = AnchorNode();
    if (!node || !node->IsSite())
        return;
    const std::vector<std::string> command = ConnectCommand(*node);
    if (!command.empty())
        platform::StartProcess(command, platform::ProcessWait::No, m_installFolder);
    // A copy first: the node may be one of the recent sites that are replaced.
    const CBbsNode site(*node);
    AddRecentSite(site);
    FillList();
    if (m_closeAfterConnect && m_controls)
        m_controls->PostCloseMainWindow();
}

void CBbsCatalog::AddRecentSite(const CBbsNode& site)
{
    auto copy = std::make_unique<CBbsNode>(site);
    for (int i = m_recent->ChildCount() - 1; i >= 0; --i) {
        CBbsNode* old = m_recent->Child(i);
        if (old->IsSite() && old->IsSameSite(*copy)) {
            ForgetSubtree(*old);
            m_recent->RemoveChild(old);
        }
    }
    m_recent->AddChildFront(std::move(copy));
    TrimRecentFolder();
}

void CBbsCatalog::TrimRecentFolder()
{
    bool removed = false;
    while (m_recent->ChildCount() > m_recentSiteNum) {
        CBbsNode* last = m_recent->Child(m_recent->ChildCount() - 1);
        ForgetSubtree(*last);
        if (last->TreeItem() && m_controls)
            m_controls->TreeDeleteItem(last->TreeItem());
        m_recent->RemoveLastChild();
        removed = true;
    }
    if (removed && m_controls)
        FillList();
}

bool CBbsCatalog::IsWebAddress(std::string_view text)
{
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "ftp://") ||
           StartsWithNoCase(text, "gopher://") || StartsWithNoCase(text, "file://");
}

void CBbsCatalog::QuickConnect()
{
    QuickConnectFields fields;
    if (!m_controls || !m_controls->RunQuickConnectDialog(*m_recent, &fields))
        return;
    const std::string line = "//" + fields.name + ";" + fields.address + ";" +
                             (IsWebAddress(fields.address) ? std::string(";") : fields.port);
    const std::unique_ptr<CBbsNode> site = CBbsNode::ParseLine(line);
    ConnectSite(site.get());
}

void CBbsCatalog::ImportLegacyHistory()
{
    constexpr char kHistoryKey[] = "Software\\Zelto\\history";
    if (!RegistryKeyExists(platform::HKEY_LOCAL_MACHINE, kHistoryKey))
        return;
    const std::string quickName = platform::Utf8ToBig5("快速連線");
    for (int n = 0; n <= 1023; ++n) {
        const auto value =
            ReadRegistryString(platform::HKEY_LOCAL_MACHINE, kHistoryKey, std::string("addr") + std::to_string(n));
        if (!value)
            break;
        if (value->compare(0, 3, "bbs") != 0)
            continue;
        std::string rest(TrimLeadingWhite(std::string_view(*value).substr(std::min<size_t>(6, value->size()))));
        if (rest.find(':') != std::string::npos)
            rest = ReplaceAll(rest, ":", ";");
        else
            rest += ";23";
        const std::unique_ptr<CBbsNode> site = CBbsNode::ParseLine("//" + quickName + ";" + rest);
        AddRecentSite(*site);
    }
}
