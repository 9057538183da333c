#pragma once
// The background brightness dialog: a percentage from 0 to 100 in steps of 5.
#include <QDialog>

class QLabel;
class QSlider;

class CTransparencyDlg : public QDialog {
    Q_OBJECT
public:
    CTransparencyDlg(int value, QWidget* parent = nullptr);

    // The trackbar's position once the dialog was accepted.
    int Value() const { return m_nValue; }
    static QString LabelText(int value);

    void accept() override;

private:
    QSlider* m_slider;
    QLabel* m_label;
    int m_nValue;
};
