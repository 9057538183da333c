#include "shell/ui/search_dlg.h"

CSearchDlg::CSearchDlg(Host& host, QWidget* parent)
    : CInputBarDlg(QStringLiteral("搜尋:"), SearchKinds(), true, host, parent)
{
}
