#pragma once
// The picture file dialog: a file dialog with a preview of the selected
// picture, its size and colours, and the choice of centred, tiled or
// stretched layout. The preview switch and the layout are kept for the whole
// program.
#include <QFileDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QRadioButton;

class CBmpDialog : public QFileDialog {
    Q_OBJECT
public:
    static constexpr int kFactLines = 4;

    CBmpDialog(const QString& fileName, QWidget* parent = nullptr);
    ~CBmpDialog() override;

    // The layout chosen at the last OK: 0 centre, 1 tile, 2 stretch.
    static int ChosenLayout();

    // Shows the picture of path in the preview box (when the preview is on).
    void PreviewFile(const QString& path);
    QLabel* FactLine(int index) const { return m_facts[index]; }
    QCheckBox* PreviewSwitch() const { return m_pPreviewSwitch; }
    QRadioButton* LayoutButton(int layout) const { return m_layouts[layout]; }
    const QImage& PreviewBitmap() const;
    // How many times a picture file was read for the preview.
    static int PreviewLoads();

    void accept() override;

private:
    void OnPreviewSwitch(bool on);
    void ClearPreview();
    void ShowPreview();

    QLabel* m_pPreviewBox = nullptr;
    QLabel* m_facts[kFactLines] = {};
    QCheckBox* m_pPreviewSwitch = nullptr;
    QRadioButton* m_layouts[3] = {};
};
