#include <QPainter>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include "platform/big5.h"
#include "settings/ui/tab_group_save_dlg.h"

namespace {

QIcon Solid(QColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

class TabGroupSaveDlgTest : public QObject {
    Q_OBJECT

private slots:
    void removeTheMiddleOfThree()
    {
        CTabGroupSaveDlg dialog;
        dialog.SetImages(Solid(Qt::black), Solid(Qt::blue));
        dialog.AddBbsEntry("one", "telnet://one:23");
        dialog.AddWebEntry("two", "http://two/");
        dialog.AddWebEntry("three", "http://three/");
        dialog.OnInitDialog();
        QTreeWidget* list = dialog.List();
        QCOMPARE(list->topLevelItemCount(), 3);
        // Icons by kind.
        QCOMPARE(list->topLevelItem(0)->icon(0).pixmap(16).toImage().pixel(8, 8), QColor(Qt::black).rgb());
        QCOMPARE(list->topLevelItem(1)->icon(0).pixmap(16).toImage().pixel(8, 8), QColor(Qt::blue).rgb());
        // Nothing chosen: nothing removed.
        dialog.OnRemove();
        QCOMPARE(dialog.GetCount(), 3);
        list->setCurrentItem(list->topLevelItem(1));
        dialog.OnRemove();
        QCOMPARE(dialog.GetCount(), 2);
        QCOMPARE(dialog.GetTitle(1), std::string("three"));
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(dialog.GetTitle(2), std::string());
        QCOMPARE(dialog.GetKind(-1), -1);
    }

    void emptyListAndTheFolderName()
    {
        CTabGroupSaveDlg dialog;
        dialog.SetFolderName(platform::Utf8ToBig5("資料夾"));
        dialog.OnInitDialog();
        dialog.OnRemove();
        QCOMPARE(dialog.GetCount(), 0);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edit1158"));
        QCOMPARE(edit->text(), QStringLiteral("資料夾"));
        edit->setText(QStringLiteral("新群組"));
        dialog.accept();
        QCOMPARE(dialog.GetFolderName(), platform::Utf8ToBig5("新群組"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("群組儲存"));
    }
};

QTEST_MAIN(TabGroupSaveDlgTest)
#include "tab_group_save_dlg_test.moc"
