#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zelto::ssh {

// The host keys the user has accepted, kept in a file of the OpenSSH
// known_hosts form ("host[,host...] type base64", hashed "|1|salt|hash"
// names, "[host]:port" for ports other than 22).
class CKnownHosts {
public:
    enum class Status { Known, Unknown, Changed };

    explicit CKnownHosts(std::string path);

    // Only entries of the same key type count, as a host may hold one key per type.
    Status Check(const std::string& host, uint16_t port, std::string_view keyType, std::string_view blob) const;
    // Appends the key; false when the file could not be written.
    bool Add(const std::string& host, uint16_t port, std::string_view keyType, std::string_view blob) const;

    static std::string HostPattern(const std::string& host, uint16_t port);
    // "SHA256:" and the unpadded base64 of the key's SHA-256.
    static std::string Fingerprint(std::string_view blob);

private:
    std::string m_path;
};

} // namespace zelto::ssh
