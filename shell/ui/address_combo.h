#pragma once
// The address bar: an editable box whose Enter opens what it holds. The
// completion list and the typed-address history come with the history.
#include <QComboBox>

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

signals:
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_bLocked = false;
};
