#pragma once
// How the terminal draws: blink period, background brightness, caret,
// selection mode, the background (none, the desktop, or a picture centred,
// tiled or stretched) and the high-colour mode, with a live preview.
#include <QImage>

#include "settings/ui/settings_page.h"

class CIconButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

class DisplayPage : public CSettingsPage {
    Q_OBJECT
public:
    // Background modes.
    static constexpr int kNone = 0;
    static constexpr int kTransparent = 1;
    static constexpr int kPicture = 2;

    DisplayPage(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    void OnChoosePicture();
    // Takes a chosen picture as the picture dialog's OK does: false, with a
    // message, for a path longer than the record keeps.
    bool TakePicture(const QString& path, int layout);
    // The radio of the background group was clicked.
    void OnBackgroundRadio(int id);
    // The brightness slider moved; tracking is true while its thumb is
    // dragged.
    void OnTransparencyScroll(int position, bool tracking);
    void RenderPreview();

    int BackgroundMode() const { return m_nBackgroundMode; }
    const QImage& Preview() const { return m_preview; }
    int PreviewRenders() const { return m_nRenders; }
    QSlider* BlinkSlider() const { return m_pBlink; }
    QSlider* TransparencySlider() const { return m_pTransparency; }
    QLabel* BlinkLabel() const { return m_pBlinkLabel; }
    QLabel* TransparencyLabel() const { return m_pTransparencyLabel; }
    QRadioButton* CursorRadio(int type) const;
    QRadioButton* SelectRadio(int mode) const;
    QRadioButton* BackgroundRadio(int id) const;
    CIconButton* PictureButton() const { return m_pPictureButton; }
    QComboBox* ColorModeBox() const { return m_pColorMode; }

    // Control ids of the background radios.
    static constexpr int kRadioNone = 1132;
    static constexpr int kRadioTransparent = 1123;
    static constexpr int kRadioPicture = 1124;

private:
    void UpdateLabels();
    void ShowBackgroundMode();

    int m_nCursorType;
    int m_nSelectMode;
    int m_nBackgroundMode;
    int m_nRememberedMode;
    int m_nRenders = 0;
    QImage m_preview;
    QSlider* m_pBlink = nullptr;
    QSlider* m_pTransparency = nullptr;
    QLabel* m_pBlinkLabel = nullptr;
    QLabel* m_pTransparencyLabel = nullptr;
    QButtonGroup* m_pCursor = nullptr;
    QButtonGroup* m_pSelect = nullptr;
    QButtonGroup* m_pBackground = nullptr;
    CIconButton* m_pPictureButton = nullptr;
    QLabel* m_pPreviewBox = nullptr;
    QComboBox* m_pColorMode = nullptr;
};
