#include "terminal/ui/term_keyboard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QtTest>

#include <string>
#include <vector>

#include "platform/big5.h"
#include "terminal/term_screen.h"
#include "terminal/term_screen_owner.h"
#include "terminal/term_settings.h"

namespace {

class Owner : public CTermScreenOwner {
public:
    Owner()
    {
        const CTermSettings defaults;
        for (size_t vk = 0; vk < kKeyDefCount; ++vk)
            keys[vk] = CTermSettings::DecodeKeyText(defaults.m_strKeyText[vk]);
    }
    int CellWidth() const override { return 8; }
    int CellHeight() const override { return 16; }
    int LinkCount() const override { return 0; }
    LinkRegion& LinkAt(int) override { return link; }
    bool AddLink(const LinkRegion&) override { return false; }
    const KeyDef& KeyTable() const override { return keys; }
    void SendBreak() override { ++breaks; }
    void NotifyMessageCome() override {}
    void ResizeTerm(int, int) override {}

    LinkRegion link;
    KeyDef keys;
    int breaks = 0;
};

class KeyHost : public CTermKeyInput::Host {
public:
    KeyHost() : screen(&owner, 80, 24) { screen.SetRemoteEcho(true); }
    bool IsConnected() const override { return connected; }
    bool IsSshConnection() const override { return false; }
    CTermScreen& LiveScreen() override { return screen; }
    bool SendToHost(const std::string& bytes) override
    {
        sent.push_back(bytes);
        return true;
    }
    void FeedReceived(const std::string&) override {}
    void MarkTyped() override {}
    void ClearSelection() override {}
    void ClearLinkHover() override {}
    void LeaveScrollback() override {}
    void ReconnectWanted() override { ++reconnects; }

    Owner owner;
    CTermScreen screen;
    bool connected = true;
    std::vector<std::string> sent;
    int reconnects = 0;
};

std::string Joined(const std::vector<std::string>& parts)
{
    std::string all;
    for (const std::string& part : parts)
        all += part;
    return all;
}

} // namespace

class TermDrawKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void qtKeysMapToVirtualKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("virtualKey");
        const int none = Qt::NoModifier;
        QTest::newRow("up") << int(Qt::Key_Up) << none << 38;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << none << 34;
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << 46;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << 8;
        QTest::newRow("enter") << int(Qt::Key_Return) << none << 13;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << 9;
        QTest::newRow("letter") << int(Qt::Key_Q) << int(Qt::ControlModifier) << int('Q');
        QTest::newRow("digit") << int(Qt::Key_7) << none << int('7');
        QTest::newRow("f12") << int(Qt::Key_F12) << none << 123;
        QTest::newRow("comma") << int(Qt::Key_Comma) << int(Qt::ControlModifier) << 188;
        QTest::newRow("shifted comma") << int(Qt::Key_Less) << int(Qt::ShiftModifier) << 188;
        QTest::newRow("left bracket") << int(Qt::Key_BracketLeft) << none << 219;
        QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << none << 222;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 101;
        QTest::newRow("keypad home") << int(Qt::Key_Home) << int(Qt::KeypadModifier) << 36;
        QTest::newRow("ctrl break") << int(Qt::Key_Pause) << int(Qt::ControlModifier) << 3;
        QTest::newRow("pause") << int(Qt::Key_Pause) << none << 19;
        QTest::newRow("unknown") << int(Qt::Key_Launch0) << none << 0;
    }
    void qtKeysMapToVirtualKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, virtualKey);
        QCOMPARE(CTermKeyboard::VirtualKeyFromQt(key, Qt::KeyboardModifiers(modifiers)), virtualKey);
    }

    void keyPressesGiveWindowsCharacters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("chars");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("delete has none") << int(Qt::Key_Delete) << none << QStringLiteral("\x7f") << QByteArray();
        QTest::newRow("arrow has none") << int(Qt::Key_Left) << none << QString() << QByteArray();
        QTest::newRow("enter") << int(Qt::Key_Return) << none << QStringLiteral("\r") << QByteArray("\r");
        QTest::newRow("ctrl enter") << int(Qt::Key_Return) << ctrl << QString() << QByteArray("\n");
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << QStringLiteral("\t") << QByteArray("\t");
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << QStringLiteral("\b") << QByteArray("\b");
        QTest::newRow("letter") << int(Qt::Key_A) << none << QStringLiteral("a") << QByteArray("a");
        QTest::newRow("ctrl a") << int(Qt::Key_A) << ctrl << QString() << QByteArray("\x01");
        QTest::newRow("ctrl [") << int(Qt::Key_BracketLeft) << ctrl << QString() << QByteArray("\x1b");
        QTest::newRow("ctrl comma") << int(Qt::Key_Comma) << ctrl << QString() << QByteArray();
        QTest::newRow("big5 text") << int(Qt::Key_unknown) << none << QStringLiteral("中")
                                   << QByteArray("\xA4\xA4");
    }
    void keyPressesGiveWindowsCharacters()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QByteArray, chars);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(QByteArray::fromStdString(CTermKeyboard::CharsFromKeyEvent(event)), chars);
    }

    void deleteSendsItsStringOnce()
    {
        KeyHost host;
        CTermKeyboard keyboard(host);
        keyboard.HandleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")));
        QCOMPARE(Joined(host.sent), std::string("\x7f"));
    }

    void backspaceAndTabGoToTheHost()
    {
        KeyHost host;
        CTermKeyboard keyboard(host);
        keyboard.HandleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")));
        keyboard.HandleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
        QCOMPARE(Joined(host.sent), std::string("\b\t"));
    }

    void ctrlPunctuationReplacesTheControlCharacter()
    {
        const int saved = g_TermSettings.m_bPunctuationEnable;
        g_TermSettings.m_bPunctuationEnable = 1;
        KeyHost host;
        CTermKeyboard keyboard(host);
        // Ctrl+[ is 〔 (bit 7), without the ESC its character would add.
        keyboard.HandleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::ControlModifier));
        g_TermSettings.m_bPunctuationEnable = saved;
        QCOMPARE(Joined(host.sent), g_TermSettings.m_strPunctuation[7]);
    }

    void altDigitsSendTheirHotKeyStrings_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << true << QByteArray("first\r");
        QTest::newRow("Alt+0") << int(Qt::Key_0) << int(Qt::AltModifier) << true << QByteArray("tenth");
        QTest::newRow("Alt+2 empty") << int(Qt::Key_2) << int(Qt::AltModifier) << true << QByteArray();
        QTest::newRow("Alt+Shift+1") << int(Qt::Key_Exclam) << int(Qt::AltModifier | Qt::ShiftModifier) << false
                                     << QByteArray();
        QTest::newRow("Alt+Meta+1") << int(Qt::Key_1) << int(Qt::AltModifier | Qt::MetaModifier) << false
                                    << QByteArray();
    }
    void altDigitsSendTheirHotKeyStrings()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, taken);
        QFETCH(QByteArray, sent);
        KeyHost host;
        host.owner.keys[240] = "first\r";
        host.owner.keys[249] = "tenth";
        CTermKeyboard keyboard(host);
        const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(keyboard.HandleKeyPress(press), taken);
        QCOMPARE(QByteArray::fromStdString(Joined(host.sent)), sent);
        // Nothing goes out while the view is idle.
        host.sent.clear();
        host.connected = false;
        keyboard.HandleKeyPress(press);
        QVERIFY(host.sent.empty());
    }

    void altKeysAreLeftToTheFrame()
    {
        KeyHost host;
        CTermKeyboard keyboard(host);
        QVERIFY(!keyboard.HandleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, QStringLiteral("f"))));
        QVERIFY(host.sent.empty());
    }

    void inputMethodTextGoesAsWholePairs()
    {
        KeyHost host;
        CTermKeyboard keyboard(host);
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("中文"));
        keyboard.HandleInputMethod(event);
        QCOMPARE(host.sent.size(), size_t(2));
        QCOMPARE(host.sent[0], platform::Utf8ToBig5("中"));
        QCOMPARE(host.sent[1], platform::Utf8ToBig5("文"));
    }

    void enterOnAnIdleViewReconnects()
    {
        KeyHost host;
        host.connected = false;
        CTermKeyboard keyboard(host);
        keyboard.HandleKeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
        QCOMPARE(host.reconnects, 1);
        QVERIFY(host.sent.empty());
    }
};

QTEST_MAIN(TermDrawKeyboardTest)
#include "termdraw_keyboard_test.moc"
