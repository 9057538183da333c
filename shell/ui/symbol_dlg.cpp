#include "shell/ui/symbol_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <filesystem>
#include <qdrawutil.h>

#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "resources/menu_resources.h"
#include "shell/ui/symbol_add_button_dlg.h"
#include "shell/ui/symbol_button.h"
#include "shell/ui/symbol_delete_dlg.h"
#include "shell/ui/symbol_edit_dlg.h"
#include "shell/ui/symbol_new_dlg.h"
#include "shell/ui/symbol_palette_host.h"
#include "terminal/ui/term_message.h"
#include "terminal/ui/termix_view.h"

namespace {

constexpr int kButtonsLeft = 10;
constexpr int kButtonsTop = 21;
// A COLORREF 0xFFB400: blue.
const QColor kCaptionColor(0x00, 0xB4, 0xFF);
constexpr char kTextLastCategory[] = "符號表中必須至少存在一項符號表！";

} // namespace

QWidget* CSymbolDlg::ActiveView() const
{
    return m_pHost ? m_pHost->ActiveView() : nullptr;
}

CSymbolDlg::CSymbolDlg(QWidget* parent) : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The static edge of a borderless tool window.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setObjectName(QStringLiteral("symbolPalette"));
}

bool CSymbolDlg::Create()
{
    if (m_bCreated)
        return false;
    m_bCreated = true;
    m_buttonFont = QFont(QString::fromUtf8("細明體"));
    m_buttonFont.setPixelSize(16);
    m_buttonFont.setWeight(QFont::Normal);
    m_buttonFont.setStyleHint(QFont::SansSerif);

    bool exists = false;
    const bool loaded = LoadSymbolFile(&exists);
    if (!loaded)
        LoadBuiltinSymbols();

    m_pCaptionFrame = new QFrame(this);
    m_pCaptionFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
    m_pCategory = new QComboBox(this);
    m_pCategory->setObjectName(QStringLiteral("category"));
    m_pCategory->setFocusPolicy(Qt::NoFocus);
    for (const std::string& name : m_names)
        m_pCategory->addItem(platform::QStringFromBig5(name));
    m_names.clear();
    m_pCategory->setCurrentIndex(m_nCurrent);
    connect(m_pCategory, &QComboBox::activated, this, &CSymbolDlg::OnSelChangeCategory);

    setFixedWidth(kWidth);
    if (QWidget* frame = parentWidget()) {
        const QPoint topRight = frame->mapToGlobal(QPoint(frame->width(), frame->height() / 4));
        move(topRight.x() - width() - 20, topRight.y());
    }
    BuildButtons();
    // The file holds what is shown, unless a file that could not be read is
    // kept for the user to correct.
    if (loaded || !exists)
        SaveSymbolFile();
    FocusActiveView();
    return true;
}

bool CSymbolDlg::LoadSymbolFile(bool* exists)
{
    const std::string path = CSymbolPaletteFile::ReadPath();
    std::vector<SymbolCategory> categories;
    const CSymbolPaletteFile::Status status = CSymbolPaletteFile::Load(path, &categories);
    *exists = status != CSymbolPaletteFile::Status::Missing;
    if (status != CSymbolPaletteFile::Status::Ok) {
        ShowTermText(CSymbolPaletteFile::StatusText(status, path));
        return false;
    }
    for (SymbolCategory& category : categories) {
        m_names.push_back(std::move(category.name));
        m_symbols.push_back(std::move(category.symbols));
    }
    return true;
}

void CSymbolDlg::LoadBuiltinSymbols()
{
    m_names.clear();
    m_symbols.clear();
    for (const SymbolCategory& category : CSymbolPaletteFile::Builtin()) {
        m_names.push_back(category.name);
        m_symbols.push_back(category.symbols);
    }
}

