#include "ringlink/ui/share_friend_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ringlink {

CShareFriendDlg::CShareFriendDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ZE 免費撥接精靈"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral(
        "本對話盒只會出現一次。\n\n非常感謝您使用我們的免費撥接， 請問你想要將免費撥接介紹給你的好朋友知道嗎？"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton(QStringLiteral("是的，我想告訴我的朋友"));
    auto* no = new QPushButton(QStringLiteral("不用了，謝謝"));
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace ringlink
