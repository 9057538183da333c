#pragma once
// A read-only text box that sizes itself to its text: as wide as its widest
// line, one line height more than it has lines.
#include <QPlainTextEdit>

class CAutoSizeEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CAutoSizeEdit(QWidget* parent = nullptr);

    // Resizes to the text, keeping the top-left corner.
    void FitToText();
    // The size FitToText gives for the current text.
    QSize TextSize() const;

protected:
    void showEvent(QShowEvent* event) override;
};
