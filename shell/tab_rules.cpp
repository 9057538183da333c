#include "shell/tab_rules.h"

#include <cstdlib>

bool ReuseTabForWeb(bool newTab, const CurrentTab& current)
{
    if (current.kind != PageKind::Web)
        return false;
    return !newTab || current.webAddress.find("about:blank") != std::string::npos;
}

bool ReuseTabForTerminal(bool newTab, const CurrentTab& current)
{
    return !newTab && current.kind == PageKind::Terminal && current.termState == kTermIdle;
}

bool OpensOutside(const std::string& address, bool external, bool embeddedBrowser)
{
    return address.compare(0, 3, "ftp") == 0 || external || !embeddedBrowser;
}

int TabAfterClose(int count, int closing, int previousInOrder)
{
    if (count == 2)
        return closing == 0 ? 1 : 0;
    if (previousInOrder >= 0 && previousInOrder < count && previousInOrder != closing)
        return previousInOrder;
    return closing == 0 ? 1 : 0;
}

bool CommandLineFitsHandOff(const std::string& commandLine)
{
    return !commandLine.empty() && commandLine.size() <= kMaxHandOffLength;
}

bool ShowRunningWindowMaximized(int left, int top)
{
    return left < 0 && top < 0;
}

namespace {

unsigned NumberAt(const std::string& text, size_t& pos)
{
    const char* begin = text.c_str() + pos;
    char* end = nullptr;
    const unsigned long value = std::strtoul(begin, &end, 10);
    pos += size_t(end - begin);
    if (pos < text.size() && text[pos] == '.')
        ++pos;
    return unsigned(value);
}

int ClassForVersion(const std::string& version)
{
    size_t pos = 0;
    const unsigned major = NumberAt(version, pos);
    const unsigned minor = NumberAt(version, pos);
    const unsigned build = NumberAt(version, pos);
    if (major < 4 || (major == 4 && minor <= 70))
        return 0;
    if (minor > 72 || major > 4)
        return 12;
    if (minor == 72 && build > 2105)
        return 11;
    if (build < 544)
        return 0;
    if (build < 1008)
        return 8;
    if (build < 1712)
        return 9;
    return 10;
}

int ClassForBuild(unsigned build)
{
    if (build < 520)
        return 0;
    if (build < 1155)
        return 2;
    if (build < 1158)
        return 4;
    if (build < 1215)
        return 5;
    if (build < 1300)
        return 6;
    return 7;
}

} // namespace

int BrowserVersionClass(const BrowserVersionValues& values)
{
    if (values.version)
        return ClassForVersion(*values.version);
    if (values.build)
        return ClassForBuild(*values.build);
    if (values.iver) {
        switch (*values.iver) {
        case 100: return 1;
        case 102: return 2;
        case 101: return 3;
        default: return 0;
        }
    }
    return 0;
}

bool EmbeddedBrowserForClass(int versionClass)
{
    return versionClass == 0 || versionClass >= 10;
}
