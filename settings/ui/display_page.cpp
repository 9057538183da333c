#include "settings/ui/display_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/big5.h"
#include "platform/message_box.h"
#include "settings/ui/bmp_dialog.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/picture_painter.h"
#include "settings/ui/shell_icons.h"
#include "terminal/term_settings.h"
#include "terminal/ui/picture_bitmap.h"
#include "terminal/ui/term_draw_surfaces.h"

namespace {

constexpr int kDefaultBlink = 1000;
constexpr int kDefaultTransparency = 30;
constexpr QSize kPreviewSize(200, 150);

QSlider* MakeSlider(int maximum, int step, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(step);
    slider->setSingleStep(step);
    slider->setPageStep(step);
    return slider;
}

// A slider in a group with its tick labels under it and its value beside it.
QGroupBox* SliderGroup(const char* title, QSlider* slider, QLabel* value, std::initializer_list<const char*> ticks,
                       QWidget* parent)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* grid = new QGridLayout(group);
    slider->setParent(group);
    value->setParent(group);
    grid->addWidget(slider, 0, 0);
    grid->addWidget(value, 0, 1);
    auto* labels = new QHBoxLayout;
    bool first = true;
    for (const char* tick : ticks) {
        if (!first)
            labels->addStretch(1);
        labels->addWidget(new QLabel(QString::fromUtf8(tick), group));
        first = false;
    }
    grid->addLayout(labels, 1, 0);
    return group;
}

QGroupBox* RadioGroup(const char* title, QButtonGroup* buttons, std::initializer_list<std::pair<int, const char*>> items,
                      QWidget* parent, bool vertical = false)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    QBoxLayout* box = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(group))
                               : static_cast<QBoxLayout*>(new QHBoxLayout(group));
    for (auto [id, label] : items) {
        auto* radio = new QRadioButton(QString::fromUtf8(label), group);
        radio->setObjectName(QString::number(id));
        buttons->addButton(radio, id);
        box->addWidget(radio);
    }
    return group;
}

} // namespace

