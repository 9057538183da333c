#pragma once
// The portal search bar of input mode 1.
#include "shell/ui/input_bar_dlg.h"

class CSearchDlg : public CInputBarDlg {
    Q_OBJECT
public:
    CSearchDlg(Host& host, QWidget* parent);
    void RunSearch() { RunQuery(); }
};
