#pragma once
// The address bar: an editable box whose Enter opens what it holds, with
// the frame's drop list under it. What the list offers comes from the filler
// the frame gives it.
#include <QComboBox>
#include <functional>

class CAddressList;

class CAddressCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CAddressCombo(QWidget* parent = nullptr);

    // The bar's one item, selected, with the image for its scheme.
    void SetOnlyItem(const QString& text, int image);
    // While locked the edit field ignores the keyboard until the user turns
    // to the bar again.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_bLocked; }
    bool EditHasFocus() const;

    // Fills the list for a kind (0 completion, 1 BBS, 2 web) and returns
    // the number of items it put in.
    using DropListFill = std::function<int(CAddressList& list, int kind)>;
    void SetDropList(CAddressList* list, DropListFill fill);
    // Shows the list under this bar, or closes it; a fill without items
    // closes it too.
    void ShowDropList(bool show, int kind);
    bool IsDropListOpen() const;

signals:
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_bLocked = false;
    CAddressList* m_pDropList = nullptr;
    DropListFill m_fill;
};