DisplayPage::DisplayPage(const QString& title, const QString& subtitle, QWidget* parent)
    : CSettingsPage(title, subtitle, parent)
    , m_nCursorType(std::clamp(g_TermSettings.m_nCursorType, 0, 2))
    , m_nSelectMode(std::clamp(g_TermSettings.m_nTextSelectMode, 0, 1))
    , m_nBackgroundMode(std::clamp(g_TermSettings.m_nBackgroundMode, 0, 4))
    , m_nRememberedMode(m_nBackgroundMode)
{
    QWidget* body = Body();
    auto* grid = new QGridLayout(body);

    m_pBlink = MakeSlider(3000, 200, body);
    m_pBlinkLabel = new QLabel(body);
    grid->addWidget(SliderGroup("閃爍速度", m_pBlink, m_pBlinkLabel, {"最快", "一秒", "兩秒", "三秒"}, body), 0, 0, 1, 2);
    m_pTransparency = MakeSlider(100, 5, body);
    m_pTransparencyLabel = new QLabel(body);
    grid->addWidget(SliderGroup("背景透明度", m_pTransparency, m_pTransparencyLabel, {"0%", "25%", "50%", "75%", "100%"},
                                body),
                    1, 0, 1, 2);

    m_pCursor = new QButtonGroup(this);
    grid->addWidget(RadioGroup("游標顯示", m_pCursor, {{1025, "水平"}, {1026, "垂直"}, {1027, "隱藏"}}, body), 2, 0);
    m_pSelect = new QButtonGroup(this);
    grid->addWidget(RadioGroup("區塊選取模式", m_pSelect, {{1028, "整列選取"}, {1029, "區塊選取"}}, body), 2, 1);

    m_pBackground = new QButtonGroup(this);
    QGroupBox* background = RadioGroup(
        "桌布設定", m_pBackground, {{kRadioNone, "無"}, {kRadioTransparent, "透明背景"}, {kRadioPicture, "圖片"}}, body,
        true);
    m_pPictureButton = new CIconButton(QString::fromUtf8("選擇圖片"), background);
    m_pPictureButton->SetIcon(kShellIconFolder, true);
    m_pPictureButton->SetOwnerDraw();
    m_pPictureButton->setMinimumHeight(26);
    background->layout()->addWidget(m_pPictureButton);
    grid->addWidget(background, 3, 0);

    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(QString::fromUtf8("背景預覽"), body));
    m_pPreviewBox = new QLabel(body);
    m_pPreviewBox->setFixedSize(kPreviewSize);
    m_pPreviewBox->setFrameShape(QFrame::Box);
    previewColumn->addWidget(m_pPreviewBox);
    grid->addLayout(previewColumn, 3, 1);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QString::fromUtf8("16 bit 顏色"), body));
    m_pColorMode = new QComboBox(body);
    m_pColorMode->addItems({QStringLiteral("Auto"), QStringLiteral("16"), QStringLiteral("15")});
    colourRow->addWidget(m_pColorMode);
    colourRow->addStretch(1);
    grid->addLayout(colourRow, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);

    m_pBlink->setValue(std::clamp(g_TermSettings.m_nBlinkTimer, 0, 3000));
    m_pTransparency->setValue(std::clamp(g_TermSettings.m_nTransparency, 0, 100));
    m_pCursor->button(1025 + m_nCursorType)->setChecked(true);
    m_pSelect->button(1028 + m_nSelectMode)->setChecked(true);
    UpdateLabels();
    ShowBackgroundMode();
    m_pColorMode->setCurrentIndex(std::clamp(g_TermSettings.m_nHiColorMode, 0, 2));

    connect(m_pBlink, &QSlider::valueChanged, this, [this] { UpdateLabels(); });
    connect(m_pTransparency, &QSlider::valueChanged, this, [this](int position) {
        OnTransparencyScroll(position, m_pTransparency->isSliderDown());
    });
    connect(m_pTransparency, &QSlider::sliderReleased, this,
            [this] { OnTransparencyScroll(m_pTransparency->value(), false); });
    connect(m_pCursor, &QButtonGroup::idClicked, this, [this](int id) { m_nCursorType = id - 1025; });
    connect(m_pSelect, &QButtonGroup::idClicked, this, [this](int id) { m_nSelectMode = id - 1028; });
    connect(m_pBackground, &QButtonGroup::idClicked, this, &DisplayPage::OnBackgroundRadio);
    connect(m_pPictureButton, &QPushButton::clicked, this, &DisplayPage::OnChoosePicture);
    RenderPreview();
}

QRadioButton* DisplayPage::CursorRadio(int type) const
{
    return static_cast<QRadioButton*>(m_pCursor->button(1025 + type));
}
QRadioButton* DisplayPage::SelectRadio(int mode) const
{
    return static_cast<QRadioButton*>(m_pSelect->button(1028 + mode));
}
QRadioButton* DisplayPage::BackgroundRadio(int id) const
{
    return static_cast<QRadioButton*>(m_pBackground->button(id));
}

void DisplayPage::UpdateLabels()
{
    m_pBlinkLabel->setText(QString::asprintf("%1.1f ", m_pBlink->value() / 1000.0) + QString::fromUtf8("秒"));
    m_pTransparencyLabel->setText(QString::asprintf("%3d %%", m_pTransparency->value()));
}

void DisplayPage::ShowBackgroundMode()
{
    const int id = m_nBackgroundMode == kNone ? kRadioNone
                   : m_nBackgroundMode == kTransparent ? kRadioTransparent
                                                       : kRadioPicture;
    m_pBackground->button(id)->setChecked(true);
    m_pPictureButton->setEnabled(m_nBackgroundMode >= kPicture);
}

