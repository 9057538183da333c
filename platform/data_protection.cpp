#include "platform/data_protection.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// "ZPD", a NUL (never in the older complemented form, which is NUL-free) and
// the format version.
constexpr uint8_t kMarker[] = {'Z', 'P', 'D', 0x00, 0x01};
constexpr size_t kMarkerSize = sizeof kMarker;
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string KeyFolder()
{
    const std::string folder = UserConfigFolder();
    return folder.substr(0, folder.size() - 1);
}

std::string KeyFile() { return UserConfigFolder() + "secret.key"; }

// The folder and the key file are ours alone: looser modes are tightened.
// A key file of another user (anyone could have planted it to learn what we
// store) is moved aside, so that a new key is made.
void SecureKeyFile(const std::string& path)
{
    struct stat st {};
    const std::string folder = KeyFolder();
    if (::stat(folder.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(folder.c_str(), st.st_mode & 0700);
    const std::string aside = path + ".foreign-" + std::to_string(std::time(nullptr));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)   // a link could lead to anyone's file
            ::rename(path.c_str(), aside.c_str());
        return;
    }
    if (::fstat(fd, &st) == 0) {
        if (st.st_uid != ::geteuid())
            ::rename(path.c_str(), aside.c_str());
        else if ((st.st_mode & 077) != 0)
            ::fchmod(fd, 0600);
    }
    ::close(fd);
}

// The user's key, made on first use. A key file of the wrong size is left
// alone (it may be repaired; replacing it would lose every secret).
bool LoadKey(uint8_t key[kKeySize])
{
    const std::string path = KeyFile();
    SecureKeyFile(path);
    std::string contents;
    FileRead read = ReadWholeFile(path, &contents);
    if (read == FileRead::Missing) {
        uint8_t fresh[kKeySize];
        if (RAND_bytes(fresh, kKeySize) != 1 || !MakeDirectories(KeyFolder(), 0700))
            return false;
        const bool made = CreateFileOnce(path, std::string_view(reinterpret_cast<char*>(fresh), kKeySize), 0600);
        OPENSSL_cleanse(fresh, kKeySize);
        if (!made)
            return false;
        // Another process may have won the race: use the file as it stands.
        read = ReadWholeFile(path, &contents);
    }
    const bool ok = read == FileRead::Ok && contents.size() == kKeySize;
    if (ok)
        std::memcpy(key, contents.data(), kKeySize);
    OPENSSL_cleanse(contents.data(), contents.size());
    return ok;
}

} // namespace

std::vector<uint8_t> ProtectData(std::string_view plain)
{
    uint8_t key[kKeySize];
    if (!LoadKey(key))
        return {};
    std::vector<uint8_t> blob(kMarker, kMarker + kMarkerSize);
    blob.resize(kMarkerSize + kNonceSize + plain.size() + kTagSize);
    uint8_t* nonce = blob.data() + kMarkerSize;
    uint8_t* cipher = nonce + kNonceSize;
    bool ok = RAND_bytes(nonce, kNonceSize) == 1;
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    ok = ok && ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &len, kMarker, kMarkerSize) == 1
        && EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const uint8_t*>(plain.data()),
                             static_cast<int>(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + plain.size()) == 1;
    OPENSSL_cleanse(key, kKeySize);
    if (!ok)
        return {};
    return blob;
}

std::optional<std::string> UnprotectData(const std::vector<uint8_t>& blob)
{
    if (!IsProtectedData(blob))
        return std::nullopt;
    uint8_t key[kKeySize];
    if (!LoadKey(key))
        return std::nullopt;
    const uint8_t* nonce = blob.data() + kMarkerSize;
    const uint8_t* cipher = nonce + kNonceSize;
    const size_t cipherSize = blob.size() - kMarkerSize - kNonceSize - kTagSize;
    std::string plain(cipherSize, '\0');
    uint8_t tag[kTagSize];
    std::memcpy(tag, cipher + cipherSize, kTagSize);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &len, kMarker, kMarkerSize) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()), &len, cipher,
                             static_cast<int>(cipherSize))
            == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()) + len, &len) == 1;
    OPENSSL_cleanse(key, kKeySize);
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

bool IsProtectedData(const std::vector<uint8_t>& blob)
{
    return blob.size() >= kMarkerSize + kNonceSize + kTagSize && std::memcmp(blob.data(), kMarker, kMarkerSize) == 0;
}

} // namespace platform
