#pragma once
// A caption label with an edit field on its underline: the text entry of the
// portal search and stock bars.
#include <QWidget>

class CCaptionLabel;
class QLineEdit;

class CLabelEditBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 3;

    explicit CLabelEditBar(QWidget* parent = nullptr);

    void SetFont(const QFont& font);
    void SetLabel(const QString& text);
    QString GetText() const;
    QLineEdit* Edit() const { return m_edit; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void LayOut();

    CCaptionLabel* m_label;
    QLineEdit* m_edit;
    int m_nFontHeight = 0;
};
