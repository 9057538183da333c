#pragma once
// A modeless window where the user writes a longer text for a terminal; OK
// sends it to the owner view as message 1027 and closes.
#include <QDialog>
#include <QPointer>

class CIconButton;
class QPlainTextEdit;

class CTextComposerDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTextComposerDlg(QObject* ownerView, QWidget* parent = nullptr);

    QPlainTextEdit* Edit() const { return m_pEdit; }
    CIconButton* SendButton() const { return m_pSend; }
    CIconButton* CancelButton() const { return m_pCancel; }

    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Layout();

    QPointer<QObject> m_owner;
    QPlainTextEdit* m_pEdit = nullptr;
    CIconButton* m_pSend = nullptr;
    CIconButton* m_pCancel = nullptr;
};
