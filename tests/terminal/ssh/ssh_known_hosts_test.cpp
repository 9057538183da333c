#include "terminal/ssh/known_hosts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "tests/support/temp_home.h"

namespace zelto::ssh {
namespace {

std::string Base64(const std::string& bytes)
{
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

class KnownHostsTest : public ::testing::Test {
protected:
    std::string Path() const { return (m_home.Root() / "data" / "known_hosts").string(); }
    void Write(const std::string& text) const
    {
        std::filesystem::create_directories(m_home.Root() / "data");
        std::ofstream(Path()) << text;
    }
    zelto::test::TempHome m_home;
    const std::string keyA = std::string("\0\0\0\x07ssh-dss-A", 13);
    const std::string keyB = std::string("\0\0\0\x07ssh-dss-B", 13);
};

TEST_F(KnownHostsTest, AddThenCheck)
{
    CKnownHosts store(Path());
    EXPECT_EQ(store.Check("bbs.example", 22, "ssh-dss", keyA), CKnownHosts::Status::Unknown);
    ASSERT_TRUE(store.Add("BBS.Example", 22, "ssh-dss", keyA));
    ASSERT_TRUE(store.Add("bbs.example", 2222, "ssh-dss", keyB));
    EXPECT_EQ(store.Check("bbs.example", 22, "ssh-dss", keyA), CKnownHosts::Status::Known);
    EXPECT_EQ(store.Check("bbs.example", 22, "ssh-dss", keyB), CKnownHosts::Status::Changed);
    EXPECT_EQ(store.Check("bbs.example", 2222, "ssh-dss", keyB), CKnownHosts::Status::Known);
    EXPECT_EQ(store.Check("other.example", 22, "ssh-dss", keyA), CKnownHosts::Status::Unknown);
    std::ifstream in(Path());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "bbs.example ssh-dss " + Base64(keyA));
    std::getline(in, line);
    EXPECT_EQ(line.substr(0, 20), "[bbs.example]:2222 s");
}

TEST_F(KnownHostsTest, ReadsOpenSshForms)
{
    // A hashed name: |1|salt|HMAC-SHA1(salt, name).
    std::string salt(20, '\x42');
    unsigned char mac[20];
    unsigned int length = 0;
    const std::string name = "[10.0.0.1]:2200";
    HMAC(EVP_sha1(), salt.data(), static_cast<int>(salt.size()), reinterpret_cast<const unsigned char*>(name.data()),
         name.size(), mac, &length);
    std::string hashed = "|1|" + Base64(salt) + "|" + Base64(std::string(reinterpret_cast<char*>(mac), 20));
    Write("# comment\n"
          "\n"
          "@cert-authority * ssh-dss " + Base64(keyB) + "\n"
          "alias,bbs.example ssh-ed25519 " + Base64(keyB) + "\n"
          "alias,bbs.example ssh-dss " + Base64(keyA) + " a comment\r\n"
          + hashed + " ssh-dss " + Base64(keyA) + "\n"
          "broken ssh-dss !!!!\n");
    CKnownHosts store(Path());
    EXPECT_EQ(store.Check("bbs.example", 22, "ssh-dss", keyA), CKnownHosts::Status::Known);
    EXPECT_EQ(store.Check("alias", 22, "ssh-dss", keyB), CKnownHosts::Status::Changed);
    EXPECT_EQ(store.Check("10.0.0.1", 2200, "ssh-dss", keyA), CKnownHosts::Status::Known);
    EXPECT_EQ(store.Check("10.0.0.1", 22, "ssh-dss", keyA), CKnownHosts::Status::Unknown);
    EXPECT_EQ(store.Check("broken", 22, "ssh-dss", keyA), CKnownHosts::Status::Unknown);

    // Adding keeps what was there.
    ASSERT_TRUE(store.Add("new.example", 22, "ssh-dss", keyB));
    EXPECT_EQ(store.Check("10.0.0.1", 2200, "ssh-dss", keyA), CKnownHosts::Status::Known);
    EXPECT_EQ(store.Check("new.example", 22, "ssh-dss", keyB), CKnownHosts::Status::Known);
}

TEST_F(KnownHostsTest, FingerprintIsUnpaddedSha256)
{
    // SHA-256 of the empty string, base64 without its "=".
    EXPECT_EQ(CKnownHosts::Fingerprint(""), "SHA256:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU");
}

} // namespace
} // namespace zelto::ssh
