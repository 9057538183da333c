#include "hostfolio/bbs_node.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "hostfolio/site_text.h"

namespace {


// Line breaks of a comment as one TAB each, so a site line never spans lines:
// CR LF, and a lone CR or LF too.
std::string CommentForLine(std::string_view comment)
{
    std::string out;
    out.reserve(comment.size());
    for (size_t i = 0; i < comment.size(); ++i) {
        const char c = comment[i];
        if (c == '\r' && i + 1 < comment.size() && comment[i + 1] == '\n')
            ++i;
        out += (c == '\r' || c == '\n') ? '\t' : c;
    }
    return out;
}

// Any other field with a line break in it (a lone CR inside a read line, say)
// gets a blank in its place.
std::string FieldForLine(std::string_view field)
{
    std::string out(field);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

std::string CommentFromLine(std::string_view text)
{
    std::string out = ReplaceAll(text, "\t", "\r\n");
    return ReplaceAll(out, "<newline>", "\r\n");
}

} // namespace

CBbsNode::CBbsNode(const CBbsNode& other)
    : m_name(other.m_name),
      m_address(other.m_address),
      m_port(other.m_port),
      m_comment(other.m_comment),
      m_portNumber(other.m_portNumber),
      m_isSite(other.m_isSite),
      m_isWeb(other.m_isWeb),
      m_mayDrag(other.m_mayDrag),
      m_acceptsDrop(other.m_acceptsDrop),
      m_mayRename(other.m_mayRename),
      m_mayCut(other.m_mayCut),
      m_mayCopy(other.m_mayCopy),
      m_acceptsPaste(other.m_acceptsPaste),
      m_mayDelete(other.m_mayDelete)
{
}

CBbsNode::~CBbsNode() = default;

uint64_t CBbsNode::NextSerial()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::unique_ptr<CBbsNode> CBbsNode::ParseLine(std::string_view line)
{
    auto node = std::make_unique<CBbsNode>();
    node->m_isSite = line.find("//") != std::string_view::npos;
    while (!line.empty() && line.front() == '-')
        line.remove_prefix(1);
    while (!line.empty() && line.front() == '/')
        line.remove_prefix(1);
    // "/" is never a trail byte, so a byte-wise cut cannot split a character.
    while (!line.empty() && line.back() == '/')
        line.remove_suffix(1);
    if (!node->m_isSite) {
        node->m_name = std::string(line);
        return node;
    }
    node->m_name = GetField(line, 0);
    node->SetAddress(GetField(line, 1));
    node->SetPortText(GetField(line, 2));
    node->m_comment = CommentFromLine(GetField(line, 3));
    return node;
}

std::string CBbsNode::FormatLine() const
{
    std::string line = m_isSite ? "//" : "/";
    line += FieldForLine(m_name);
    if (!m_isSite)
        return line;
    line += ';';
    line += FieldForLine(m_address);
    line += ';';
    line += FieldForLine(m_port);
    if (!m_comment.empty()) {
        line += ';';
        line += CommentForLine(m_comment);
    }
    return line;
}

std::string CBbsNode::GetField(std::string_view text, int n)
{
    text = TrimWhite(text);
    // ";" is never a trail byte either.
    for (int i = 0; i < n; ++i) {
        const size_t semi = text.find(';');
        if (semi == std::string_view::npos)
            return {};
        text.remove_prefix(semi + 1);
    }
    return std::string(text.substr(0, text.find(';')));
}

int32_t CBbsNode::PortNumberOf(std::string_view portText)
{
    uint32_t number = 0;
    for (const char c : portText)
        number = number * 10u + static_cast<uint32_t>(static_cast<int>(c) - '0');
    return static_cast<int32_t>(number);
}

bool CBbsNode::IsWebAddressText(std::string_view address)
{
    static constexpr std::array<std::string_view, 5> kSchemes = {"http://", "https://", "ftp://", "gopher://",
                                                                 "file://"};
    return std::any_of(kSchemes.begin(), kSchemes.end(),
                       [&](std::string_view scheme) { return StartsWithNoCase(address, scheme); });
}

void CBbsNode::SetAddress(std::string address)
{
    m_address = std::move(address);
    m_isWeb = m_isSite && IsWebAddressText(m_address);
}

void CBbsNode::SetPortText(std::string port)
{
    m_port = std::move(port);
    m_portNumber = PortNumberOf(m_port);
}

bool CBbsNode::IsSameSite(const CBbsNode& other) const
{
    return m_name == other.m_name && m_address == other.m_address && m_port == other.m_port;
}

CBbsNode* CBbsNode::AddChild(std::unique_ptr<CBbsNode> child)
{
    CBbsNode* raw = child.get();
    raw->m_parent = this;
    if (raw->m_isSite) {
        m_children.push_back(std::move(child));
    } else {
        m_children.insert(m_children.begin() + m_folderCount, std::move(child));
        ++m_folderCount;
    }
    return raw;
}

CBbsNode* CBbsNode::AddChildFront(std::unique_ptr<CBbsNode> child)
{
    CBbsNode* raw = child.get();
    raw->m_parent = this;
    if (raw->m_isSite) {
        m_children.insert(m_children.begin() + m_folderCount, std::move(child));
    } else {
        m_children.insert(m_children.begin(), std::move(child));
        ++m_folderCount;
    }
    return raw;
}

std::unique_ptr<CBbsNode> CBbsNode::RemoveChild(const CBbsNode* child)
{
    const int index = IndexOfChild(child);
    if (index < 0)
        return nullptr;
    std::unique_ptr<CBbsNode> taken = std::move(m_children[static_cast<size_t>(index)]);
    m_children.erase(m_children.begin() + index);
    if (!taken->m_isSite)
        --m_folderCount;
    return taken;
}

std::unique_ptr<CBbsNode> CBbsNode::RemoveLastChild()
{
    if (m_children.empty())
        return nullptr;
    return RemoveChild(m_children.back().get());
}

void CBbsNode::DeleteChildren()
{
    m_children.clear();
    m_folderCount = 0;
}

int CBbsNode::SiteChildCount() const { return ChildCount() - m_folderCount; }

int CBbsNode::IndexOfChild(const CBbsNode* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return static_cast<int>(i);
    }
    return -1;
}

bool CBbsNode::IsAncestorOrSelf(const CBbsNode* node) const
{
    for (; node; node = node->m_parent) {
        if (node == this)
            return true;
    }
    return false;
}

std::string CBbsNode::GetFolderPath() const
{
    std::vector<const CBbsNode*> chain;
    for (const CBbsNode* p = m_parent; p; p = p->m_parent)
        chain.push_back(p);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->m_name;
    }
    return path;
}

void CBbsNode::SetFixed(bool value)
{
    m_mayDelete = value;
    m_mayDrag = value;
    m_mayCut = value;
    m_mayRename = value;
}
