#include "inkboard/ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "inkboard/symbol_codes.h"
#include "inkboard/ui/about_dlg.h"
#include "inkboard/ui/color_palette_bar.h"
#include "inkboard/ui/icon_color_button.h"
#include "inkboard/ui/inkboard_view.h"
#include "inkboard/ui/lock_key_panes.h"
#include "inkboard/ui/margin_ruler.h"
#include "platform/folders.h"
#include "platform/big5.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ui/qt_big5.h"
#include "platform/ui/window_class_server.h"

// Resources of a static library must be registered by hand; from the global
// namespace, as the macro requires.
static void RegisterInkboardIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(inkboard_icons);
        return true;
    }();
    (void)registered;
}

namespace {

const QString kFilter = QStringLiteral("ANSI Files (*.ansi);;Text Files (*.txt);;All Files (*)");

// The character of a Big5 code, or the code itself where none can be shown.
QString KanaText(uint16_t code)
{
    const char32_t unicode = platform::Big5PairToUnicode(static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code));
    // The code page puts some codes in the private use area, which no font draws.
    const bool drawable = unicode && !(unicode >= 0xE000 && unicode <= 0xF8FF);
    return drawable ? QString::fromUcs4(&unicode, 1) : QString::number(code, 16).toUpper();
}

} // namespace

CMainFrame::CMainFrame()
{
    RegisterInkboardIcons();
    m_doc.SetPrompts(this);
    m_pView = new CInkboardView(&m_doc, this);
    m_pView->SetFrame(this);
    setCentralWidget(m_pView);
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();

    m_pPalette = new CColorPaletteBar;
    m_pPalette->SetView(m_pView);
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("PaletteBar"));
    dock->setWidget(m_pPalette);
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    auto* noTitle = new QWidget(dock);
    noTitle->setFixedHeight(0);
    dock->setTitleBarWidget(noTitle);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    connect(m_pView, &CInkboardView::foregroundShown, m_pPalette, &CColorPaletteBar::SetForegroundShown);
    connect(m_pView, &CInkboardView::backgroundShown, m_pPalette, &CColorPaletteBar::SetBackgroundShown);
    connect(m_pView, &CInkboardView::statusTextChanged, m_pMessagePane, &QLabel::setText);
    connect(m_pView, &CInkboardView::modifiedChanged, this, [this] {
        UpdateTitle();
        UpdateCommandStates();
    });

    ReadMainProgramPath();
    LoadSettings();
    m_pView->SetEditFont(FontFromSettings(m_settings.m_font));
    m_doc.m_onReset = [this] {
        m_pView->OnInitialUpdate();
        UpdateTitle();
    };
    m_pView->OnInitialUpdate();
    UpdateTitle();
    resize(1000, 760);
    setWindowIcon(QIcon(QStringLiteral(":/icons/inkboard/inkboard.xpm")));

    m_pClassServer = std::make_unique<platform::WindowClassServer>(this, kWindowClass);
    m_pClassServer->Register();
}

