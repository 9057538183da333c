#include "shell/ui/stock_dlg.h"

CStockDlg::CStockDlg(Host& host, QWidget* parent)
    : CInputBarDlg(QStringLiteral("公司名稱/代碼:"), StockKinds(), false, host, parent)
{
}
