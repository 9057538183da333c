#include "settings/ui/setup_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "settings/ui/ansi_color_font.h"
#include "settings/ui/app_page.h"
#include "settings/ui/banner_dlg.h"
#include "settings/ui/bbs_setup.h"
#include "settings/ui/bitmap_tree_ctrl.h"
#include "settings/ui/chinese_page.h"
#include "settings/ui/display_page.h"
#include "settings/ui/hot_key_dlg.h"
#include "settings/ui/network_page.h"
#include "settings/ui/page_setup.h"
#include "settings/ui/startup_setup.h"
#include "settings/ui/term_setup.h"
#include "settings/ui/settings_page.h"
#include "settings/ui/terminal_tabs.h"
#include "terminal/term_settings.h"

namespace {

constexpr int kPictureSize = 18;
constexpr int kItemHeight = 22;

struct PageInfo {
    const char* label;
    const char* title;
    const char* subtitle;
};

// Tree order.
const PageInfo kPages[CSetupDlg::kPageCount] = {
    {"啟動", " 啟動", "指定Zelto開啟時分頁動作  "},
    {"分頁設定", " 分頁設定", "開啟新分頁相關設定  "},
    {"擋廣告", " 擋廣告", "阻擋廣告相關設定  "},
    {"BBS設定", " BBS設定", "BBS各類設定  "},
    {"顯示方式", " 顯示方式", "設定BBS畫面顯示  "},
    {"字型及顏色", " 顏色", "定義BBS顯示顏色  "},
    {"終端機", " 終端機", "終端機相關設定  "},
    {"快速鍵", " 快速鍵設定", "BBS字串快速鍵  "},
    {"全型", " 全形設定", "設定自動偵測全形文字及符號  "},
    {"連線", " 連線設定", "連線相關設定  "},
    {"應用程式", " 應用程式設定", "有關應用程式設定  "},
};

// The order in which the pages are built, and the one in which they store.
constexpr int kCreateOrder[] = {CSetupDlg::kStartup, CSetupDlg::kBlocking,   CSetupDlg::kTabs,
                                CSetupDlg::kBbs,     CSetupDlg::kDoubleByte, CSetupDlg::kColorFont,
                                CSetupDlg::kDisplay, CSetupDlg::kTerminal,   CSetupDlg::kPrograms,
                                CSetupDlg::kNetwork, CSetupDlg::kHotKeys};
constexpr int kApplyOrder[] = {CSetupDlg::kTabs,    CSetupDlg::kDoubleByte, CSetupDlg::kDisplay,
                               CSetupDlg::kBbs,     CSetupDlg::kNetwork,    CSetupDlg::kStartup,
                               CSetupDlg::kTerminal, CSetupDlg::kPrograms,  CSetupDlg::kBlocking,
                               CSetupDlg::kHotKeys, CSetupDlg::kColorFont};

// Our own 18 x 18 picture for each page: a coloured tile with a sign.
QIcon PagePicture(int index)
{
    static const QColor kTiles[CSetupDlg::kPageCount] = {
        QColor(0x2E, 0x8B, 0x57), QColor(0x46, 0x82, 0xB4), QColor(0xCD, 0x37, 0x37), QColor(0x6A, 0x5A, 0xCD),
        QColor(0x20, 0xB2, 0xAA), QColor(0xDA, 0x70, 0xD6), QColor(0x2F, 0x4F, 0x4F), QColor(0xD2, 0x69, 0x1E),
        QColor(0xB8, 0x86, 0x0B), QColor(0x1E, 0x90, 0xFF), QColor(0x70, 0x80, 0x90),
    };
    static const char* const kSigns[CSetupDlg::kPageCount] = {"▶", "▤", "⊘", "B", "◐", "A", "▣", "K", "全", "⇄", "◆"};
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kTiles[index].darker(140));
    painter.setBrush(kTiles[index]);
    painter.drawRoundedRect(QRectF(0.5, 0.5, kPictureSize - 1, kPictureSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kPictureSize, kPictureSize), Qt::AlignCenter, QString::fromUtf8(kSigns[index]));
    return QIcon(picture);
}

// Our own tree background: pale green, lighter toward the right, the same
// on every row so that it tiles without seams.
QImage TreeBackground()
{
    QImage picture(354, 410, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 354, 0);
    shade.setColorAt(0, QColor(0xE4, 0xF3, 0xE0));
    shade.setColorAt(1, QColor(0xF8, 0xFD, 0xF6));
    painter.fillRect(picture.rect(), shade);
    return picture;
}

} // namespace

CSetupDlg::CSetupDlg(QWidget* parent, int startPage, CTermColorProfile& profile,
                     CTermColorProfile::ColorTable& colors, CTerminalTabs& tabs, const FrameFields& fields,
                     PageFactory factory)
    : QDialog(parent)
    , m_nCurrentPage(startPage >= 0 && startPage < kPageCount ? startPage : 0)
    , m_profile(profile)
    , m_colors(colors)
    , m_tabs(tabs)
    , m_fields(fields)
    , m_factory(std::move(factory))
{
    setWindowTitle(QString::fromUtf8("設定"));
    InitDialog();
}

CSetupDlg::~CSetupDlg() = default;

QString CSetupDlg::PageLabel(int index) { return QString::fromUtf8(kPages[index].label); }

