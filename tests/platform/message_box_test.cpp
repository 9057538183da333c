#include "platform/message_box.h"
#include "tests/support/scripted_message_box.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using platform::MessageBoxIcon;
using platform::MessageBoxResult;
using platform::MessageBoxType;
using platform::ShowMessageBox;
using zelto::test::ScriptedMessageBox;

class FixedAnswerBox : public platform::MessageBoxProvider {
public:
    explicit FixedAnswerBox(MessageBoxResult answer) : m_answer(answer) {}
    MessageBoxResult Show(const std::string&, const std::string&, MessageBoxType, MessageBoxIcon) override
    {
        return m_answer;
    }

private:
    MessageBoxResult m_answer;
};

TEST(MessageBoxTest, WithoutProviderPrintsTheTextAndGivesTheDefaultAnswer)
{
    struct Case {
        MessageBoxType type;
        MessageBoxResult expected;
    };
    const Case cases[] = {
        {MessageBoxType::Ok, MessageBoxResult::Ok},
        {MessageBoxType::OkCancel, MessageBoxResult::Ok},
        {MessageBoxType::YesNo, MessageBoxResult::Yes},
    };
    auto previous = platform::SetMessageBoxProvider(nullptr);
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // text "密碼錯誤", caption "驗證錯誤", in CP950
        MessageBoxResult result = ShowMessageBox("\xB1\x4B\xBD\x58\xBF\xF9\xBB\x7E", "\xC5\xE7\xC3\xD2\xBF\xF9\xBB\x7E", c.type);
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(printed, "驗證錯誤: 密碼錯誤\n");
    }
    platform::SetMessageBoxProvider(previous);
}

TEST(MessageBoxTest, SetProviderReturnsTheOneItReplaces)
{
    auto first = std::make_shared<FixedAnswerBox>(MessageBoxResult::No);
    auto second = std::make_shared<FixedAnswerBox>(MessageBoxResult::Cancel);
    auto original = platform::SetMessageBoxProvider(first);
    EXPECT_EQ(ShowMessageBox("a", "", MessageBoxType::YesNo), MessageBoxResult::No);
    EXPECT_EQ(platform::SetMessageBoxProvider(second), first);
    EXPECT_EQ(ShowMessageBox("a", "", MessageBoxType::OkCancel), MessageBoxResult::Cancel);
    EXPECT_EQ(platform::SetMessageBoxProvider(original), second);
}

TEST(ScriptedMessageBoxTest, RecordsEveryBoxAndAnswersInOrder)
{
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::No);
    boxes.Answer(MessageBoxResult::Cancel);
    boxes.Answer(MessageBoxResult::Ok);

    EXPECT_EQ(ShowMessageBox("q?", "cap", MessageBoxType::YesNo, MessageBoxIcon::Question), MessageBoxResult::No);
    EXPECT_EQ(ShowMessageBox("w", "", MessageBoxType::OkCancel, MessageBoxIcon::Warning), MessageBoxResult::Cancel);
    EXPECT_EQ(boxes.UnusedAnswers(), 1u);
    EXPECT_EQ(ShowMessageBox("i"), MessageBoxResult::Ok);

    auto asked = boxes.Asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text, "q?");
    EXPECT_EQ(asked[0].caption, "cap");
    EXPECT_EQ(asked[0].type, MessageBoxType::YesNo);
    EXPECT_EQ(asked[0].icon, MessageBoxIcon::Question);
    EXPECT_EQ(asked[1].type, MessageBoxType::OkCancel);
    EXPECT_EQ(asked[1].icon, MessageBoxIcon::Warning);
    EXPECT_EQ(asked[2].text, "i");
    EXPECT_EQ(asked[2].caption, "");
    EXPECT_EQ(asked[2].type, MessageBoxType::Ok);
    EXPECT_EQ(asked[2].icon, MessageBoxIcon::None);
}

TEST(ScriptedMessageBoxTest, PutsThePreviousProviderBack)
{
    auto fixed = std::make_shared<FixedAnswerBox>(MessageBoxResult::No);
    auto original = platform::SetMessageBoxProvider(fixed);
    {
        ScriptedMessageBox boxes;
        boxes.Answer(MessageBoxResult::Yes);
        EXPECT_EQ(ShowMessageBox("a", "", MessageBoxType::YesNo), MessageBoxResult::Yes);
    }
    EXPECT_EQ(ShowMessageBox("a", "", MessageBoxType::YesNo), MessageBoxResult::No);
    platform::SetMessageBoxProvider(original);
}

TEST(ScriptedMessageBoxTest, UnscriptedBoxFailsAndIsRefused)
{
    ScriptedMessageBox boxes;
    MessageBoxResult result = MessageBoxResult::Yes;
    EXPECT_NONFATAL_FAILURE(result = ShowMessageBox("delete all?", "", MessageBoxType::YesNo),
                            "unscripted message box \"delete all?\"");
    EXPECT_EQ(result, MessageBoxResult::No);
    EXPECT_EQ(boxes.Asked().size(), 1u);
}

TEST(ScriptedMessageBoxTest, AnswerTheButtonsCannotGiveFails)
{
    struct Case {
        MessageBoxType type;
        MessageBoxResult answer;
        MessageBoxResult refused;
    };
    const Case cases[] = {
        {MessageBoxType::Ok, MessageBoxResult::Yes, MessageBoxResult::Ok},
        {MessageBoxType::OkCancel, MessageBoxResult::Yes, MessageBoxResult::Cancel},
        {MessageBoxType::YesNo, MessageBoxResult::Ok, MessageBoxResult::No},
    };
    for (const auto& c : cases) {
        ScriptedMessageBox boxes;
        boxes.Answer(c.answer);
        MessageBoxResult result = c.answer;
        EXPECT_NONFATAL_FAILURE(result = ShowMessageBox("t", "", c.type), "cannot close message box");
        EXPECT_EQ(result, c.refused) << static_cast<int>(c.type);
    }
}

TEST(ScriptedMessageBoxTest, AnswersNeverAskedForFail)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBox boxes;
            boxes.Answer(MessageBoxResult::Ok);
            boxes.Answer(MessageBoxResult::Ok);
            ShowMessageBox("one");
        },
        "1 scripted message-box answer(s) never asked for");
}

} // namespace