bool CSymbolDlg::SaveSymbolFile()
{
    std::vector<SymbolCategory> categories;
    for (int i = 0; i < m_pCategory->count() && size_t(i) < m_symbols.size(); ++i)
        categories.push_back({platform::Big5FromQString(m_pCategory->itemText(i)), m_symbols[size_t(i)]});
    std::string error;
    if (CSymbolPaletteFile::Save(CSymbolPaletteFile::WritePath(), categories, &error))
        return true;
    ShowTermText("無法儲存符號定義檔：" + error);
    return false;
}

void CSymbolDlg::DestroyButtons()
{
    for (CSymbolButton* button : m_buttons)
        delete button;
    m_buttons.clear();
}

void CSymbolDlg::BuildButtons()
{
    DestroyButtons();
    const std::string symbols =
        m_nCurrent >= 0 && size_t(m_nCurrent) < m_symbols.size() ? m_symbols[size_t(m_nCurrent)] : std::string();
    const int count = int(symbols.size() / 2);
    int x = kButtonsLeft;
    int y = kButtonsTop;
    for (int i = 0; i < count; ++i) {
        auto* button = new CSymbolButton(kFirstButtonId + i, symbols.substr(size_t(i) * 2, 2), this);
        button->setFont(m_buttonFont);
        button->setGeometry(x, y, kButtonSize, kButtonSize);
        connect(button, &QPushButton::clicked, this, [this, id = button->Id()] { OnSymbolButton(id); });
        connect(button, &CSymbolButton::ReleasedOutside, this, &CSymbolDlg::FocusActiveView);
        button->show();
        m_buttons.push_back(button);
        x += kButtonSize;
        if (x > width() - 20) {
            x = kButtonsLeft;
            y += kButtonSize;
        }
    }
    FitToButtons(count);
}

void CSymbolDlg::FitToButtons(int count)
{
    const int rows = (count + kButtonsPerRow - 1) / kButtonsPerRow;
    setFixedHeight(kButtonSize * rows + 61);
    const int right = width();
    const int bottom = height();
    m_pCaptionFrame->setGeometry(5, 16, right - 10, bottom - 45);
    m_pCategory->setGeometry(5, bottom - 30, right - 10, m_pCategory->sizeHint().height());
    m_pCaptionFrame->lower();
    update();
}

void CSymbolDlg::Rebuild()
{
    m_nCurrent = std::max(0, m_pCategory->currentIndex());
    BuildButtons();
}

void CSymbolDlg::OnSymbolButton(int id)
{
    const int index = id - kFirstButtonId;
    if (index >= 0 && size_t(index) < m_buttons.size()) {
        if (auto* term = qobject_cast<CTERMIXView*>(ActiveView()); term && term->IsConnected())
            term->SendToHost(m_buttons[size_t(index)]->Symbol());
    }
    FocusActiveView();
}

void CSymbolDlg::OnSelChangeCategory(int index)
{
    m_nCurrent = std::max(0, index);
    BuildButtons();
    FocusActiveView();
}

void CSymbolDlg::FocusActiveView()
{
    if (QWidget* view = ActiveView())
        view->setFocus();
}

void CSymbolDlg::PostHide()
{
    // The frame is the palette's parent.
    if (QWidget* frame = parentWidget())
        platform::PostMessage(frame, WM_ZE_HIDE_SYMBOLS);
}

// ---- editing ----

void CSymbolDlg::OnCommand(int id)
{
    switch (id) {
    case ID_SYMBOL_CLOSE:
        PostHide();
        break;
    case ID_SYMBOL_NEW: {
        CSymbolNewDlg dialog(this);
        if (dialog.exec() == QDialog::Accepted)
            AddCategory(dialog.m_strName, dialog.m_strSymbols);
        break;
    }
    case ID_SYMBOL_DELETE: {
        CSymbolDeleteDlg dialog(*m_pCategory, m_symbols, this);
        if (dialog.exec() == QDialog::Accepted)
            DeleteCategory(dialog.m_nIndex);
        break;
    }
    case ID_SYMBOL_EDIT: {
        CSymbolEditDlg dialog(*m_pCategory, m_symbols, this);
        if (dialog.exec() == QDialog::Accepted)
            ReplaceSymbols(dialog.m_symbols);
        break;
    }
    case ID_SYMBOL_ADD_BUTTON: {
        CSymbolAddButtonDlg dialog(*m_pCategory, this);
        if (dialog.exec() == QDialog::Accepted)
            AddSymbol(dialog.m_nIndex, dialog.m_strSymbol);
        break;
    }
    default:
        return;
    }
    FocusActiveView();
}