CMainFrame::~CMainFrame()
{
    SaveSettings();
}

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, this);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    m_actions[id] = action;
    return action;
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("檔案(&F)"));
    connect(AddCommand(file, 57600, QStringLiteral("開啟新檔(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this] { OnFileCommand(m_doc.OnFileNew()); });
    connect(AddCommand(file, 57601, QStringLiteral("開啟舊檔(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [this] { OnFileCommand(m_doc.OnFileOpen()); });
    connect(AddCommand(file, 57603, QStringLiteral("儲存檔案(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { OnFileCommand(m_doc.OnFileSave()); });
    connect(AddCommand(file, 57604, QStringLiteral("另存新檔(&A)...")), &QAction::triggered, this,
            [this] { OnFileCommand(m_doc.OnFileSaveAs()); });
    file->addSeparator();
    connect(AddCommand(file, 57607, QStringLiteral("列印(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, m_pView, &CInkboardView::OnPrint);
    connect(AddCommand(nullptr, 57608, QStringLiteral("列印")), &QAction::triggered, m_pView, &CInkboardView::OnPrint);
    connect(AddCommand(file, 57609, QStringLiteral("預覽列印(&V)")), &QAction::triggered, m_pView,
            &CInkboardView::OnPrintPreview);
    file->addSeparator();
    m_pRecentMenu = file->addMenu(QStringLiteral("最近的檔案"));
    file->addSeparator();
    connect(file->addAction(QStringLiteral("結束(&X)")), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編輯(&E)"));
    connect(AddCommand(edit, 57643, QStringLiteral("Undo(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z)),
            &QAction::triggered, m_pView, &CInkboardView::OnEditUndo);
    edit->addSeparator();
    connect(AddCommand(edit, 57635, QStringLiteral("剪下(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, m_pView, &CInkboardView::OnEditCut);
    connect(AddCommand(edit, 57634, QStringLiteral("複製(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, m_pView, &CInkboardView::OnEditCopy);
    connect(AddCommand(edit, 57637, QStringLiteral("貼上(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V)),
            &QAction::triggered, m_pView, &CInkboardView::OnEditPaste);
    connect(AddCommand(edit, 57642, QStringLiteral("全選(&A)"), QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, m_pView, &CInkboardView::OnEditSelectAll);
    edit->addSeparator();
    connect(AddCommand(edit, 32795, QStringLiteral("重新調整\tF3")), &QAction::triggered, m_pView,
            &CInkboardView::OnReformat);
    connect(AddCommand(edit, 57661, QStringLiteral("傳送資料"), QKeySequence(Qt::Key_F4)), &QAction::triggered,
            m_pView, &CInkboardView::OnSendData);
    connect(AddCommand(edit, 32798, QStringLiteral("剪下並貼上\tF5")), &QAction::triggered, m_pView,
            &CInkboardView::OnCutAndSend);
    connect(AddCommand(edit, 32793, QStringLiteral("字型(&F)"), QKeySequence(Qt::Key_F2)), &QAction::triggered,
            m_pView, &CInkboardView::OnFont);
    connect(AddCommand(nullptr, 1125, QStringLiteral("重新調整"), QKeySequence(Qt::Key_F3)), &QAction::triggered,
            m_pView, &CInkboardView::OnReformat);
    connect(AddCommand(nullptr, 1124, QStringLiteral("閃爍"), QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, m_pView, &CInkboardView::ToggleBlink);
    connect(AddCommand(nullptr, 1046, QStringLiteral("底線"), QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, m_pView, &CInkboardView::ToggleUnderline);
    connect(AddCommand(nullptr, 32802, QStringLiteral("Big5 碼表")), &QAction::triggered, m_pView,
            &CInkboardView::OnBig5Table);
    connect(AddCommand(nullptr, 107, QStringLiteral("執行 Zelto")), &QAction::triggered, this,
            &CMainFrame::StartMainProgram);

    QMenu* view = menuBar()->addMenu(QStringLiteral("檢視(&V)"));
    QAction* symbols = AddCommand(view, 32830, QStringLiteral("符號工具列"));
    QAction* kana = AddCommand(view, 38888, QStringLiteral("日文工具列"));
    symbols->setCheckable(true);
    kana->setCheckable(true);
    symbols->setChecked(true);
    kana->setChecked(true);
    connect(symbols, &QAction::triggered, this, [this](bool on) { m_pSymbolBar->setVisible(on); });
    connect(kana, &QAction::triggered, this, [this](bool on) { m_pKanaBar->setVisible(on); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("說明(&H)"));
    connect(AddCommand(help, 57664, QStringLiteral("關於 Inkboard(&A)...")), &QAction::triggered, this, [this] {
        CAboutDlg about(this);
        about.exec();
    });
}

void CMainFrame::CreateToolBars()
{
    m_pMainBar = addToolBar(QStringLiteral("139"));
    m_pMainBar->setObjectName(QStringLiteral("MainBar"));
    QStyle* s = style();
    Action(57600)->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    Action(57601)->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    Action(57603)->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    for (int id : {57600, 57601, 57603, 57635, 57634, 57637, 1125, 57661, 32798, 32830, 38888, 32802, 57664})
        m_pMainBar->addAction(Action(id));

    m_pSymbolBar = new QToolBar(QStringLiteral("195"), this);
    m_pSymbolBar->setObjectName(QStringLiteral("SymbolBar"));
    for (size_t i = 0; i < std::size(kSymbolCodes); ++i) {
        const int id = kSymbolCodes[i].id;
        QString text;
        for (const char* p = kSymbolCodes[i].bytes; p[0] && p[1]; p += 2)
            text += KanaText(static_cast<uint16_t>(static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1])));
        connect(AddCommand(nullptr, id, text), &QAction::triggered, m_pView, [this, id] { m_pView->OnSymbol(id); });
        m_pSymbolBar->addAction(Action(id));
    }
    addToolBar(Qt::BottomToolBarArea, m_pSymbolBar);
    m_pSymbolBar->setAllowedAreas(Qt::BottomToolBarArea);

    m_pKanaBar = new QToolBar(QStringLiteral("196"), this);
    m_pKanaBar->setObjectName(QStringLiteral("KanaBar"));
    for (size_t i = 0; i < std::size(kKanaCodes); ++i) {
        const int id = kFirstKanaId + static_cast<int>(i);
        connect(AddCommand(nullptr, id, KanaText(kKanaCodes[i])), &QAction::triggered, m_pView,
                [this, id] { m_pView->OnKana(id); });
        m_pKanaBar->addAction(Action(id));
    }
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, m_pKanaBar);
    m_pKanaBar->setAllowedAreas(Qt::BottomToolBarArea);
    // The menu checks follow the bars however they were shown or hidden.
    connect(m_pSymbolBar, &QToolBar::visibilityChanged, Action(32830), &QAction::setChecked);
    connect(m_pKanaBar, &QToolBar::visibilityChanged, Action(38888), &QAction::setChecked);
    for (QToolBar* bar : {m_pSymbolBar, m_pKanaBar})
        for (QAction* a : bar->actions())
            if (QWidget* w = bar->widgetForAction(a))
                w->setFocusPolicy(Qt::NoFocus);
}

void CMainFrame::CreateStatusBar()
{
    m_pMessagePane = new QLabel(this);
    statusBar()->addWidget(m_pMessagePane, 1);
    m_pRunButton = new CIconColorButton(this);
    m_pRunButton->setObjectName(QStringLiteral("RunButton"));
    m_pRunButton->SetIcon(style()->standardIcon(QStyle::SP_MediaPlay), style()->standardIcon(QStyle::SP_ArrowRight));
    m_pRunButton->setToolTip(QStringLiteral("執行 Zelto"));
    m_pRunButton->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QString(16, QLatin1Char(' '))) + 8);
    m_pRunButton->setFocusPolicy(Qt::NoFocus);
    connect(m_pRunButton, &QAbstractButton::clicked, this, &CMainFrame::StartMainProgram);
    statusBar()->addPermanentWidget(m_pRunButton);
    new CLockKeyPanes(statusBar());
}

void CMainFrame::ReadMainProgramPath()
{
    m_strInstallFolder = platform::InstallFolder();
}

void CMainFrame::StartMainProgram()
{
    if (m_strInstallFolder.empty())
        return;
    platform::StartProcess({m_strInstallFolder + "zelto"});
}

void CMainFrame::LoadSettings()
{
    m_settings.LoadSettings();
    UpdateRecentMenu();
}

void CMainFrame::SaveSettings()
{
    if (m_bSettingsSaved)
        return;
    m_bSettingsSaved = true;
    m_settings.SaveSettings();
}

QFont CMainFrame::FontFromSettings(const EditFont& f)
{
    QFont font(platform::QStringFromBig5(f.faceName));
    // The face may be missing here: any CJK fixed-pitch face fontconfig has.
    font.setFamilies({platform::QStringFromBig5(f.faceName), QStringLiteral("WenQuanYi Zen Hei Mono"),
                      QStringLiteral("Noto Sans Mono CJK TC"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(std::max(6, std::abs(f.height)));
    // Weight 0 is "any weight" in a font description.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
    font.setItalic(f.italic != 0);
    font.setUnderline(f.underline != 0);
    font.setStrikeOut(f.strikeOut != 0);
    return font;
}

void CMainFrame::StoreEditFont(const QFont& font)
{
    EditFont& f = m_settings.m_font;
    const QFontInfo info(font);
    f.height = -(font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize());
    f.width = 0;
    f.weight = font.weight();
    f.italic = font.italic() ? 1 : 0;
    f.underline = font.underline() ? 1 : 0;
    f.strikeOut = font.strikeOut() ? 1 : 0;
    f.faceName = platform::Big5FromQString(font.family());
}

void CMainFrame::SyncSwitches(bool blink, bool underline)
{
    if (!m_pPalette)
        return;
    m_pPalette->SetBlinkShown(blink);
    m_pPalette->SetUnderlineShown(underline);
}

bool CMainFrame::OpenFromCommandLine(const std::string& path)
{
    const bool opened = m_doc.OpenPath(path);
    OnFileCommand(opened);
    return opened;
}

void CMainFrame::OnFileCommand(bool done)
{
    if (done && !m_doc.Path().empty()) {
        m_settings.AddRecentFile(m_doc.Path());
        UpdateRecentMenu();
    }
    m_pView->RepaintPage();
    UpdateTitle();
    UpdateCommandStates();
}

void CMainFrame::UpdateRecentMenu()
{
    m_pRecentMenu->clear();
    int n = 0;
    for (const std::string& path : m_settings.RecentFiles()) {
        const QString shown = QStringLiteral("&%1 %2").arg(++n).arg(QString::fromStdString(path));
        connect(m_pRecentMenu->addAction(shown), &QAction::triggered, this, [this, path] {
            const bool opened = m_doc.OpenPath(path);
            if (!opened && m_doc.Path().empty())
                m_settings.RemoveRecentFile(path);
            OnFileCommand(opened);
            UpdateRecentMenu();
        });
    }
    m_pRecentMenu->setEnabled(n > 0);
}

void CMainFrame::UpdateTitle()
{
    QString title = QString::fromStdString(m_doc.Title());
    if (m_doc.IsDirty())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

void CMainFrame::UpdateCommandStates()
{
    Action(57643)->setEnabled(m_doc.Buffer().CanUndo());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_doc.SaveModifiedPrompt()) {
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}

DocumentPrompts::Answer CMainFrame::AskSaveModified()
{
    // Through the suite's box, so its buttons carry the suite's captions.
    using platform::MessageBoxResult;
    const auto answer = platform::ShowMessageBox(platform::Utf8ToBig5("此文件已被修改。\n是否儲存檔案？"),
                                                 platform::Utf8ToBig5("注意"), platform::MessageBoxType::YesNoCancel,
                                                 platform::MessageBoxIcon::Question);
    return answer == MessageBoxResult::Yes ? Answer::Yes : answer == MessageBoxResult::No ? Answer::No : Answer::Cancel;
}

std::optional<std::string> CMainFrame::AskOpenPath()
{
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, kFilter);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> CMainFrame::AskSavePath(const std::string& proposed)
{
    QFileDialog dialog(this, {}, QString::fromStdString(proposed), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ansi"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

void CMainFrame::ShowFileError(const std::string& message)
{
    QMessageBox::warning(this, QStringLiteral("Inkboard"), QString::fromStdString(message));
}

bool CMainFrame::AskOverwrite(const std::string& message)
{
    return QMessageBox::question(this, QStringLiteral("注意"), QString::fromStdString(message),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
