#pragma once
// A 101-key keyboard on which fifteen editing and function keys can be given
// the string they send; the lock lamps follow the keyboard.
#include <QDialog>
#include <array>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class CKeyStringDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kKeyTextChars = 20;

    explicit CKeyStringDlg(QWidget* parent = nullptr);

    // A key button was clicked.
    void ChooseKey(int virtualKey, const QString& caption);
    // Button 1236: the edit's text becomes the chosen key's string.
    void OnChange();
    // The lamps from the keyboard's state now.
    void OnTimer();

    QPushButton* KeyButton(int id) const;
    QLineEdit* KeyEdit() const { return m_pEdit; }
    QLabel* ChosenLabel() const { return m_pChosen; }
    // Lamp 1227 (Num), 1229 (Caps) or 1230 (Scroll) is lit.
    bool LampLit(int id) const;
    int ChosenKey() const { return m_nChosenKey; }
    const std::string& KeyString(int virtualKey) const { return m_keyStrings[size_t(virtualKey)]; }

    void accept() override;

private:
    void SetLamp(QFrame* lamp, bool on);

    std::array<std::string, 256> m_keyStrings;
    int m_nChosenKey = -1;
    QLineEdit* m_pEdit = nullptr;
    QLabel* m_pChosen = nullptr;
    QFrame* m_lamps[3] = {};
    QTimer* m_pTimer = nullptr;
};
