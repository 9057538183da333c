#include "platform/dial_phonebook.h"

#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(DialPhonebook, EntriesAndParametersWithTheirPasswordProtected)
{
    zelto::test::TempHome home;
    DialPhonebook book;
    const std::string name = Utf8ToBig5("ZE 免費撥接");
    EXPECT_EQ(book.SetDialParams({name, "1", "u", "p"}), kDialErrorInvalidHandle);   // no entry yet
    EXPECT_EQ(book.SetEntry({name, "modem", "Scripted Modem", "0,40508888"}), 0u);
    EXPECT_EQ(book.SetEntry({name, "modem", "Other Modem", "0,40508888"}), kDialErrorEntryExists);
    EXPECT_EQ(book.SetDialParams({name, "0,40508888", "ze", "mb@r7thorne"}), 0u);

    const auto entry = DialPhonebook().Entry(name);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->deviceName, "Other Modem");
    const auto params = DialPhonebook().Params(name);
    ASSERT_TRUE(params);
    EXPECT_EQ(params->userName, "ze");
    EXPECT_EQ(params->password, "mb@r7thorne");
    std::string text;
    ASSERT_EQ(ReadWholeFile(DialPhonebook::DefaultPath(), &text), FileRead::Ok);
    EXPECT_EQ(text.find("r7thorne"), std::string::npos);
    EXPECT_FALSE(DialPhonebook().Entry("missing"));
    // A name that would break the file's lines is refused.
    EXPECT_EQ(book.SetEntry({"a\nb", "modem", "M", "1"}), kDialErrorInvalidHandle);
}

} // namespace
