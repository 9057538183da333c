#include "terminal/term_links.h"

#include <algorithm>
#include <cstring>

#include "terminal/term_rows.h"

namespace {

// Bytes that end a web or FTP address, and those that end an e-mail address.
constexpr char kUrlTerminators[] = " ><\"}{|\\()^][`";
constexpr char kEmailTerminators[] = " <>\"}|\\^[]`~@!#$%&*():+=/";

bool IsIn(const char* set, uint8_t byte)
{
    return byte != 0 && std::strchr(set, byte) != nullptr;
}

bool StartsNoCase(const uint8_t* text, int column, int columns, const char* prefix)
{
    const int length = static_cast<int>(std::strlen(prefix));
    if (column + length - 1 > columns)
        return false;
    for (int i = 0; i < length; ++i) {
        uint8_t byte = text[column + i];
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<uint8_t>(byte - 'A' + 'a');
        if (byte != static_cast<uint8_t>(prefix[i]))
            return false;
    }
    return true;
}

// The last column of an address that runs on from `from` while its bytes
// are below 0xA0 and not terminators.
int RunEnd(const uint8_t* text, int from, int columns, const char* terminators)
{
    int column = from;
    while (column <= columns && text[column] != 0 && text[column] < 0xA0 && !IsIn(terminators, text[column]))
        ++column;
    return column - 1;
}

bool IsAlnum(uint8_t byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// An e-mail address around the at sign in `at`, or length 0.
CTermLinks::Found EmailAt(const uint8_t* text, int at, int columns, const uint8_t* pairs)
{
    CTermLinks::Found found;
    found.kind = kLinkEmail;
    const uint8_t next = at < columns ? text[at + 1] : 0;
    if (at == 1 || next == '@' || next == '.' || text[at - 1] == '.')
        return found;
    int last = RunEnd(text, at + 1, columns, kEmailTerminators);
    int first = at;
    while (first > 1 && !IsIn(kEmailTerminators, text[first - 1]) && text[first - 1] != 0 &&
           pairs[first - 1] != kHalfTrail)
        --first;
    if (first == at || last == at)
        return found;
    std::string local(reinterpret_cast<const char*>(text + first), static_cast<size_t>(at - first));
    std::string domain(reinterpret_cast<const char*>(text + at + 1), static_cast<size_t>(last - at));
    if (local.find("..") != std::string::npos || (local + domain).find('.') == std::string::npos)
        return found;
    // Two full stops in a row end the address before them.
    if (const size_t stops = domain.find(".."); stops != std::string::npos) {
        domain.resize(stops);
        last = at + static_cast<int>(stops);
    }
    const std::string address = local + "@" + domain;
    if (domain.empty() || address.back() == '.')
        return found;
    found.firstColumn = first;
    found.length = last - first + 1;
    found.text = address;
    return found;
}

} // namespace

bool CTermLinks::Add(const LinkRegion& link)
{
    if (m_links.size() >= kCapacity)
        return false;
    m_links.push_back(link);
    return true;
}

bool CTermLinks::AddRegion(CTermRows& rows, const std::string& text, int kind, int first0, int row0, int length,
                           int cellWidth, int cellHeight)
{
    LinkRegion link;
    link.left = first0 * cellWidth;
    link.top = row0 * cellHeight;
    link.right = (first0 + length) * cellWidth;
    link.bottom = (row0 + 1) * cellHeight - 1;
    link.text = text;
    link.kind = kind;
    link.firstColumn = first0 + 1;
    link.row = row0 + 1;
    link.length = length;
    if (!Add(link))
        return false;
    RowDirty& record = rows.Dirty(link.row);
    record.dirty = 1;
    record.firstDirty = std::min(record.firstDirty, link.firstColumn);
    record.lastDirty = std::max(record.lastDirty, link.firstColumn + length - 1);
    rows.InvalidatePainted(link.row, link.firstColumn, link.firstColumn + length - 1);
    return true;
}

std::vector<CTermLinks::Found> CTermLinks::ScanRow(const uint8_t* text, int columns)
{
    std::vector<Found> found;
    std::vector<uint8_t> pairs(static_cast<size_t>(columns) + 2);
    MarkPairs(text, columns, pairs.data());
    for (int column = 1; column <= columns;) {
        const uint8_t byte = text[column];
        if (byte >= 0xA0) {
            column += 2;
            continue;
        }
        Found link;
        if (StartsNoCase(text, column, columns, "http://")) {
            const int last = RunEnd(text, column + 7, columns, kUrlTerminators);
            if (last >= column + 7)
                link = {kLinkWeb, column, last - column + 1, {}};
        } else if (StartsNoCase(text, column, columns, "ftp://") && column + 6 <= columns &&
                   IsAlnum(text[column + 6])) {
            const int last = RunEnd(text, column + 6, columns, kUrlTerminators);
            link = {kLinkFtp, column, last - column + 1, {}};
        } else if (byte == '@') {
            link = EmailAt(text, column, columns, pairs.data());
        }
        if (link.length > 0) {
            if (link.text.empty())
                link.text.assign(reinterpret_cast<const char*>(text + link.firstColumn),
                                 static_cast<size_t>(link.length));
            // An e-mail address found at its at sign may begin before an
            // address found already.
            while (!found.empty() && found.back().firstColumn + found.back().length > link.firstColumn)
                found.pop_back();
            column = link.firstColumn + link.length;
            found.push_back(std::move(link));
            continue;
        }
        ++column;
    }
    return found;
}

void CTermLinks::Detect(CTermRows& rows, int cellWidth, int cellHeight, int& firstColumn, int firstRow, int lastRow)
{
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rows.Rows());
    auto changed = [&](int row) { return row >= firstRow && row <= lastRow && rows.Dirty(row).dirty; };

