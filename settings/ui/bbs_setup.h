#pragma once
// Links, selection copying, disconnect behaviour and the bell.
#include "settings/ui/settings_page.h"
#include "terminal/term_color_profile.h"

class CBellControls;
class QPushButton;

class CBbsSetup : public CSettingsPage {
    Q_OBJECT
public:
    // Swatch ids.
    static constexpr int kHttpSwatch = 1016;
    static constexpr int kFtpSwatch = 1017;
    static constexpr int kEmailSwatch = 1018;
    static constexpr int kHighlightSwatch = 1120;

    CBbsSetup(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    COLORREF HighlightColor() const { return m_crHighlight; }
    COLORREF SwatchColor(int id) const;
    // A swatch was clicked and the colour dialog gave colour.
    void SetSwatchColor(int id, COLORREF colour);
    CBellControls* Bell() const { return m_pBell; }

protected:
    // withBell false: the sheet's twin, which has no bell block.
    CBbsSetup(const QString& title, const QString& subtitle, bool withBell, QWidget* parent);
    // The link switches and colours into the record.
    void StoreLinks();

private:
    void ApplyEnabling();
    void PaintSwatch(int id);

    COLORREF m_crHttp;
    COLORREF m_crFtp;
    COLORREF m_crEmail;
    COLORREF m_crHighlight;
    CBellControls* m_pBell = nullptr;
};
