#pragma once
// A small tip window that shows a text near a point and stays on the screen,
// with a checkered shadow along its right and bottom edges.
#include <QStringList>
#include <QWidget>

class CInfoTipWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadow = 5;
    static constexpr int kBottomKeep = 20;

    explicit CInfoTipWnd(QWidget* owner = nullptr);

    // Global coordinates; nothing happens when text and place are unchanged.
    void ShowAt(int x, int y, const QString& text);
    void Hide();
    QString Text() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSetText(const QString& text);

    QStringList m_lines;
    QString m_strText;
    QPoint m_at{-1, -1};
    int m_nLineHeight = 0;
};
