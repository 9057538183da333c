#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <memory>

#include "platform/big5.h"
#include "settings/path_rules.h"
#include "settings/ui/add_favorite_dlg.h"
#include "platform/ui/composer_send_event.h"
#include "settings/ui/folder_picker_wnd.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/message_box_dlg.h"
#include "settings/ui/message_box_dlg_provider.h"
#include "settings/ui/new_folder_dlg.h"
#include "settings/ui/text_composer_dlg.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

using platform::MessageBoxResult;

namespace {

// Receives the composer's sends.
class Receiver : public QObject {
public:
    std::vector<std::string> texts;

protected:
    void customEvent(QEvent* event) override
    {
        if (const auto* send = dynamic_cast<const CComposerSendEvent*>(event))
            texts.push_back(send->Text());
    }
};

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }

} // namespace

class SharedDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxTypesAndKeys_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("cancelShown");
        QTest::newRow("ok, Enter") << 0 << int(Qt::Key_Return) << 1 << CMessageBoxDlg::kIconInformation << false;
        QTest::newRow("ok/cancel, Escape") << 1 << int(Qt::Key_Escape) << 2 << CMessageBoxDlg::kIconExclamation << true;
        QTest::newRow("ok/cancel, Enter") << 1 << int(Qt::Key_Return) << 1 << CMessageBoxDlg::kIconExclamation << true;
        QTest::newRow("yes/no, y") << 4 << int(Qt::Key_Y) << 6 << CMessageBoxDlg::kIconQuestion << true;
        QTest::newRow("yes/no, n") << 4 << int(Qt::Key_N) << 7 << CMessageBoxDlg::kIconQuestion << true;
        QTest::newRow("yes/no, Escape") << 4 << int(Qt::Key_Escape) << 7 << CMessageBoxDlg::kIconQuestion << true;
        QTest::newRow("other, Enter") << 3 << int(Qt::Key_Return) << 1 << CMessageBoxDlg::kIconQuestion << true;
    }

    void messageBoxTypesAndKeys()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(int, icon);
        QFETCH(bool, cancelShown);
        CMessageBoxDlg box(QStringLiteral("text"), type, QStringLiteral("caption"));
        QCOMPARE(box.IconId(), icon);
        QCOMPARE(box.CancelButton()->isVisibleTo(&box), cancelShown);
        QTimer::singleShot(0, &box, [&box, key] { QTest::keyClick(&box, Qt::Key(key)); });
        box.exec();
        QCOMPARE(box.Result(), result);
    }

    void providerShowsTheIconAsked_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("shown");
        using platform::MessageBoxIcon;
        // As the first start's dial-up question asks.
        QTest::newRow("yes/no without an icon") << 4 << int(MessageBoxIcon::None) << CMessageBoxDlg::kIconNone;
        QTest::newRow("yes/no, question") << 4 << int(MessageBoxIcon::Question) << CMessageBoxDlg::kIconQuestion;
        QTest::newRow("ok, information") << 0 << int(MessageBoxIcon::Information)
                                         << CMessageBoxDlg::kIconInformation;
        QTest::newRow("ok/cancel, warning") << 1 << int(MessageBoxIcon::Warning) << CMessageBoxDlg::kIconExclamation;
        QTest::newRow("ok, error") << 0 << int(MessageBoxIcon::Error) << CMessageBoxDlg::kIconError;
    }

    void providerShowsTheIconAsked()
    {
        QFETCH(int, type);
        QFETCH(int, icon);
        QFETCH(int, shown);
        int seen = -1;
        int pictures = -1;
        auto* poll = new QTimer;
        connect(poll, &QTimer::timeout, poll, [&, poll] {
            auto* box = qobject_cast<CMessageBoxDlg*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            seen = box->IconId();
            pictures = 0;
            for (QLabel* label : box->findChildren<QLabel*>())
                pictures += label->isVisible() && !label->pixmap().isNull();
            box->reject();
        });
        poll->start(5);
        CMessageBoxDlgProvider provider;
        provider.Show("?", "Zelto", platform::MessageBoxType(type), platform::MessageBoxIcon(icon));
        QCOMPARE(seen, shown);
        QCOMPARE(pictures, shown == CMessageBoxDlg::kIconNone ? 0 : 1);
    }

    void yesNoBoxShowsItsOwnCaptions()
    {
        CMessageBoxDlg box(QStringLiteral("?"), 4, {});
        int picture = -1;
        QCOMPARE(CIconButton::MapCaption(box.OkButton()->text(), picture), QString::fromUtf8("是(Y)"));
        QCOMPARE(CIconButton::MapCaption(box.CancelButton()->text(), picture), QString::fromUtf8("否(N)"));
    }

    void favoriteNameLosesSlashesAndRefusesQuestionMarks()
    {
        zelto::test::ScriptedMessageBox boxes;
        CAddFavoriteDlg dialog(Big5("http://站台"), nullptr);
        QCOMPARE(dialog.NameEdit()->text(), QString::fromUtf8("http---站台"));
        dialog.show();
        dialog.NameEdit()->setText(QStringLiteral("why?"));
        boxes.Answer(MessageBoxResult::Ok);
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(boxes.Asked().size(), size_t(1));
        QCOMPARE(boxes.Asked()[0].text, Big5("檔名中不可以包含下列字元") + "\r\n\t\\/:*?\"<>|");
        dialog.NameEdit()->setText(QString::fromUtf8("功課"));
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Name(), Big5("功課"));
    }

    void newFolderNameMayBeEmpty()
    {
        CNewFolderDlg dialog(nullptr, "/tmp");
        dialog.accept();
        QCOMPARE(dialog.GetName(), std::string());
        dialog.NameEdit()->setText(QStringLiteral("x"));
        dialog.accept();
        QCOMPARE(dialog.GetName(), std::string("x"));
    }

    void composerKeepsButtonsUnderTheEditAndCentred()
    {
        auto* composer = new CTextComposerDlg(nullptr);
        composer->show();
        for (QSize size : {QSize(480, 320), QSize(700, 500), QSize(300, 200)}) {
            composer->resize(size);
            QTest::qWait(0);
            const QRect edit = composer->Edit()->geometry();
            const QRect send = composer->SendButton()->geometry();
            const QRect cancel = composer->CancelButton()->geometry();
            QCOMPARE(send.top(), edit.bottom() + 1 + 10);
            QCOMPARE(cancel.top(), send.top());
            QCOMPARE(edit.width(), size.width() - 2 * edit.left());
            QVERIFY(std::abs(send.left() - (size.width() - cancel.right() - 1)) <= 1);
        }
        composer->close();
    }

    void composerSendsItsTextOnlyToALiveOwner()
    {
        Receiver receiver;
        auto* composer = new CTextComposerDlg(&receiver);
        QPointer<CTextComposerDlg> alive(composer);
        composer->show();
        composer->Edit()->setPlainText(QString::fromUtf8("你好\nBBS"));
        composer->accept();
        // The composer is gone before the view reads the text.
        QTRY_VERIFY(alive.isNull());
        QTRY_COMPARE(receiver.texts.size(), size_t(1));
        QCOMPARE(receiver.texts[0], Big5("你好\nBBS"));

        auto owner = std::make_unique<Receiver>();
        auto* orphan = new CTextComposerDlg(owner.get());
        orphan->show();
        owner.reset();
        // A post to the gone owner would warn about a null receiver.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        orphan->accept();
        QTest::qWait(0);
    }

    void folderPickerChecks()
    {
        zelto::test::TempHome home;
        const std::string root = home.Root().string();
        {
            // A root folder is fine without a question.
            zelto::test::ScriptedMessageBox boxes;
            QVERIFY(CheckOrCreateFolder("/"));
            QVERIFY(boxes.Asked().empty());
        }
        {
            // A trailing "/" and a ":" in a name are invalid.
            zelto::test::ScriptedMessageBox boxes;
            boxes.Answer(MessageBoxResult::Ok);
            boxes.Answer(MessageBoxResult::Ok);
            QVERIFY(!CheckOrCreateFolder(root + "/"));
            QVERIFY(!CheckOrCreateFolder(root + "/a:b"));
            QCOMPARE(boxes.Asked()[0].text, "The folder:\n\n" + root + "/\n\nis invalid. Please reenter.");
        }
        {
            // A missing folder with an inner blank is offered; No refuses it,
            // Yes creates it.
            zelto::test::ScriptedMessageBox boxes;
            boxes.Answer(MessageBoxResult::No);
            boxes.Answer(MessageBoxResult::Yes);
            const std::string path = root + "/my folder";
            QVERIFY(!CheckOrCreateFolder(path));
            QVERIFY(!FolderExists(path));
            QVERIFY(CheckOrCreateFolder(path));
            QVERIFY(FolderExists(path));
            QCOMPARE(boxes.Asked()[0].type, platform::MessageBoxType::YesNo);
            QCOMPARE(boxes.Asked()[0].text, "The folder:\n\n" + path +
                                                "\n\ndoes not exist. Do you want the folder to be created?");
        }
        {
            // Under a file nothing can be created.
            zelto::test::ScriptedMessageBox boxes;
            QFile file(QString::fromStdString(root + "/file"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            boxes.Answer(MessageBoxResult::Yes);
            boxes.Answer(MessageBoxResult::Ok);
            QVERIFY(!CheckOrCreateFolder(root + "/file/sub"));
            QCOMPARE(boxes.Asked()[1].text,
                     "The folder:\n\n" + root + "/file/sub\n\ncan not be created. Please double check.");
        }
    }

    void folderPickerWindowCreatesAndAcceptsANewFolder()
    {
        zelto::test::TempHome home;
        const QString root = QString::fromStdString(home.Root().string());
        CFolderPickerWnd picker(QStringLiteral("pick"), QString(), root, nullptr);
        QCOMPARE(picker.PathEdit()->text(), root);
        QVERIFY(picker.OkButton()->isEnabled());
        picker.PathEdit()->clear();
        QVERIFY(!picker.OkButton()->isEnabled());
        picker.PathEdit()->setText(root);
        zelto::test::ScriptedMessageBox boxes;
        picker.CreateFolder(Big5("功課"));
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.ResultPath(), platform::Utf8ToBig5(root.toStdString()) + "/" + Big5("功課"));
        QVERIFY(std::filesystem::is_directory(home.Root() / "功課"));
        QVERIFY(boxes.Asked().empty());
    }
};

QTEST_MAIN(SharedDialogsTest)
#include "shared_dialogs_test.moc"
