#pragma once
// The settings sheet's terminal page: the same controls as TermSetup, of
// which only the size group is stored (the sheet's misc page keeps the rest).
#include "settings/ui/term_setup.h"

class TermPage : public TermSetup {
    Q_OBJECT
public:
    explicit TermPage(QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override {}
};
