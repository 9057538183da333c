// The ini lists of the other terminal programs, from a file of any bytes:
// every line taken is a site line, at most one per section.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "hostfolio/bbs_node.h"
#include "hostfolio/site_imports.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* tmp = std::getenv("TMPDIR");
    static const std::string path =
        std::string(tmp ? tmp : "/tmp") + "/imported_list_fuzz_" + std::to_string(::getpid()) + ".ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const size_t sections = platform::GetPrivateProfileSectionNames(path).size();
    for (const ImportSource source : {ImportSource::NetTerm, ImportSource::MultiTerm}) {
        const auto lines = ImportedSiteLines(path, source);
        if (lines.size() > sections)
            std::abort();
        for (const std::string& line : lines) {
            const auto site = CBbsNode::ParseLine(line);
            if (!site->IsSite() || line.find('\n') != std::string::npos)
                std::abort();
        }
    }
    return 0;
}
