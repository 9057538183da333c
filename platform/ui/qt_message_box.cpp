#include "platform/ui/qt_big5.h"
#include "platform/ui/qt_message_box.h"

#include "platform/big5.h"
#include "platform/ui/button_caption.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

namespace {

QString FromBig5(const std::string& text)
{
    QString shown = QStringFromBig5(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

constexpr int kTitleBarButtons = 160;

QMessageBox::Icon ToQtIcon(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::None:
        return QMessageBox::NoIcon;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Error:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box sized to a short text is narrower than its title bar needs, and
// the window manager elides the title to "...". Room for the title in a
// bold face plus the title bar's buttons keeps it whole.
void MakeRoomForTitle(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
}

} // namespace

MessageBoxResult QtMessageBox::Show(const std::string& text, const std::string& caption, MessageBoxType type,
                                    MessageBoxIcon icon)
{
    QMessageBox box(QApplication::activeWindow());
    // A box without a caption of its own carries the program's name.
    box.setWindowTitle(caption.empty() ? QApplication::applicationDisplayName() : FromBig5(caption));
    // Plain text: what a host or a file put in the message must not become markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(FromBig5(text));
    box.setIcon(ToQtIcon(icon));

    // The suite's captions; their mnemonics let a plain "y" or "n" answer.
    const auto add = [&box](QMessageBox::StandardButton button, const char* caption) {
        QPushButton* added = box.addButton(button);
        added->setText(MapButtonCaptionWithMnemonic(QString::fromLatin1(caption)));
        return added;
    };
    QPushButton* accept = nullptr;
    QPushButton* reject = nullptr;
    switch (type) {
    case MessageBoxType::Ok:
        accept = add(QMessageBox::Ok, "ok");
        reject = accept;
        break;
    case MessageBoxType::OkCancel:
        accept = add(QMessageBox::Ok, "ok");
        reject = add(QMessageBox::Cancel, "cancel");
        break;
    case MessageBoxType::YesNo:
        accept = add(QMessageBox::Yes, "yes");
        reject = add(QMessageBox::No, "no");
        break;
    case MessageBoxType::YesNoCancel:
        accept = add(QMessageBox::Yes, "yes");
        add(QMessageBox::No, "no");
        reject = add(QMessageBox::Cancel, "cancel");
        break;
    }
    MakeRoomForTitle(box);
    box.setDefaultButton(accept);
    box.setEscapeButton(reject);
    box.exec();

    bool accepted = box.clickedButton() == accept;
    switch (type) {
    case MessageBoxType::Ok:
        return MessageBoxResult::Ok;
    case MessageBoxType::OkCancel:
        return accepted ? MessageBoxResult::Ok : MessageBoxResult::Cancel;
    case MessageBoxType::YesNo:
        return accepted ? MessageBoxResult::Yes : MessageBoxResult::No;
    case MessageBoxType::YesNoCancel:
        return accepted ? MessageBoxResult::Yes
            : box.clickedButton() == reject || !box.clickedButton() ? MessageBoxResult::Cancel
                                                                      : MessageBoxResult::No;
    }
    return MessageBoxResult::Cancel;
}

} // namespace platform
