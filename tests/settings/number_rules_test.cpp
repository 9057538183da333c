#include "settings/number_rules.h"

#include <gtest/gtest.h>

#include "platform/big5.h"

namespace {

TEST(NumberRulesTest, IntegerFields)
{
    struct Case {
        const char* text;
        int low, high;
        NumberCheck result;
        int value;
    };
    const Case cases[] = {
        {"80", 1, 100, NumberCheck::Ok, 80},       {" 100 ", 1, 100, NumberCheck::Ok, 100},
        {"0", 1, 100, NumberCheck::OutOfRange, 7},  {"101", 1, 100, NumberCheck::OutOfRange, 7},
        {"-3", 0, 10, NumberCheck::OutOfRange, 7},  {"+5", 0, 10, NumberCheck::Ok, 5},
        {"", 0, 10, NumberCheck::NotInteger, 7},    {"12ab", 0, 100, NumberCheck::NotInteger, 7},
        {"-", 0, 10, NumberCheck::NotInteger, 7},   {"99999999999999999999", 0, 10, NumberCheck::OutOfRange, 7},
    };
    for (const Case& c : cases) {
        int value = 7;
        EXPECT_EQ(CheckIntField(c.text, c.low, c.high, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(NumberRulesTest, PortFields)
{
    EXPECT_EQ(ParsePortField("1080"), 1080);
    EXPECT_EQ(ParsePortField("23ab"), 23);
    EXPECT_EQ(ParsePortField(""), 0);
    EXPECT_EQ(ParsePortField("x23"), 0);
    EXPECT_EQ(ParsePortField("65535"), 65535);
    EXPECT_EQ(ParsePortField("70000"), std::nullopt);
    // Only the first nine characters count.
    EXPECT_EQ(ParsePortField("0000000001234"), 0);
}

TEST(NumberRulesTest, MessagesAndFieldLimits)
{
    EXPECT_EQ(platform::Big5ToUtf8(RangeMessage(1, 100)), "請輸入一個在 1 到 100 之間的整數.");
    EXPECT_EQ(platform::Big5ToUtf8(NotIntegerMessage()), "請輸入一整數.");
    const std::string big5 = platform::Utf8ToBig5("中文字");
    EXPECT_EQ(FitField(big5, 5), big5.substr(0, 4));
    EXPECT_EQ(FitField("abc", 29), "abc");
}

} // namespace
