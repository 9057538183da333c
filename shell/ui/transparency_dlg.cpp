#include "shell/ui/transparency_dlg.h"

#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

CTransparencyDlg::CTransparencyDlg(int value, QWidget* parent)
    : QDialog(parent), m_nValue(std::clamp(value, 0, 100))
{
    setWindowTitle(QStringLiteral("透明度調整"));
    auto* group = new QGroupBox(QStringLiteral("透明度"), this);
    group->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 128, 255); }"));
    m_slider = new QSlider(Qt::Horizontal, group);
    m_slider->setObjectName(QStringLiteral("trackbar1002"));
    m_slider->setRange(0, 100);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(5);
    m_slider->setPageStep(5);
    m_slider->setValue(m_nValue);
    m_label = new QLabel(LabelText(m_nValue), group);
    m_label->setObjectName(QStringLiteral("label1003"));
    auto* inner = new QHBoxLayout(group);
    inner->addWidget(m_slider, 1);
    inner->addWidget(m_label);
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { m_label->setText(LabelText(v)); });

    QDialogButtonBox* buttons = OkCancelButtons(this, QStringLiteral("OK"), QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

QString CTransparencyDlg::LabelText(int value)
{
    return QStringLiteral("%1 %").arg(value);
}

void CTransparencyDlg::accept()
{
    m_nValue = m_slider->value();
    QDialog::accept();
}