    std::vector<LinkRegion> kept;
    for (const LinkRegion& link : m_links) {
        if (link.kind == kLinkSpentHotText)
            continue;
        if (link.kind == kLinkHotText) {
            if (link.row < 1 || link.row > rows.Rows())
                continue;
            const TermCell* cells = rows.Cells(link.row);
            const int last = std::min(link.firstColumn + link.length - 1, rows.Columns());
            const int first = std::clamp(link.firstColumn, 1, rows.Columns());
            if ((cells[first].attr & kAttrHotFirst) || (cells[last].attr & kAttrHotLast))
                kept.push_back(link);
            continue;
        }
        if (!changed(link.row)) {
            kept.push_back(link);
            continue;
        }
        // Its cells are drawn again, without the underline.
        RowDirty& record = rows.Dirty(link.row);
        record.firstDirty = std::min(record.firstDirty, link.firstColumn);
        record.lastDirty = std::max(record.lastDirty, link.firstColumn + link.length - 1);
        rows.InvalidatePainted(link.row, link.firstColumn, link.firstColumn + link.length - 1);
    }

    m_links.clear();
    for (int row = firstRow; row <= lastRow; ++row) {
        if (!rows.Dirty(row).dirty)
            continue;
        for (const Found& found : ScanRow(rows.Text(row), rows.Columns())) {
            if (!AddRegion(rows, found.text, found.kind, found.firstColumn - 1, row - 1, found.length, cellWidth,
                           cellHeight))
                break;
            firstColumn = std::min(firstColumn, found.firstColumn);
        }
    }
    for (const LinkRegion& link : kept)
        if (!Add(link))
            break;
}

int CTermLinks::HitTest(int x, int y) const
{
    for (int i = 0; i < Count(); ++i) {
        const LinkRegion& link = m_links[static_cast<size_t>(i)];
        if (link.kind != kLinkSpentHotText && x >= link.left && x < link.right && y >= link.top && y <= link.bottom)
            return i;
    }
    return -1;
}
