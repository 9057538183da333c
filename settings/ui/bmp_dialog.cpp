#include "settings/ui/bmp_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "terminal/ui/picture_bitmap.h"

namespace {

constexpr int kPreviewSize = 160;

// One set for the whole program.
struct PreviewState {
    QImage bitmap;
    QString lastPath;
    bool previewOn = true;
    int layout = 0;
    int loads = 0;
};

PreviewState& State()
{
    static PreviewState state;
    return state;
}

QString ColourLine(int depth)
{
    switch (depth) {
    case 1: return QString::fromUtf8("色彩: 2 (monocromatic)");
    case 4: return QString::fromUtf8("色彩: 16");
    case 8: return QString::fromUtf8("色彩: 256");
    case 16: return QString::fromUtf8("色彩: 65,536");
    case 24:
    case 32: return QString::fromUtf8("色彩: 16 millions");
    default: return {};
    }
}

} // namespace

CBmpDialog::CBmpDialog(const QString& fileName, QWidget* parent) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters({QStringLiteral("Picture (*.bmp *.jpg *.png *.gif)"), QStringLiteral("Bitmaps (*.bmp)"),
                    QStringLiteral("Jpeg files (*.jpg)"), QStringLiteral("PNG files (*.png)"),
                    QStringLiteral("GIF files (*.gif)"), QStringLiteral("All Files (*)")});
    if (!fileName.isEmpty()) {
        const QFileInfo info(fileName);
        setDirectory(info.absolutePath());
        selectFile(info.fileName());
    }

    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->addWidget(new QLabel(QString::fromUtf8("預覽區"), side));
    m_pPreviewBox = new QLabel(side);
    m_pPreviewBox->setFixedSize(kPreviewSize, kPreviewSize);
    m_pPreviewBox->setFrameShape(QFrame::StyledPanel);
    m_pPreviewBox->setAlignment(Qt::AlignCenter);
    column->addWidget(m_pPreviewBox);
    for (QLabel*& line : m_facts) {
        line = new QLabel(side);
        column->addWidget(line);
    }
    m_pPreviewSwitch = new QCheckBox(QString::fromUtf8("預覽"), side);
    column->addWidget(m_pPreviewSwitch);
    auto* group = new QGroupBox(QString::fromUtf8("樣式"), side);
    auto* radios = new QVBoxLayout(group);
    const char* const names[] = {"置中", "並列顯示", "展開"};
    for (int layout = 0; layout < 3; ++layout) {
        m_layouts[layout] = new QRadioButton(QString::fromUtf8(names[layout]), group);
        radios->addWidget(m_layouts[layout]);
    }
    column->addWidget(group);
    column->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);

    State().bitmap = QImage();
    m_pPreviewSwitch->setChecked(State().previewOn);
    m_layouts[0]->setChecked(true);
    connect(m_pPreviewSwitch, &QCheckBox::toggled, this, &CBmpDialog::OnPreviewSwitch);
    connect(this, &QFileDialog::currentChanged, this, &CBmpDialog::PreviewFile);
}

CBmpDialog::~CBmpDialog()
{
    State().lastPath.clear();
    State().bitmap = QImage();
}

int CBmpDialog::ChosenLayout() { return State().layout; }
int CBmpDialog::PreviewLoads() { return State().loads; }
const QImage& CBmpDialog::PreviewBitmap() const { return State().bitmap; }

void CBmpDialog::PreviewFile(const QString& path)
{
    PreviewState& state = State();
    if (!state.previewOn) {
        state.bitmap = QImage();
        return;
    }
    if (!state.lastPath.isEmpty() && path == state.lastPath)
        return;
    QImage picture;
    ++state.loads;
    if (path.isEmpty() || !LoadPictureBitmap(picture, path.toStdString())) {
        ClearPreview();
        return;
    }
    state.bitmap = std::move(picture);
    state.lastPath = path;
    m_facts[0]->setText(QString::fromUtf8("寬度: %1 pixels").arg(g_LastPicture.width));
    m_facts[1]->setText(QString::fromUtf8("高度: %1 pixels").arg(g_LastPicture.height));
    m_facts[2]->setText(ColourLine(g_LastPicture.depth));
    m_facts[3]->setText(QString::fromUtf8("檔案大小: %1 Kb").arg(QFileInfo(path).size() / 1024));
    ShowPreview();
}

void CBmpDialog::ClearPreview()
{
    State().bitmap = QImage();
    State().lastPath.clear();
    for (QLabel* line : m_facts)
        line->clear();
    ShowPreview();
}

void CBmpDialog::ShowPreview()
{
    const QImage& bitmap = State().bitmap;
    QPixmap box(kPreviewSize, kPreviewSize);
    box.fill(palette().color(QPalette::Window));
    if (!bitmap.isNull()) {
        // Keep the picture's proportions, centred on the short side.
        QRect target(0, 0, kPreviewSize, kPreviewSize);
        if (bitmap.width() > bitmap.height()) {
            const int height = kPreviewSize * bitmap.height() / bitmap.width();
            target = QRect(0, (kPreviewSize - height) / 2, kPreviewSize, height);
        } else {
            const int width = kPreviewSize * bitmap.width() / bitmap.height();
            target = QRect((kPreviewSize - width) / 2, 0, width, kPreviewSize);
        }
        QPainter painter(&box);
        painter.drawImage(target, bitmap);
    }
    m_pPreviewBox->setPixmap(box);
}

void CBmpDialog::OnPreviewSwitch(bool on)
{
    State().previewOn = on;
    if (on) {
        const QStringList selected = selectedFiles();
        State().lastPath.clear();
        PreviewFile(selected.isEmpty() ? QString() : selected.front());
    } else {
        ClearPreview();
    }
}

void CBmpDialog::accept()
{
    for (int layout = 0; layout < 3; ++layout)
        if (m_layouts[layout]->isChecked())
            State().layout = layout;
    State().bitmap = QImage();
    QFileDialog::accept();
}
