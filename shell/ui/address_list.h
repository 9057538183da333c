#pragma once
// The address bar's drop list: a child window of the main frame right under
// the bar in use, listing addresses with an icon by scheme. The object lives
// with the frame; its window exists only while the list is shown.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <string>
#include <vector>

class CAddressBarHost;
class QLineEdit;
class QListWidget;
class QWidget;

// A key for the list (wParam: the Qt key), from the address bar.
inline constexpr uint32_t WM_ZE_DROPLIST_KEY = 3025;
// An item was taken; the frame opens what the bars now show.
inline constexpr uint32_t WM_ZE_DROPLIST_PICK = 1801;

class CAddressList : public QObject {
    Q_OBJECT
public:
    static constexpr int kListId = 1005;
    static constexpr int kMinHeight = 25;
    static constexpr int kMaxHeight = 200;

    explicit CAddressList(QWidget* frame);
    ~CAddressList() override;
    // The frame that takes the chosen address.
    void SetHost(CAddressBarHost* host) { m_pHost = host; }
    // The edit of a bar the list drops from: its cursor follows the hot item.
    void AddBarEdit(QLineEdit* edit);

    // Makes the window, hidden; false when it exists already.
    bool Create();
    void DestroyWindow();
    bool IsCreated() const { return !m_pWindow.isNull(); }
    bool IsShown() const;
    QWidget* Window() const { return m_pWindow; }
    QListWidget* List() const { return m_pList; }

    // Addresses are CP950 bytes.
    void AddItem(int index, const std::string& address);
    // False for an index out of range.
    bool DeleteItem(int index);
    void SetHot(int index, bool on);
    int Hot() const { return m_nHot; }
    int ItemCount() const;

    // Places the window under bar (frame coordinates), as wide as the bar
    // and as high as its items ask, and shows it.
    void ShowUnder(const QRect& bar);

    // 0 web, 1 BBS, 2 SSH: the icon an address gets in the list.
    static int ItemImage(const std::string& address);
    static int ListHeight(int count, int itemHeight);
    int ItemHeight() const;
    // Text of the item last taken (CP950 bytes).
    const std::string& Chosen() const { return m_strChosen; }

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Up and Down move the highlight and show its text in the bars.
    void OnKey(int key);
    void Pick(int index);

    QWidget* m_pFrame;
    CAddressBarHost* m_pHost = nullptr;
    std::vector<QPointer<QLineEdit>> m_barEdits;
    QPointer<QWidget> m_pWindow;
    QListWidget* m_pList = nullptr;
    int m_nHot = -1;
    std::string m_strChosen;
};
