#pragma once
// The program's own message box: type 0 OK, 1 OK and Cancel, 4 Yes and No
// (the keys Y and N answer it too).
#include <QDialog>

class CIconButton;
class QLabel;

class CMessageBoxDlg : public QDialog {
    Q_OBJECT
public:
    // Icons by their system numbers; 0 for none.
    static constexpr int kIconNone = 0;
    static constexpr int kIconError = 32513;
    static constexpr int kIconQuestion = 32514;
    static constexpr int kIconExclamation = 32515;
    static constexpr int kIconInformation = 32516;

    // text and caption as Unicode; the caller reads Result() after exec().
    CMessageBoxDlg(const QString& text, int type, const QString& caption, QWidget* parent = nullptr);

    int Result() const { return m_nResult; }
    int IconId() const { return m_nIcon; }
    // Replaces the icon the type chose.
    void SetIconId(int icon);
    CIconButton* OkButton() const { return m_pOk; }
    CIconButton* CancelButton() const { return m_pCancel; }

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_nResult = 0;
    int m_nIcon = kIconQuestion;
    int m_nType;
    QLabel* m_pIcon = nullptr;
    CIconButton* m_pOk = nullptr;
    CIconButton* m_pCancel = nullptr;
};
