// The frame's commands on the web page in front: print, preview, page
// setup, save as and the page's properties.
#include "shell/ui/main_frame.h"

#include <QFileDialog>
#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "shell/ui/web_view.h"
#include "shell/ui/page_properties_dlg.h"

namespace {

CWebView* FrontPage(QWidget* view) { return qobject_cast<CWebView*>(view); }

} // namespace

void CMainFrame::OnPrintPage(bool prompt)
{
    CWebView* page = FrontPage(m_pActiveView);
    if (!page)
        return;
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    if (prompt) {
        QPrintDialog dialog(m_pPrinter.get(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    page->Print(m_pPrinter.get(), {});
}

void CMainFrame::OnPrintPreview()
{
    CWebView* page = FrontPage(m_pActiveView);
    if (!page)
        return;
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    QPrintPreviewDialog preview(m_pPrinter.get(), this);
    // The page prints asynchronously; the preview waits for it in a loop of
    // its own, bounded by the page's print finishing.
    connect(&preview, &QPrintPreviewDialog::paintRequested, page->Widget(), [page](QPrinter* printer) {
        QEventLoop loop;
        page->Print(printer, [&loop] { loop.quit(); });
        loop.exec();
    });
    preview.exec();
}

void CMainFrame::OnPageSetup()
{
    if (!FrontPage(m_pActiveView))
        return;
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(m_pPrinter.get(), this);
    dialog.exec();
}

void CMainFrame::OnFileSaveAs()
{
    CWebView* page = FrontPage(m_pActiveView);
    if (!page)
        return;
    const QString title = page->Title().isEmpty() ? QStringLiteral("page") : page->Title();
    const QString path = QFileDialog::getSaveFileName(this, QString(), title + QStringLiteral(".html"),
                                                      QStringLiteral("HTML檔案 (*.html *.htm);;所有檔案 (*)"));
    if (!path.isEmpty())
        page->SaveComplete(path);
}

void CMainFrame::OnPageProperties()
{
    CWebView* page = FrontPage(m_pActiveView);
    if (!page)
        return;
    CPagePropertiesDlg dialog(page->Title(), page->PageUrl(), this);
    // The document's type and size come from the page itself, once it answers.
    QPointer<CPagePropertiesDlg> shown(&dialog);
    page->RunJavaScript(QStringLiteral("(function(){var n=performance.getEntriesByType('navigation')[0];"
                                               "return {type:document.contentType,size:n?n.decodedBodySize:0};})()"),
                                [shown](const QVariant& facts) {
                                    if (!shown)
                                        return;
                                    const QVariantMap map = facts.toMap();
                                    shown->SetDocumentFacts(map.value(QStringLiteral("type")).toString(),
                                                            map.value(QStringLiteral("size")).toLongLong());
                                });
    dialog.exec();
}
