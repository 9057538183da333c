#pragma once
// The stock quote bar of input mode 2.
#include "shell/ui/input_bar_dlg.h"

class CStockDlg : public CInputBarDlg {
    Q_OBJECT
public:
    CStockDlg(Host& host, QWidget* parent);
};
