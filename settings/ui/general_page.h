#pragma once
// The settings sheet's twin of the BBS page: the same link controls, the
// window setting instead of the bell, and most switches written at once.
#include "settings/ui/bbs_setup.h"

class QButtonGroup;

class GeneralPage : public CBbsSetup {
    Q_OBJECT
public:
    explicit GeneralPage(QWidget* parent = nullptr);

    // What the frame takes from the page after the sheet's OK: colours,
    // window setting and the link-detection and underline switches.
    void Apply() override;
    void RestoreDefaults() override {}

private:
    QButtonGroup* m_pWindow = nullptr;
};