void DisplayPage::OnBackgroundRadio(int id)
{
    switch (id) {
    case kRadioTransparent:
        m_nBackgroundMode = kTransparent;
        m_pPictureButton->setEnabled(false);
        break;
    case kRadioPicture:
        if (m_nBackgroundMode == kTransparent && m_nRememberedMode == kTransparent)
            m_nRememberedMode = kPicture;
        m_nBackgroundMode = m_nRememberedMode;
        m_pPictureButton->setEnabled(true);
        break;
    default:
        m_nBackgroundMode = kNone;
        m_pPictureButton->setEnabled(false);
        break;
    }
    m_pBackground->button(id)->setChecked(true);
    RenderPreview();
}

void DisplayPage::OnTransparencyScroll(int, bool tracking)
{
    UpdateLabels();
    // A drag renders once, when the thumb is let go.
    if (m_nBackgroundMode != kNone && !tracking)
        RenderPreview();
}

void DisplayPage::OnChoosePicture()
{
    CBmpDialog dialog(QString::fromStdString(platform::Big5ToUtf8(g_TermSettings.m_strWallpaper)), this);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    TakePicture(dialog.selectedFiles().front(), CBmpDialog::ChosenLayout());
}

bool DisplayPage::TakePicture(const QString& path, int layout)
{
    const std::string big5 = platform::Utf8ToBig5(path.toStdString());
    // A shortened path would name another file.
    if (big5.size() >= CTermSettings::kWallpaperSize) {
        platform::ShowMessageBox(platform::Utf8ToBig5("圖片檔的路徑太長，請選擇路徑較短的檔案。"), {},
                                 platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
        return false;
    }
    g_TermSettings.m_strWallpaper = big5;
    m_nBackgroundMode = m_nRememberedMode = std::clamp(layout, 0, 2) + kPicture;
    ShowBackgroundMode();
    RenderPreview();
    return true;
}

void DisplayPage::RenderPreview()
{
    ++m_nRenders;
    QImage picture;
    if (m_nBackgroundMode >= kPicture &&
        !LoadPictureBitmap(picture, platform::Big5ToUtf8(g_TermSettings.m_strWallpaper)))
        return;
    if (m_nBackgroundMode == kNone) {
        m_preview = QImage(kPreviewSize, QImage::Format_RGB32);
        m_preview.fill(Qt::black);
    } else {
        const QSize screen = CTermDrawSurfaces::ScreenSize();
        QImage work(screen, QImage::Format_RGB32);
        work.fill(Qt::black);
        QPainter painter(&work);
        if (m_nBackgroundMode == kTransparent || m_nBackgroundMode == kPicture) {
            CTermDrawSurfaces desktop;
            desktop.CaptureDesktop();
            painter.drawImage(0, 0, desktop.desktop);
        }
        if (m_nBackgroundMode >= kPicture) {
            CPicturePainter pictures;
            pictures.Init(&painter, screen.width(), screen.height());
            pictures.DrawPicture(&painter, picture, m_nBackgroundMode - kPicture);
        }
        painter.end();
        m_preview = work.scaled(kPreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
        AdjustBitmapBrightness(m_preview, m_pTransparency->value());
    }
    m_pPreviewBox->setPixmap(QPixmap::fromImage(m_preview));
}

void DisplayPage::Apply()
{
    g_TermSettings.m_nBackgroundMode = m_nBackgroundMode;
    g_TermSettings.SetDisplayOptions(m_pBlink->value(), m_pTransparency->value(), m_nCursorType, m_nSelectMode);
    g_TermSettings.m_nHiColorMode = m_pColorMode->currentIndex();
}

void DisplayPage::RestoreDefaults()
{
    m_nCursorType = 0;
    m_nSelectMode = 0;
    m_nBackgroundMode = kNone;
    m_nRememberedMode = kNone;
    {
        const QSignalBlocker blockTransparency(m_pTransparency);
        m_pTransparency->setValue(kDefaultTransparency);
    }
    m_pBlink->setValue(kDefaultBlink);
    m_pCursor->button(1025)->setChecked(true);
    m_pSelect->button(1028)->setChecked(true);
    UpdateLabels();
    ShowBackgroundMode();
    RenderPreview();
    m_pColorMode->setCurrentIndex(0);
}
