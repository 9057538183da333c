#pragma once
// Find sites by a whole or partial name. Enter searches, or, with the results
// focused, connects the chosen one; the dialog stays open until "結束".
#include <QDialog>
#include <vector>

#include "hostfolio/bbs_catalog.h"

class QLineEdit;
class QTreeWidget;

class CFindSiteDlg : public QDialog {
    Q_OBJECT
public:
    CFindSiteDlg(CBbsCatalog& catalog, QWidget* parent = nullptr);

    QLineEdit* KeywordBox() const { return m_keyword; }
    QTreeWidget* Results() const { return m_results; }
    bool Closed() const { return m_closed; }
    void Search();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectChosen();

    CBbsCatalog& m_catalog;
    QLineEdit* m_keyword;
    QTreeWidget* m_results;
    std::vector<FoundSite> m_found;
    bool m_closed = false;
};
