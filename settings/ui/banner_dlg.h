#pragma once
// Popup and banner blocking: its switches and the title and address masks.
#include "settings/ui/frame_fields.h"
#include "settings/ui/settings_page.h"

class CMaskList;
class QCheckBox;

class CBannerDlg : public CSettingsPage {
    Q_OBJECT
public:
    CBannerDlg(const QString& title, const QString& subtitle, const FrameFields& fields, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    CMaskList* TitleList() const { return m_pTitles; }
    CMaskList* AddressList() const { return m_pAddresses; }
    void OnAddTitleMask();
    void OnAddUrlMask();

private:
    void ApplyEnabling();
    bool HasFields() const;

    FrameFields m_fields;
    CMaskList* m_pTitles = nullptr;
    CMaskList* m_pAddresses = nullptr;
};
