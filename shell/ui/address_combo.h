#pragma once
// The address bar: an editable box whose Enter opens what it holds, with
// the frame's drop list under it. Typing offers the remembered addresses
// that begin with the text; the drop button offers the most used ones of
// the tab in front; the arrows walk the list, Delete forgets an entry and
// Esc puts the tab's own address back.
#include <QComboBox>
#include <functional>

class CAddressBarHost;
class CAddressList;
class CTypedHistory;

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
    // The history that completion searches and Delete removes from.
    void SetHistory(CTypedHistory* history) { m_pHistory = history; }
    void SetHost(CAddressBarHost* host) { m_pHost = host; }
    // Shows the list under this bar, or closes it; a fill without items
    // closes it too.
    void ShowDropList(bool show, int kind);
    bool IsDropListOpen() const;
    void showPopup() override;

signals:
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEditChange();
    // The drop button: the list of the front tab's kind, or closed.
    void ToggleDropList();
    // Up, Down, Page Up, Page Down for the list, opening it when closed.
    void SendKeyToList(int key);
    // True when the key was used here.
    bool OnEditKey(QKeyEvent* key);
    bool PrepareCompletion(const QString& text);

    // A key that changes the text was pressed: the next change completes.
    uint8_t m_bTyped = 0;
    bool m_bLocked = false;
    CAddressList* m_pDropList = nullptr;
    CTypedHistory* m_pHistory = nullptr;
    CAddressBarHost* m_pHost = nullptr;
    DropListFill m_fill;
};
