#pragma once
// One symbol of the palette: a button whose caption is the symbol's two
// Big5 bytes. Keys are swallowed so that typing never lands on the palette.
#include <QPushButton>
#include <string>

class CSymbolButton : public QPushButton {
    Q_OBJECT
public:
    CSymbolButton(int id, std::string symbol, QWidget* parent);

    int Id() const { return m_nId; }
    // The two CP950 bytes.
    const std::string& Symbol() const { return m_symbol; }

signals:
    // Released outside the button: the press did not become a click.
    void ReleasedOutside();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_nId;
    std::string m_symbol;
};
