#pragma once
// The floating Big5 symbol palette of the main window. The frame builds the
// object with the frame and the window on first use; the categories and
// their buttons fill the caption frame and the combo box.
#include <QFrame>

class QComboBox;

class CSymbolDlg : public QFrame {
    Q_OBJECT
public:
    // The palette's size in dialog units, turned into pixels by its font.
    static constexpr int kWidthDlu = 135;
    static constexpr int kHeightDlu = 124;
    static constexpr int kCategoryComboId = 106;

    explicit CSymbolDlg(QWidget* parent);

    // Builds the window's controls and places it at the top right of the
    // parent's client area; false when it exists already.
    bool Create();
    bool IsCreated() const { return m_bCreated; }
    QComboBox* CategoryCombo() const { return m_pCategory; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceControls();

    bool m_bCreated = false;
    QFrame* m_pCaptionFrame = nullptr;
    QComboBox* m_pCategory = nullptr;
};