CSettingsPage* CSetupDlg::CreatePage(int index, QWidget* parent)
{
    if (m_factory)
        return m_factory(index, parent);
    const QString title = QString::fromUtf8(kPages[index].title);
    const QString subtitle = QString::fromUtf8(kPages[index].subtitle);
    switch (index) {
    case kStartup: return new CStartupSetup(title, subtitle, m_fields, parent);
    case kTabs: return new CPageSetup(title, subtitle, m_fields, parent);
    case kBlocking: return new CBannerDlg(title, subtitle, m_fields, parent);
    case kBbs: return new CBbsSetup(title, subtitle, parent);
    case kDisplay: return new DisplayPage(title, subtitle, parent);
    case kColorFont: return new CAnsiColor_Font(title, subtitle, m_profile, m_colors, m_tabs, parent);
    case kTerminal: return new TermSetup(title, subtitle, parent);
    case kHotKeys: return new HotKeyDlg(title, subtitle, parent);
    case kDoubleByte: return new ChinesePage(title, subtitle, parent);
    case kNetwork: return new NetworkPage(title, subtitle, parent);
    default: return new AppPage(title, subtitle, parent);
    }
}

void CSetupDlg::InitDialog()
{
    auto* outer = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);

    m_pTree = new CBitmapTreeCtrl(this);
    m_pTree->setHeaderHidden(true);
    m_pTree->setColumnCount(1);
    m_pTree->setIconSize(QSize(kPictureSize, kPictureSize));
    m_pTree->setFixedWidth(156);
    m_pTree->SetBackgroundBitmap(TreeBackground());
    middle->addWidget(m_pTree);

    m_pPageArea = new QWidget(this);
    m_pPageArea->setMinimumSize(440, 400);
    auto* stack = new QStackedLayout(m_pPageArea);
    stack->setContentsMargins(2, 9, 2, 2);
    middle->addWidget(m_pPageArea, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QString::fromUtf8("確定"), this);
    m_pDefaults = new QPushButton(QString::fromUtf8("預設值"), this);
    m_pApply = new QPushButton(QString::fromUtf8("套用"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    for (QPushButton* button : {ok, m_pDefaults, m_pApply, cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CSetupDlg::accept);
    connect(m_pDefaults, &QPushButton::clicked, this, &CSetupDlg::OnDefaults);
    connect(m_pApply, &QPushButton::clicked, this, &CSetupDlg::OnApplySettings);
    connect(cancel, &QPushButton::clicked, this, &CSetupDlg::reject);

    for (int index = 0; index < kPageCount; ++index) {
        QTreeWidgetItem* parentItem = index > kBbs ? m_items[kBbs] : nullptr;
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_pTree);
        item->setText(0, PageLabel(index));
        item->setIcon(0, PagePicture(index));
        item->setSizeHint(0, QSize(-1, kItemHeight));
        m_items[size_t(index)] = item;
    }

    for (int index : kCreateOrder) {
        CSettingsPage* page = CreatePage(index, m_pPageArea);
        m_pages[size_t(index)] = page;
        stack->addWidget(page);
        page->ShowBanner();
        page->hide();
    }
    m_bInitialized = true;
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, &CSetupDlg::OnSelChangedTree);
    m_items[kBbs]->setExpanded(true);
    m_pTree->setCurrentItem(m_items[size_t(m_nCurrentPage)]);
    stack->setCurrentWidget(m_pages[size_t(m_nCurrentPage)]);
    m_pages[size_t(m_nCurrentPage)]->show();
    m_pTree->setFocus();
}

int CSetupDlg::IndexOfItem(const QTreeWidgetItem* item) const
{
    for (int index = 0; index < kPageCount; ++index)
        if (m_items[size_t(index)] == item)
            return index;
    return -1;
}

void CSetupDlg::OnSelChangedTree(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    const int index = IndexOfItem(current);
    if (!m_bInitialized || index < 0)
        return;
    static_cast<QStackedLayout*>(m_pPageArea->layout())->setCurrentWidget(m_pages[size_t(index)]);
    m_nCurrentPage = index;
}

void CSetupDlg::OnDefaults()
{
    // The hot keys have no defaults to go back to.
    if (m_nCurrentPage != kHotKeys)
        m_pages[size_t(m_nCurrentPage)]->RestoreDefaults();
}

void CSetupDlg::OnApplySettings()
{
    for (int index : kApplyOrder)
        m_pages[size_t(index)]->Apply();
    StoreAndRefresh();
}

void CSetupDlg::accept()
{
    for (int index : kApplyOrder)
        m_pages[size_t(index)]->OnOK();
    QDialog::accept();
}

COLORREF CSetupDlg::HighlightUrlColor() const
{
    const auto* bbs = dynamic_cast<const CBbsSetup*>(m_pages[kBbs]);
    return bbs ? bbs->HighlightColor() : g_TermSettings.m_crHighlightUrl;
}

void CSetupDlg::StoreAndRefresh()
{
    m_profile.SetColors(m_colors);
    m_profile.Save();
    g_TermSettings.m_crHighlightUrl = HighlightUrlColor();
    g_TermSettings.SaveAll();
    CTermColorProfile::ColorTable colors;
    m_profile.GetColors(colors);
    // One walk over the views; web pages are skipped.
    const int count = m_tabs.ViewCount();
    for (int view = 0; view < count; ++view) {
        if (!m_tabs.IsTerminal(view))
            continue;
        m_tabs.SetColors(view, colors);
        if (m_tabs.IsConnected(view))
            m_tabs.RedrawAllRows(view);
    }
    const int active = m_tabs.ActiveView();
    if (active >= 0 && active < count && m_tabs.IsTerminal(active))
        m_tabs.UpdateCaretPos(active);
    ApplySettingsToTerminals(m_tabs);
}
