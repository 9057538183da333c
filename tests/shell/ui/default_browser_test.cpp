// Registering as the default browser in a temporary HOME: the shell verbs
// in the registry, a desktop entry the desktop accepts, and the desktop's
// defaults pointing at it.
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/registry.h"
#include "shell/ui/default_browser.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

namespace {

// The value as stored, or nothing when the key or value is missing.
std::optional<std::string> ClassesValue(const std::string& path, const std::string& name)
{
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyEx(platform::HKEY_CLASSES_ROOT, path, &key) != platform::ERROR_SUCCESS)
        return std::nullopt;
    uint8_t data[512] = {};
    uint32_t size = sizeof(data) - 1;
    uint32_t type = 0;
    const long status = platform::RegQueryValueEx(key, name, &type, data, &size);
    platform::RegCloseKey(key);
    if (status != platform::ERROR_SUCCESS)
        return std::nullopt;
    return std::string(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), size));
}

// Runs argv and gives what it wrote, trimmed; nothing when it failed.
std::optional<std::string> Output(const std::vector<std::string>& argv, const std::filesystem::path& log)
{
    zelto::test::ChildProcess child(argv, log.string());
    if (child.Wait(std::chrono::seconds(30)) != 0)
        return std::nullopt;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

} // namespace

class DefaultBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void registersEverywhereTheDesktopLooks();
    void programPathsTheDesktopStartsAsTheyAre_data();
    void programPathsTheDesktopStartsAsTheyAre();
};

void DefaultBrowserTest::registersEverywhereTheDesktopLooks()
{
    zelto::test::TempHome home;
    const std::string folder = (home.Root() / "Program Files" / "Zelto").string() + "/";
    // An old mapping of the open verb goes away.
    platform::HKEY old = nullptr;
    QCOMPARE(platform::RegCreateKeyEx(platform::HKEY_CLASSES_ROOT, "http\\shell\\open\\ddeexec", &old),
             platform::ERROR_SUCCESS);
    platform::RegCloseKey(old);

    std::string error;
    QVERIFY(RegisterAsDefaultBrowser(folder, &error));

    const std::string command = "\"" + folder + "zelto\" \"%1\"";
    for (const char* type : {"http", "https", "ssh", "bbs", "htmlfile"}) {
        QCOMPARE(ClassesValue(std::string(type) + "\\shell", ""), std::optional<std::string>("Zelto"));
        QCOMPARE(ClassesValue(std::string(type) + "\\shell\\Zelto\\command", ""), std::optional(command));
        platform::HKEY gone = nullptr;
        QVERIFY(platform::RegOpenKeyEx(platform::HKEY_CLASSES_ROOT, std::string(type) + "\\shell\\open\\ddeexec",
                                       &gone)
                != platform::ERROR_SUCCESS);
    }
    QCOMPARE(ClassesValue("bbs", "URL Protocol"), std::optional<std::string>(""));
    QCOMPARE(ClassesValue("ssh", "URL Protocol"), std::optional<std::string>(""));
    QCOMPARE(ClassesValue("htmlfile\\shell\\Zelto", ""), std::optional<std::string>("Open with Zelto(&K)"));
    QCOMPARE(ClassesValue(".html", ""), std::optional<std::string>("htmlfile"));
    QCOMPARE(ClassesValue(".htm", ""), std::optional<std::string>("htmlfile"));

    const std::filesystem::path entry = home.DataHome() / "applications" / kDesktopEntryName;
    QVERIFY(std::filesystem::exists(entry));
    QVERIFY(Output({"desktop-file-validate", entry.string()}, home.Root() / "validate.log"));
    // The defaults are written by a program of their own, not waited for.
    const auto handler = [&](const char* type) {
        return Output({"xdg-mime", "query", "default", type}, home.Root() / "query.log").value_or("");
    };
    for (const char* type : {"x-scheme-handler/bbs", "x-scheme-handler/ssh", "x-scheme-handler/http",
                             "x-scheme-handler/https", "text/html"})
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(handler(type)), QString::fromLatin1(kDesktopEntryName),
                                  30000);
}

void DefaultBrowserTest::programPathsTheDesktopStartsAsTheyAre_data()
{
    // A folder of the program's path; the desktop (gio) starts the entry.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("written");
    QTest::newRow("blank") << QStringLiteral("Program Files") << true;
    QTest::newRow("double quote") << QStringLiteral("say \"hi\"") << true;
    QTest::newRow("backslash") << QStringLiteral("back\\slash") << true;
    QTest::newRow("dollar") << QStringLiteral("cost$HOME") << true;
    QTest::newRow("backtick") << QStringLiteral("run`id`") << true;
    QTest::newRow("percent") << QStringLiteral("100%u") << true;
    QTest::newRow("newline") << QStringLiteral("two\nlines") << false;
}

void DefaultBrowserTest::programPathsTheDesktopStartsAsTheyAre()
{
    QFETCH(QString, folder);
    QFETCH(bool, written);
    zelto::test::TempHome home;
    const std::filesystem::path program = home.Root() / folder.toStdString() / "zelto";
    std::filesystem::create_directories(program.parent_path());
    const std::filesystem::path record = home.Root() / "started.txt";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << record.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    std::string error;
    QCOMPARE(RegisterAsDefaultBrowser(program.parent_path().string() + "/", &error), written);
    const std::filesystem::path entry = home.DataHome() / "applications" / kDesktopEntryName;
    if (!written) {
        QVERIFY(!std::filesystem::exists(entry));
        QVERIFY(error.find(kDesktopEntryName) != std::string::npos);
        return;
    }
    QVERIFY(Output({"desktop-file-validate", entry.string()}, home.Root() / "validate.log"));
    std::ifstream in(entry);
    std::stringstream text;
    text << in.rdbuf();
    // One Exec line, whose only field code is the address at its end.
    const std::string body = text.str();
    QCOMPARE(std::count(body.begin(), body.end(), '\n'), std::ptrdiff_t(8));
    QVERIFY(body.find("\nExec=") != std::string::npos);
    QVERIFY(body.find("\nExec=", body.find("\nExec=") + 1) == std::string::npos);
    if (folder.contains(QLatin1Char('%'))) {
        // GLib does not start a program whose path holds a "%"; the Exec
        // line holds it doubled, as the desktop entry rules write it.
        QVERIFY(body.find("100%%u/zelto\" %u\n") != std::string::npos);
        return;
    }
    QVERIFY(Output({"gio", "launch", entry.string(), "http://127.0.0.1:9/page"}, home.Root() / "launch.log"));
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(record), 30000);
    std::ifstream started(record);
    std::string argv0, argv1, more;
    std::getline(started, argv0);
    std::getline(started, argv1);
    QCOMPARE(argv0, program.string());
    QCOMPARE(argv1, std::string("http://127.0.0.1:9/page"));
    QVERIFY(!std::getline(started, more));
}

QTEST_GUILESS_MAIN(DefaultBrowserTest)
#include "default_browser_test.moc"
