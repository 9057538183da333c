#pragma once
// The site list on the right of the splitter: the entries of the selected
// folder in four columns. Enter and a double click open the anchor row.
#include <QTreeWidget>

class CBbsCatalog;
class CCatalogViewControls;

class CDerOzavezaListView : public QTreeWidget {
    Q_OBJECT
public:
    CDerOzavezaListView(CBbsCatalog& catalog, QWidget* parent = nullptr);

    // Columns and styles once, then the tree is filled (every first update,
    // also after a new document).
    void OnInitialUpdate();
    void SetControls(CCatalogViewControls* controls) { m_controls = controls; }
    // Command 32791: a site is connected, a folder shown.
    void ConnectAnchorRow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnRowStateChanged();

    CBbsCatalog& m_catalog;
    CCatalogViewControls* m_controls = nullptr;
    bool m_columnsMade = false;
};
