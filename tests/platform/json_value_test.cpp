#include "platform/json_value.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using platform::JsonValue;

TEST(JsonValue, ReadsEveryKind)
{
    const auto value = JsonValue::Parse(R"( {"n": -1.5e3, "s": "\u4e2d\ud83d\ude00\n", "a": [true, false, null],
                                             "o": {"x": 0}} )");
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->Member("n")->Number(), -1500);
    EXPECT_EQ(value->Member("s")->String(), "中😀\n");
    const auto& items = value->Member("a")->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].Bool());
    EXPECT_FALSE(items[1].Bool());
    EXPECT_EQ(items[2].GetKind(), JsonValue::Kind::Null);
    EXPECT_TRUE(value->Member("o")->IsObject());
    EXPECT_EQ(value->Member("missing"), nullptr);
}

TEST(JsonValue, NumbersIgnoreTheLocale)
{
    // A locale whose decimal point is a comma must not change what "0.5" is.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const auto value = JsonValue::Parse("0.5");
    if (old)
        std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->Number(), 0.5);
}

TEST(JsonValue, RefusesWhatIsNotJson)
{
    const std::string deep = std::string(JsonValue::kMaxDepth + 2, '[') + std::string(JsonValue::kMaxDepth + 2, ']');
    for (const std::string& bad : {std::string(""), std::string("{"), std::string("[1,]"), std::string("{\"a\" 1}"),
                                   std::string("\"\x01\""), std::string("\"\\ud800\""), std::string("01"),
                                   std::string("1e999"), std::string("[1] x"), std::string("tru"), deep}) {
        std::string error;
        EXPECT_FALSE(JsonValue::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
