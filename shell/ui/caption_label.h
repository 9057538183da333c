#pragma once
// A white label that writes its caption at the left and underlines the rest
// of its width, where the edit of a label-and-edit bar sits.
#include <QWidget>

class CCaptionLabel : public QWidget {
    Q_OBJECT
public:
    explicit CCaptionLabel(QWidget* parent = nullptr);

    void SetText(const QString& text);
    // Where the caption ends: its width plus both margins.
    int TextEnd() const { return m_nTextEnd; }

    int m_nMargin = 3;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void MeasureText();

    int m_nTextEnd = 0;
    QString m_strCaption;
};
