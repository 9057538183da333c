#pragma once
// One page of the settings dialogs: it fills its controls from the settings
// record, the colour profile or the frame when it is built, puts its
// defaults into the controls on request, and stores the controls on Apply.
#include <QWidget>
#include <string>

class CPageBanner;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QSlider;
class QVBoxLayout;

class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    CSettingsPage(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    // Stores the controls; saving to the registry is the host's business
    // unless a page says otherwise.
    virtual void Apply() = 0;
    // Puts the defaults into the controls only.
    virtual void RestoreDefaults() = 0;
    void OnOK() { Apply(); }

    // The heading bar over the page, as wide as the page.
    void ShowBanner();
    CPageBanner* Banner() const { return m_pBanner; }
    const QString& Title() const { return m_strTitle; }

    // The control of a dialog id.
    template <typename T>
    T* Control(int id) const
    {
        return findChild<T*>(QString::number(id));
    }

protected:
    // Where a page puts its controls, under the banner.
    QWidget* Body() const { return m_pBody; }

    // A check box of the id.
    static QCheckBox* MakeCheck(QWidget* parent, int id, const char* label);
    // An edit of the id that takes at most maxChars CP950 bytes.
    static QLineEdit* MakeEdit(QWidget* parent, int id, int maxChars);
    static void SetChecked(QAbstractButton* button, int on);
    static int IsChecked(const QAbstractButton* button);
    // The edit's text as CP950 bytes, at most maxBytes of them, never
    // splitting a character.
    static std::string EditText(const QLineEdit* edit, size_t maxBytes);
    static void SetEditText(QLineEdit* edit, const std::string& big5);
    // The edit's number within low and high into value; otherwise the
    // message is shown and value keeps what it held.
    static bool TakeNumber(const QLineEdit* edit, int low, int high, int& value);
    // The desktop refresh delay slider (1162), 0 to 1000 ms, and its label text.
    static QSlider* MakeRefreshSlider(QWidget* parent);
    static QString Milliseconds(int value);

    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_strTitle;
    QString m_strSubtitle;
    CPageBanner* m_pBanner = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
    QWidget* m_pBody = nullptr;
};
