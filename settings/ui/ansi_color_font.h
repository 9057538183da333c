#pragma once
// The sixteen ANSI colours of the terminal and its font, with the dynamic
// font switch. Works on the opener's copy of the profile's colours.
#include "settings/ui/settings_page.h"
#include "terminal/term_color_profile.h"

class CTerminalTabs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CAnsiColor_Font : public CSettingsPage {
    Q_OBJECT
public:
    CAnsiColor_Font(const QString& title, const QString& subtitle, CTermColorProfile& profile,
                    CTermColorProfile::ColorTable& colors, CTerminalTabs& tabs, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    // The colour table entry a swatch edits; -1 for another id.
    static int EntryOfSwatch(int id);
    // The style text of a weight and slant ("標準", "粗體"...), empty for
    // other weights.
    static QString StyleText(int weight, bool italic);
    // The LOGFONT of a font the font dialog gave, on top of base.
    static LogFont LogFontFromQFont(const QFont& font, const LogFont& base, int dpi);

    // A swatch was clicked and the colour dialog gave colour.
    void SetSwatchColor(int id, COLORREF colour);
    // The font dialog gave font: false when it is refused as too tall.
    bool TakeFont(const LogFont& font);
    void OnChooseFont();
    void DescribeFont();

    const LogFont& EditedFont() const { return m_logFont; }
    QPushButton* Swatch(int id) const;
    QLineEdit* FaceEdit() const { return m_pFace; }
    QLineEdit* StyleEdit() const { return m_pStyle; }
    QLineEdit* SizeEdit() const { return m_pSize; }
    QCheckBox* DynamicFontBox() const { return m_pDynamic; }

private:
    void OnSwatchClicked(int id);
    void PaintSwatch(int id);

    CTermColorProfile& m_profile;
    CTermColorProfile::ColorTable& m_colors;
    CTerminalTabs& m_tabs;
    LogFont m_logFont;
    QLabel* m_pSample = nullptr;
    QLineEdit* m_pFace = nullptr;
    QLineEdit* m_pStyle = nullptr;
    QLineEdit* m_pSize = nullptr;
    QCheckBox* m_pDynamic = nullptr;
};