void CSymbolDlg::AddCategory(const std::string& name, const std::string& symbols)
{
    m_pCategory->addItem(platform::QStringFromBig5(name));
    m_symbols.push_back(symbols);
    Rebuild();
    SaveSymbolFile();
}

bool CSymbolDlg::DeleteCategory(int index)
{
    if (m_pCategory->count() <= 1) {
        ShowTermText(kTextLastCategory);
        return false;
    }
    if (index < 0 || index >= m_pCategory->count() || size_t(index) >= m_symbols.size())
        return false;
    m_pCategory->removeItem(index);
    m_symbols.erase(m_symbols.begin() + index);
    m_pCategory->setCurrentIndex(std::max(0, index - 1));
    Rebuild();
    SaveSymbolFile();
    return true;
}

void CSymbolDlg::ReplaceSymbols(const std::vector<std::string>& symbols)
{
    m_symbols = symbols;
    Rebuild();
    SaveSymbolFile();
}

void CSymbolDlg::AddSymbol(int index, const std::string& symbol)
{
    if (index < 0 || size_t(index) >= m_symbols.size())
        return;
    m_symbols[size_t(index)] += symbol.substr(0, 2);
    Rebuild();
    SaveSymbolFile();
}

// ---- drawing, dragging and the close box ----

QRect CSymbolDlg::CloseBoxArea() const
{
    return QRect(QPoint(width() - 17, 2), QPoint(width() - 4, 14));
}

void CSymbolDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    qDrawWinButton(&painter, rect(), colours, false, &colours.brush(QPalette::Button));
    painter.fillRect(QRect(QPoint(3, 3), QPoint(width() - 4, 12)), kCaptionColor);
    const int right = width();
    const QRect box(QPoint(right - 15, 3), QPoint(right - 6, 11));
    qDrawWinButton(&painter, box, colours, m_bClosePressed, &colours.brush(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawLine(right - 12, 5, right - 8, 9);
    painter.drawLine(right - 9, 5, right - 13, 9);
}

void CSymbolDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_bDragging = true;
    grabMouse();
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    if (CloseBoxArea().contains(event->position().toPoint())) {
        m_bClosePressed = true;
        m_bCloseAtDragStart = true;
        update();
    }
}

void CSymbolDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    if (!m_bCloseAtDragStart) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    const bool inside = CloseBoxArea().contains(event->position().toPoint());
    if (inside != m_bClosePressed) {
        m_bClosePressed = inside;
        update();
    }
}

void CSymbolDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bDragging) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    releaseMouse();
    FocusActiveView();
    const bool close = m_bCloseAtDragStart && CloseBoxArea().contains(event->position().toPoint());
    m_bDragging = false;
    m_bClosePressed = false;
    m_bCloseAtDragStart = false;
    if (close)
        PostHide();
    update();
}

void CSymbolDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    FocusActiveView();
}

void CSymbolDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    for (const MenuItemDef& item : LoadResourceMenu(kMenuSymbolPalette).front().items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.id);
    }
    QAction* chosen = menu.exec(event->globalPos());
    FocusActiveView();
    if (chosen)
        OnCommand(chosen->data().toInt());
}

void CSymbolDlg::closeEvent(QCloseEvent* event)
{
    PostHide();
    QFrame::closeEvent(event);
}
