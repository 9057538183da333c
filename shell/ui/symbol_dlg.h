#pragma once
// The floating Big5 symbol palette of the main window. The frame builds the
// object with the frame and the window on first use. The categories come
// from "Symbol.def" (else the built-in set); a click on a symbol sends its
// two bytes through the terminal in front, and the focus goes back there
// after almost every interaction so that typing continues in the terminal.
#include <QFont>
#include <QFrame>
#include <string>
#include <vector>

#include "terminal/symbol_palette_file.h"

class CSymbolButton;
class CSymbolPaletteHost;
class QComboBox;


class CSymbolDlg : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCategoryComboId = 106;
    static constexpr int kFirstButtonId = 8852;
    static constexpr int kButtonSize = 25;
    // Ten buttons a row: the width the rows of FitToButtons assume.
    static constexpr int kButtonsPerRow = 10;
    static constexpr int kWidth = 10 + kButtonsPerRow * kButtonSize + 10;

    // Context-menu commands.
    static constexpr int ID_SYMBOL_CLOSE = 32979;
    static constexpr int ID_SYMBOL_NEW = 32975;
    static constexpr int ID_SYMBOL_DELETE = 32976;
    static constexpr int ID_SYMBOL_EDIT = 32977;
    static constexpr int ID_SYMBOL_ADD_BUTTON = 32978;

    explicit CSymbolDlg(QWidget* parent);
    void SetHost(CSymbolPaletteHost* host) { m_pHost = host; }

    // Loads the categories, builds the controls and places the window at
    // the top right of the parent's client area; false when it exists already.
    bool Create();
    bool IsCreated() const { return m_bCreated; }
    QComboBox* CategoryCombo() const { return m_pCategory; }
    const std::vector<CSymbolButton*>& Buttons() const { return m_buttons; }
    // The symbol texts, one per category in the combo box's order.
    const std::vector<std::string>& SymbolTexts() const { return m_symbols; }
    int CurrentIndex() const { return m_nCurrent; }

    void OnSymbolButton(int id);
    void OnSelChangeCategory(int index);
    void OnCommand(int id);
    // The editing commands' results, applied, rebuilt and saved.
    void AddCategory(const std::string& name, const std::string& symbols);
    // False (with the message) when it is the only one.
    bool DeleteCategory(int index);
    void ReplaceSymbols(const std::vector<std::string>& symbols);
    void AddSymbol(int index, const std::string& symbol);
    bool SaveSymbolFile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* ActiveView() const;
    // Reads the file; false (after its message) when the built-in set must
    // be used. *exists tells whether a file was there to read.
    bool LoadSymbolFile(bool* exists);
    void LoadBuiltinSymbols();
    void BuildButtons();
    void DestroyButtons();
    void FitToButtons(int count);
    void Rebuild();
    void FocusActiveView();
    void PostHide();
    QRect CloseBoxArea() const;

    bool m_bCreated = false;
    QFrame* m_pCaptionFrame = nullptr;
    QComboBox* m_pCategory = nullptr;
    std::vector<CSymbolButton*> m_buttons;
    int m_nCurrent = 0;
    QFont m_buttonFont;
    bool m_bDragging = false;
    QPoint m_dragOffset;
    bool m_bClosePressed = false;
    bool m_bCloseAtDragStart = false;
    // Filled by the load, moved into the combo box by Create.
    std::vector<std::string> m_names;
    std::vector<std::string> m_symbols;
    CSymbolPaletteHost* m_pHost = nullptr;
};
