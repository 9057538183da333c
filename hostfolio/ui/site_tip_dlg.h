#pragma once
// The yellow tip that shows a site's comment of several lines over its
// comment cell.
#include <QFrame>

class CAutoSizeEdit;

class CSiteTipDlg : public QFrame {
    Q_OBJECT
public:
    explicit CSiteTipDlg(QWidget* parent);

    // Shows text (lines joined by LF) with its top-left corner at pos, in the
    // parent's coordinates.
    void ShowTip(const QString& text, const QPoint& pos);
    CAutoSizeEdit* Edit() const { return m_edit; }

private:
    CAutoSizeEdit* m_edit;
};
