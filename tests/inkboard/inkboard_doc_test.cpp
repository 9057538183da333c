// The document's file commands with scripted dialogs, on real files.
#include "inkboard/inkboard_doc.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "inkboard/ansi_text.h"
#include "platform/atomic_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

class ScriptedPrompts : public DocumentPrompts {
public:
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> paths;
    std::vector<std::string> errors;
    int asked = 0;
    std::string proposed;

    Answer AskSaveModified() override
    {
        ++asked;
        EXPECT_FALSE(answers.empty()) << "unexpected prompt";
        if (answers.empty())
            return Answer::Cancel;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> AskOpenPath() override { return NextPath(); }
    std::optional<std::string> AskSavePath(const std::string& start) override
    {
        proposed = start;
        return NextPath();
    }
    void ShowFileError(const std::string& message) override { errors.push_back(message); }
    bool AskOverwrite(const std::string& message) override
    {
        overwriteQuestions.push_back(message);
        EXPECT_FALSE(overwriteAnswers.empty()) << "unexpected overwrite question";
        if (overwriteAnswers.empty())
            return false;
        const bool yes = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        return yes;
    }
    std::deque<bool> overwriteAnswers;
    std::vector<std::string> overwriteQuestions;

private:
    std::optional<std::string> NextPath()
    {
        EXPECT_FALSE(paths.empty()) << "unexpected file dialog";
        if (paths.empty())
            return std::nullopt;
        auto p = paths.front();
        paths.pop_front();
        return p;
    }
};

std::string Read(const fs::path& path)
{
    std::string text;
    EXPECT_EQ(platform::ReadWholeFile(path.string(), &text), platform::FileRead::Ok);
    return text;
}

class InkboardDocTest : public testing::Test {
protected:
    void SetUp() override
    {
        doc.SetPrompts(&prompts);
        folder = home.Root() / "pics";
        fs::create_directories(folder);
        picture = folder / "pic.ansi";
        ASSERT_TRUE(platform::WriteFileAtomically(picture.string(), "\x1b[0m\x1b[33;1mHi\r\r\n\x1b[0mxy\x1b[0m"));
    }

    zelto::test::TempHome home;
    ScriptedPrompts prompts;
    CInkboardDoc doc;
    fs::path folder;
    fs::path picture;
};

TEST_F(InkboardDocTest, OpenEditSaveWritesTheOldBytesWithTheEdit)
{
    int resets = 0;
    doc.m_onReset = [&] { ++resets; };
    prompts.paths.push_back(picture.string());
    ASSERT_TRUE(doc.OnFileOpen());
    EXPECT_EQ(resets, 2) << "New, then the opened file";
    EXPECT_EQ(doc.Title(), "pic.ansi");
    EXPECT_EQ(doc.Path(), picture.string());
    EXPECT_FALSE(doc.IsDirty());
    doc.Buffer().InsertTypedChar('X');
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_EQ(Read(picture), "\x1b[0mX\x1b[33;1mHi\r\r\n\x1b[0mxy\x1b[0m");
}

TEST_F(InkboardDocTest, CancelAtThePromptChangesNothing)
{
    doc.OpenPath(picture.string());
    doc.Buffer().InsertTypedChar('X');
    prompts.answers.push_back(DocumentPrompts::Answer::Cancel);
    prompts.paths.push_back((folder / "other.ansi").string());
    EXPECT_FALSE(doc.OnFileOpen());
    EXPECT_EQ(doc.Title(), "pic.ansi");
    EXPECT_EQ(doc.Path(), picture.string());
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(doc.Buffer().Rows()[0][0].byte, 'X');
}

TEST_F(InkboardDocTest, NewOnACleanDocumentAsksNothingAndSavingItWritesNothing)
{
    EXPECT_TRUE(doc.OnFileNew());
    EXPECT_EQ(prompts.asked, 0);
    EXPECT_EQ(doc.Title(), CInkboardDoc::kUntitled);
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_TRUE(prompts.paths.empty());
    doc.OpenPath(picture.string());
    const fs::file_time_type before = fs::last_write_time(picture);
    ::chmod(picture.c_str(), 0444);
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_EQ(fs::last_write_time(picture), before);
}

TEST_F(InkboardDocTest, SaveAsProposesTextAndRecordsTheFullPath)
{
    doc.Buffer().InsertTypedChar('a');
    const fs::path cwd = fs::current_path();
    fs::current_path(folder);
    prompts.paths.push_back(std::string("new.ansi"));
    EXPECT_TRUE(doc.OnFileSave());
    fs::current_path(cwd);
    EXPECT_EQ(prompts.proposed, "Text");
    EXPECT_EQ(doc.Path(), (folder / "new.ansi").string());
    EXPECT_EQ(Read(folder / "new.ansi"), "\x1b[0ma\x1b[0m");
}

TEST_F(InkboardDocTest, SaveIntoAReadOnlyFolderKeepsTheStarAndTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    doc.OpenPath(picture.string());
    const std::string old = Read(picture);
    doc.Buffer().InsertTypedChar('X');
    ::chmod(folder.c_str(), 0555);
    EXPECT_FALSE(doc.OnFileSave());
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(Read(picture), old);
}

TEST_F(InkboardDocTest, YesAtThePromptSavesBeforeNew)
{
    doc.OpenPath(picture.string());
    doc.Buffer().InsertTypedChar('Q');
    prompts.answers.push_back(DocumentPrompts::Answer::Yes);
    EXPECT_TRUE(doc.OnFileNew());
    EXPECT_EQ(Read(picture).substr(0, 5), "\x1b[0mQ");
    EXPECT_EQ(doc.Path(), "");
    EXPECT_EQ(doc.Buffer().RowCount(), 1);
    EXPECT_TRUE(doc.Buffer().Rows()[0].empty());
}

TEST_F(InkboardDocTest, AFileThatCannotBeOpenedLeavesAnEmptyUntitledDocument)
{
    doc.OpenPath(picture.string());
    EXPECT_FALSE(doc.OpenPath((folder / "missing.ansi").string()));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(doc.Path(), "");
    EXPECT_EQ(doc.Title(), CInkboardDoc::kUntitled);
    EXPECT_TRUE(doc.Buffer().Rows()[0].empty());
}

} // namespace

