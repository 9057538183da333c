#include "terminal/symbol_palette_file.h"

#include <cstdint>

#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "platform/folders.h"

namespace {

constexpr uint8_t kLastNonSymbolByte = 0xA0;

bool IsSymbolLead(char c) { return static_cast<uint8_t>(c) > kLastNonSymbolByte; }

struct BuiltinRow {
    const char* name;
    const char* symbols;
};

// Rows 0 and 1 are box-drawing codes with no common Unicode spelling, so
// they stand as Big5 bytes; the others are converted from their text.
constexpr BuiltinRow kBuiltinRows[] = {
    {"單線框 & 圓框",
     "\xA2\x75\xA2\x77\xA2\x71\xA2\x72\xA2\x73\xA2\x74\xA2\x7A\xA2\x7B\xA2\xA5\xA2\xA4"
     "\xA2\xA6\xA2\xA7\xA2\x78\xA2\x79\xA2\x7C\xA2\x7D\xF9\xFA\xF9\xFB\xF9\xFC\xF9\xFD"},
    {"雙線框",
     "\xF9\xDD\xF9\xDE\xF9\xDF\xF9\xE0\xF9\xF9\xF9\xE1\xF9\xE2\xF9\xEF\xF9\xF0\xF9\xF1"
     "\xF9\xE6\xF9\xE7\xF9\xE8\xF9\xF8\xF9\xE3\xF9\xE4\xF9\xE5\xF9\xF2\xF9\xF3\xF9\xF4"
     "\xF9\xF5\xF9\xF6\xF9\xF7\xF9\xE9\xF9\xEA\xF9\xEB\xF9\xEC\xF9\xED\xF9\xEE"},
    {"填色", "＿ˍ▁▂▃▄▅▆▇█▏▎▍▌▋▊▉◢◣◥◤"},
    {"線段", "﹣﹦≡｜∣∥–︱—︳╴¯￣﹉﹊﹍﹎﹋﹌﹏︴∕﹨╱╲／＼"},
    {"箭頭", "↑↓←→↖↗↙↘㊣◎○●⊕⊙○●△▲☆★◇◆□■▽▼"},
    {"特殊符號", "§￥〒￠￡※♀♂"},
    {"數學符號", "╳＋﹢－×÷＝≠≒∞ˇ±√⊥∠∟⊿㏒㏑∫∮"},
    {"標點符號", "，、。．？﹖！﹗～＄﹩％﹪＠﹫＆﹠＃﹟＊﹡∵∴‧；：︰…‥﹐﹑﹒˙·﹔﹕‘’“”〝〞‵′〃"},
    {"希臘字母", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψω"},
    {"左右括", "〔〕【】《》（）｛｝﹙﹚『』﹛﹜﹝﹞＜＞≦≧﹤﹥「」﹁﹂"},
    {"上下括", "︵︶︷︸︹︺︻︼︽︾〈〉︿﹀∩∪﹃﹄"},
    {"數字", "ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ０１２３４５６７８９"},
    {"英文字母", "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"},
    {"注音符號", "ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩ˙ˊˇˋ"},
};
constexpr size_t kBig5Rows = 2;

std::vector<SymbolCategory> MakeBuiltin()
{
    std::vector<SymbolCategory> categories;
    for (size_t i = 0; i < std::size(kBuiltinRows); ++i) {
        const BuiltinRow& row = kBuiltinRows[i];
        categories.push_back({platform::Utf8ToBig5(row.name),
                              i < kBig5Rows ? std::string(row.symbols) : platform::Utf8ToBig5(row.symbols)});
    }
    return categories;
}

} // namespace

CSymbolPaletteFile::Status CSymbolPaletteFile::Parse(std::string_view bytes, std::vector<SymbolCategory>* categories)
{
    std::vector<std::string> names;
    std::vector<std::string> symbolLines;
    const size_t size = bytes.size();
    size_t i = 0;
    auto fail = [categories](Status status) {
        categories->clear();
        return status;
    };
    while (i < size) {
        const char c = bytes[i++];
        if (c == '[') {
            // Whole characters: a trail byte 0x5D is no "]".
            std::string name;
            bool closed = false;
            while (i < size) {
                const char b = bytes[i];
                if (b == ']') {
                    ++i;
                    closed = true;
                    break;
                }
                const size_t step = platform::IsBig5LeadByte(static_cast<uint8_t>(b)) && i + 1 < size ? 2 : 1;
                name.append(bytes.substr(i, step));
                i += step;
            }
            if (!closed)
                return fail(Status::NotFullWidth);
            names.push_back(std::move(name));
        } else if (c == '"') {
            std::string symbols;
            while (i < size && IsSymbolLead(bytes[i])) {
                if (i + 1 >= size)
                    return fail(Status::NotFullWidth);
                symbols.append(bytes.substr(i, 2));
                i += 2;
            }
            if (i >= size || bytes[i] != '"')
                return fail(Status::NotFullWidth);
            ++i;
            symbolLines.push_back(std::move(symbols));
        } else if (c != '\r' && c != '\n' && c != '\t') {
            return fail(Status::IllegalByte);
        }
    }
    // Names and symbol lines pair up in order; an unpaired one is dropped.
    categories->clear();
    for (size_t n = 0; n < names.size() && n < symbolLines.size(); ++n)
        categories->push_back({std::move(names[n]), std::move(symbolLines[n])});
    return Status::Ok;
}

std::string CSymbolPaletteFile::Write(const std::vector<SymbolCategory>& categories)
{
    std::string out;
    for (const SymbolCategory& category : categories) {
        out += '[' + category.name + "]\n";
        out += '"' + category.symbols + "\"\n";
    }
    return out;
}

const std::vector<SymbolCategory>& CSymbolPaletteFile::Builtin()
{
    static const std::vector<SymbolCategory> builtin = MakeBuiltin();
    return builtin;
}

CSymbolPaletteFile::Status CSymbolPaletteFile::Load(const std::string& path, std::vector<SymbolCategory>* categories)
{
    std::string bytes;
    if (path.empty() || platform::ReadWholeFile(path, &bytes) != platform::FileRead::Ok) {
        categories->clear();
        return Status::Missing;
    }
    return Parse(bytes, categories);
}

bool CSymbolPaletteFile::Save(const std::string& path, const std::vector<SymbolCategory>& categories,
                              std::string* error)
{
    if (path.empty()) {
        if (error)
            *error = "no folder can be written";
        return false;
    }
    return platform::WriteFileAtomically(path, Write(categories), 0644, error);
}

std::string CSymbolPaletteFile::ReadPath()
{
    return platform::InstallFileForRead(kFileName);
}

std::string CSymbolPaletteFile::WritePath()
{
    return platform::InstallFileForWrite(kFileName);
}

std::string CSymbolPaletteFile::StatusText(Status status, const std::string& path)
{
    switch (status) {
    case Status::Ok: return {};
    case Status::Missing: return "無法開啟符號定義檔" + path + "\nZelto自行採用內定符號表。";
    case Status::IllegalByte: return "符號表讀取不合法字碼！\n請更正符號表定義檔案。\nZelto自行採用內定符號表。";
    case Status::NotFullWidth: return "符號表讀取到非全型碼！\n請更正符號表定義檔案。\nZelto自行採用內定符號表。";
    }
    return {};
}

bool CSymbolPaletteFile::IsValidSymbols(std::string_view symbols)
{
    if (symbols.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < symbols.size(); i += 2)
        if (!IsSymbolLead(symbols[i]))
            return false;
    return true;
}

bool CSymbolPaletteFile::IsValidName(std::string_view name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size();) {
        const char c = name[i];
        if (c == ']' || c == '\r' || c == '\n')
            return false;
        if (platform::IsBig5LeadByte(static_cast<uint8_t>(c))) {
            // A lone lead byte at the end would take the closing "]" with it.
            if (i + 1 >= name.size())
                return false;
            i += 2;
        } else {
            ++i;
        }
    }
    return true;
}
