#include "terminal/ssh/known_hosts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

std::string Base64(std::string_view bytes)
{
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

bool Unbase64(std::string_view text, std::string& out)
{
    if (text.empty() || text.size() % 4 != 0)
        return false;
    out.assign(3 * (text.size() / 4) + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return false;
    size_t pad = text.size() - text.find_last_not_of('=') - 1;
    if (pad > 2)
        return false;
    out.resize(static_cast<size_t>(n) - pad);
    return true;
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "|1|salt|hash": HMAC-SHA1 of the name keyed with the salt.
bool HashedMatch(std::string_view entry, const std::string& name)
{
    if (entry.substr(0, 3) != "|1|")
        return false;
    size_t bar = entry.find('|', 3);
    if (bar == std::string_view::npos)
        return false;
    std::string salt, hash;
    if (!Unbase64(entry.substr(3, bar - 3), salt) || !Unbase64(entry.substr(bar + 1), hash) || hash.size() != 20)
        return false;
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (!EVP_Q_mac(SshLibContext(), "HMAC", nullptr, "SHA1", nullptr, salt.data(), salt.size(),
                   reinterpret_cast<const unsigned char*>(name.data()), name.size(), mac, sizeof mac, &length))
        return false;
    return length == 20 && CRYPTO_memcmp(mac, hash.data(), 20) == 0;
}

bool HostMatches(std::string_view hosts, const std::string& name)
{
    if (hosts.substr(0, 1) == "|")
        return HashedMatch(hosts, name);
    size_t pos = 0;
    while (pos <= hosts.size()) {
        size_t comma = hosts.find(',', pos);
        if (comma == std::string_view::npos)
            comma = hosts.size();
        if (Lower(hosts.substr(pos, comma - pos)) == name)
            return true;
        pos = comma + 1;
    }
    return false;
}

} // namespace

CKnownHosts::CKnownHosts(std::string path) : m_path(std::move(path)) {}

std::string CKnownHosts::HostPattern(const std::string& host, uint16_t port)
{
    std::string name = Lower(host);
    if (port == 22)
        return name;
    return "[" + name + "]:" + std::to_string(port);
}

std::string CKnownHosts::Fingerprint(std::string_view blob)
{
    auto digest = Sha256(blob.data(), blob.size());
    std::string text = Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    return "SHA256:" + text;
}

CKnownHosts::Status CKnownHosts::Check(const std::string& host, uint16_t port, std::string_view keyType,
                                       std::string_view blob) const
{
    std::ifstream in(m_path);
    if (!in)
        return Status::Unknown;
    std::string name = HostPattern(host, port);
    Status status = Status::Unknown;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto fields = SplitFields(line);
        // Comments, and marker lines for certificate authorities and revocations.
        if (fields.size() < 3 || fields[0].front() == '#' || fields[0].front() == '@')
            continue;
        if (fields[1] != keyType || !HostMatches(fields[0], name))
            continue;
        std::string stored;
        if (!Unbase64(fields[2], stored))
            continue;
        if (stored == blob)
            return Status::Known;
        status = Status::Changed;
    }
    return status;
}

bool CKnownHosts::Add(const std::string& host, uint16_t port, std::string_view keyType, std::string_view blob) const
{
    namespace fs = std::filesystem;
    if (m_path.empty())
        return false;
    std::string existing;
    {
        std::ifstream in(m_path, std::ios::binary);
        if (in) {
            std::ostringstream all;
            all << in.rdbuf();
            existing = all.str();
        }
    }
    if (!existing.empty() && existing.back() != '\n')
        existing += '\n';
    existing += HostPattern(host, port) + " " + std::string(keyType) + " " + Base64(blob) + "\n";

    std::error_code ec;
    fs::path path(m_path);
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    std::string temp = m_path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, existing.data(), existing.size()) == static_cast<ssize_t>(existing.size())
              && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace zelto::ssh