namespace {

TEST_F(InkboardDocTest, SaveAsWhereNoFileCanBeMadeKeepsTheDocumentDirty)
{
    doc.Buffer().InsertTypedChar('X');
    // A folder that is a plain file: no user, root included, can write there.
    prompts.paths.push_back((picture / "new.ansi").string());
    EXPECT_FALSE(doc.OnFileSaveAs());
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(doc.Path(), "");
    EXPECT_EQ(prompts.errors.size(), 1u);
}

TEST_F(InkboardDocTest, AFileWithANulIsReportedAndReplacedOnlyAfterAYes)
{
    const struct {
        const char* name;
        std::string bytes;
        bool reported;
    } cases[] = {
        {"a NUL inside the picture", std::string("\x1b[0mab\0cd\r\r\nef\x1b[0m", 18), true},
        {"NULs only at the end", std::string("\x1b[0mab\0\0", 8), false},
        {"no NUL", "\x1b[0mab", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.errors.clear();
        prompts.overwriteQuestions.clear();
        ASSERT_TRUE(platform::WriteFileAtomically(picture.string(), c.bytes));
        ASSERT_TRUE(doc.OpenPath(picture.string()));
        ASSERT_EQ(prompts.errors.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NE(prompts.errors[0].find(picture.string()), std::string::npos);
            EXPECT_NE(prompts.errors[0].find("第 7 個位元組是 NUL"), std::string::npos);
            // No: the file stays as it is and the edit waits.
            doc.Buffer().InsertTypedChar('X');
            prompts.overwriteAnswers = {false};
            EXPECT_FALSE(doc.OnFileSave());
            EXPECT_EQ(Read(picture), c.bytes);
            EXPECT_TRUE(doc.IsDirty());
            prompts.overwriteAnswers = {true};
            EXPECT_TRUE(doc.OnFileSave());
            EXPECT_EQ(prompts.overwriteQuestions.size(), 2u);
            EXPECT_NE(Read(picture), c.bytes);
        }
        // Once replaced (or never odd), a save asks nothing.
        doc.Buffer().InsertTypedChar('Y');
        EXPECT_TRUE(doc.OnFileSave());
        EXPECT_EQ(prompts.overwriteQuestions.size(), c.reported ? 2u : 0u);
        EXPECT_FALSE(doc.IsDirty());
    }
}

} // namespace
