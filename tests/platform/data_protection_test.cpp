#include "platform/data_protection.h"

#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::IsProtectedData;
using platform::ProtectData;
using platform::UnprotectData;

std::string KeyFile(const zelto::test::TempHome& home) { return (home.ConfigHome() / "zelto" / "secret.key").string(); }

TEST(DataProtection, RoundTripsAndHidesThePlainText)
{
    zelto::test::TempHome home;
    for (const std::string& plain : {std::string(), std::string("hunter2"), std::string("\xB3\x5C\xA4\x40 pw"),
                                    std::string(1000, 'x'), std::string("a\0b", 3)}) {
        const auto blob = ProtectData(plain);
        ASSERT_TRUE(IsProtectedData(blob));
        EXPECT_EQ(UnprotectData(blob), plain);
        if (plain.size() > 3) {
            EXPECT_EQ(std::search(blob.begin(), blob.end(), plain.begin(), plain.end()), blob.end());
        }
    }
    // A fresh nonce each time.
    EXPECT_NE(ProtectData("same"), ProtectData("same"));

    struct stat st {};
    ASSERT_EQ(stat(KeyFile(home).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST(DataProtection, RejectsAlteredOrForeignBlobs)
{
    std::vector<uint8_t> blob;
    {
        zelto::test::TempHome home;
        blob = ProtectData("secret");
        ASSERT_FALSE(blob.empty());
        for (size_t i = 0; i < blob.size(); ++i) {
            auto altered = blob;
            altered[i] ^= 0x01;
            EXPECT_EQ(UnprotectData(altered), std::nullopt) << "byte " << i;
        }
        auto cut = blob;
        cut.pop_back();
        EXPECT_EQ(UnprotectData(cut), std::nullopt);
        EXPECT_EQ(UnprotectData(blob), "secret");
    }
    // Another user's key cannot open it.
    zelto::test::TempHome other;
    EXPECT_EQ(UnprotectData(blob), std::nullopt);
}

TEST(DataProtection, OlderComplementedFormIsNotTakenForProtected)
{
    std::vector<uint8_t> old;
    for (char c : std::string("password1234567890abcdefghij"))
        old.push_back(static_cast<uint8_t>(~c));
    EXPECT_FALSE(IsProtectedData(old));
    EXPECT_FALSE(IsProtectedData({}));
    EXPECT_EQ(UnprotectData(old), std::nullopt);
}

TEST(DataProtection, KeyIsKeptAcrossProcesses)
{
    zelto::test::TempHome home;
    const auto blob = ProtectData("shared");
    const pid_t child = fork();
    if (child == 0)
        _exit(UnprotectData(blob) == std::optional<std::string>("shared") ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DataProtection, DamagedKeyFileIsNotReplaced)
{
    zelto::test::TempHome home;
    std::filesystem::create_directories(home.ConfigHome() / "zelto");
    { std::ofstream(KeyFile(home)) << "short"; }
    EXPECT_TRUE(ProtectData("x").empty());
    std::ifstream in(KeyFile(home));
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "short");
}

TEST(DataProtection, LooseModesAreTightenedAndAForeignKeyIsNotUsed)
{
    zelto::test::TempHome home;
    const std::string folder = (home.ConfigHome() / "zelto").string();
    const auto blob = ProtectData("secret");
    ASSERT_FALSE(blob.empty());
    ASSERT_EQ(::chmod(KeyFile(home).c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(UnprotectData(blob), std::optional<std::string>("secret"));
    struct stat st {};
    ASSERT_EQ(::stat(KeyFile(home).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A key that another user could have planted: set aside, never used.
    if (::geteuid() != 0)
        return;   // only root can give a file away
    ASSERT_EQ(::chown(KeyFile(home).c_str(), 65534, 65534), 0);
    const auto fresh = ProtectData("other");
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(UnprotectData(fresh), std::optional<std::string>("other"));
    EXPECT_FALSE(UnprotectData(blob));
    ASSERT_EQ(::stat(KeyFile(home).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        keptAside |= entry.path().filename().string().rfind("secret.key.foreign-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

} // namespace
