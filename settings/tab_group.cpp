#include "settings/tab_group.h"

#include "platform/big5.h"

std::string CTabGroup::GetTitle(int n) const
{
    return n >= 0 && n < GetCount() ? m_entries[static_cast<size_t>(n)].title : std::string();
}

std::string CTabGroup::GetAddress(int n) const
{
    return n >= 0 && n < GetCount() ? m_entries[static_cast<size_t>(n)].address : std::string();
}

int CTabGroup::GetKind(int n) const
{
    return n >= 0 && n < GetCount() ? m_entries[static_cast<size_t>(n)].kind : -1;
}

void CTabGroup::Remove(int n)
{
    if (n >= 0 && n < GetCount())
        m_entries.erase(m_entries.begin() + n);
}

namespace {

std::string Escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

bool IsLinkable(std::string_view address)
{
    for (const char* scheme : {"http://", "https://", "ftp://", "telnet://", "bbs://", "ssh://"}) {
        if (platform::Big5ToLower(address).rfind(scheme, 0) == 0)
            return true;
    }
    return false;
}

std::string PageAddress(const TabGroupEntry& entry)
{
    if (entry.kind == 1)
        return entry.address;
    std::string address = platform::Big5ToLower(entry.address);
    if (address.rfind("bbs", 0) == 0)
        address.replace(0, 3, "telnet");
    return address;
}

} // namespace

std::string GroupPageHtml(const CTabGroup& group, const std::string& pagePath)
{
    const std::string name = Escape(group.GetFolderName());
    std::string html;
    html += "\t\t\t\t\t\t\t<HTML>\n\t\t\t\t\t\t\t<HEAD>\n\t\t\t\t\t\t\t<TITLE>" + name + "</TITLE>\n";
    html += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=big5\">\n";
    html += "<STYLE TYPE=\"text/css\">\n.THEADFONT { font-family: Arial; font-size: 10pt; color: #FFFFCC; }\n</STYLE>\n";
    html += "<SCRIPT LANGUAGE=\"JavaScript\">\nfunction Expand() {\n"
            "  var child = document.getElementById(window.event.srcElement.id + \"Child\");\n"
            "  if (child) child.style.display = child.style.display == \"none\" ? \"\" : \"none\";\n}\n</SCRIPT>\n";
    html += "</HEAD>\n<BODY onClick=\"Expand()\">\n";
    html += "<TABLE BORDER=\"0\" CELLPADDING=\"1\" CELLSPACING=\"0\" BGCOLOR=\"#000000\" WIDTH=\"100%\"><TR><TD>\n";
    html += "<TABLE BORDER=\"0\" CELLPADDING=\"3\" CELLSPACING=\"1\" BGCOLOR=\"#FFFFFF\" WIDTH=\"100%\">\n";
    html += "<TR BGCOLOR=\"#5A618C\"><TD COLSPAN=\"3\"><FONT COLOR=\"#FFFFFF\" SIZE=\"5\"><B ID=\"CD\" TITLE=\"Click\">" + name
        + "</B></FONT>\n<DIV ID=\"CDChild\" STYLE=\"display: none\" CLASS=\"THEADFONT\">" + Escape(pagePath)
        + "</DIV></TD></TR>\n";
    html += platform::Utf8ToBig5("<TR BGCOLOR=\"#5A618C\" CLASS=\"THEADFONT\"><TD>項目</TD><TD>標題</TD><TD>網址</TD></TR>\n");
    const auto& entries = group.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string address = PageAddress(entries[i]);
        html += "    <TR onMouseOver=\"bgColor='#F0F0F0'\" onMouseOut=\"bgColor='#FFFFFF'\"><TD>" + std::to_string(i + 1)
            + "</TD><TD>" + Escape(entries[i].title) + "</TD>\n";
        if (IsLinkable(address))
            html += "    <TD><A HREF=\"" + Escape(address) + "\" TARGET=_BLANK>" + Escape(address) + "</A></TD>\n";
        else
            html += "    <TD>" + Escape(address) + "</TD>\n";
        html += "    <TR HEIGHT=\"0\" BGCOLOR=\"#D0D0D0\" ><TD COLSPAN=\"3\"></TD></TR>\n";
    }
    html += "</TABLE>\n</TD></TR></TABLE>\n</BODY>\n</HTML>\n";
    std::string out;
    out.reserve(html.size() + html.size() / 16);
    for (const char c : html) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
