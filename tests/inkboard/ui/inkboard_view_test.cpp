// The canvas, its commands, the ruler and the small controls, on the real
// widgets of the main frame (offscreen).
#include <QClipboard>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "inkboard/ui/ansi_clipboard.h"
#include "inkboard/ui/color_palette_bar.h"
#include "inkboard/ui/icon_color_button.h"
#include "inkboard/ui/info_tip_wnd.h"
#include "inkboard/ui/inkboard_view.h"
#include "inkboard/ui/main_frame.h"
#include "inkboard/ui/margin_ruler.h"
#include "tests/support/temp_home.h"

namespace {

class SavePrompts : public DocumentPrompts {
public:
    std::string path;
    Answer AskSaveModified() override { return Answer::Cancel; }
    std::optional<std::string> AskOpenPath() override { return std::nullopt; }
    std::optional<std::string> AskSavePath(const std::string&) override { return path; }
    void ShowFileError(const std::string&) override {}
    bool AskOverwrite(const std::string&) override { return false; }
};

bool CellHasColor(const QImage& image, QRect cell, QColor color)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

class InkboardViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theFrameCarriesItsIcon();
    void boldBlackIsDarkGreyAndTheBackgroundNeverBrightens();
    void hiddenBlinkPhaseKeepsOnlyTheBackground();
    void backwardSelectionPaintsTheSameCells();
    void colourWithoutSelectionChangesWhatIsTypedNext();
    void colourOverASelectionIsOneUndoStep();
    void bracketSymbolLeavesTheCaretInside();
    void kanaBarShowsKanaAndTypesTheirBig5Bytes();
    void undoOfAReformatRestoresRowsMarginsAndMarkers();
    void saveThenUndoKeepsTheStar();
    void shiftRightSelectsAWholePair();
    void rulerRightMarkerStopsTenFromTheLeft();
    void rulerReleaseOutsideTheRangeChangesNothing();
    void paletteClickGivesTheFocusBack();
    void flatButtonHoverEndsWhenThePointerLeaves();
    void tipNearTheCornerStaysOnTheScreen();
    void doubleClickOnAColourButtonIsTwoCommands();
    void clickPutsTheCaretAtTheNearerCellBoundary();
    void narrowWindowScrollsThePageAndTheRuler();
    void copyAndPasteCarryTheExactBytes();
    void cancelAtTheCloseKeepsTheWindow();
    void aChosenFontIsUsedAtTheNextStart();
    void printingWritesThePage();

private:
    CAnsiCellBuffer& Buffer() { return m_frame->Document().Buffer(); }
    QRect CellRect(int line, int column) const
    {
        const CCanvasDC& c = m_frame->View()->Canvas();
        return QRect(column * c.CellWidth(), line * c.CellHeight(), c.CellWidth(), c.CellHeight());
    }

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CMainFrame> m_frame;
};

void InkboardViewTest::init()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_frame = std::make_unique<CMainFrame>();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void InkboardViewTest::cleanup()
{
    m_frame->Document().Buffer().MarkSaved();
    m_frame.reset();
    m_home.reset();
}

void InkboardViewTest::theFrameCarriesItsIcon()
{
    QVERIFY(!m_frame->windowIcon().isNull());
    QCOMPARE(m_frame->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

void InkboardViewTest::boldBlackIsDarkGreyAndTheBackgroundNeverBrightens()
{
    Buffer().ParseAnsiText("\x1b[1;30;44mW\x1b[0;1;37;41mW");
    m_frame->View()->RepaintPage();
    const QImage& image = m_frame->View()->Canvas().Image();
    QVERIFY(CellHasColor(image, CellRect(0, 0), QColor(128, 128, 128)));
    QVERIFY(CellHasColor(image, CellRect(0, 0), QColor(0, 0, 128)));
    QVERIFY(CellHasColor(image, CellRect(0, 1), QColor(255, 255, 255)));
    QVERIFY(CellHasColor(image, CellRect(0, 1), QColor(128, 0, 0)));
    QVERIFY(!CellHasColor(image, CellRect(0, 1), QColor(255, 0, 0)));
}

void InkboardViewTest::hiddenBlinkPhaseKeepsOnlyTheBackground()
{
    Buffer().ParseAnsiText("\x1b[5;4;32;41mW");
    CInkboardView* view = m_frame->View();
    view->RepaintPage();
    const QRect cell = CellRect(0, 0);
    if (view->BlinkPhase()) {
        QVERIFY(CellHasColor(view->Canvas().Image(), cell, QColor(0, 128, 0)));
        QCOMPARE(view->Canvas().Image().pixelColor(cell.left(), cell.bottom()), QColor(0, 128, 0));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!view->BlinkPhase(), 5000);
    const QImage& image = view->Canvas().Image();
    QVERIFY(!CellHasColor(image, cell, QColor(0, 128, 0)));
    QCOMPARE(image.pixelColor(cell.left(), cell.bottom()), QColor(128, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(view->BlinkPhase(), 5000);
    QVERIFY(CellHasColor(view->Canvas().Image(), cell, QColor(0, 128, 0)));
}

void InkboardViewTest::backwardSelectionPaintsTheSameCells()
{
    Buffer().ParseAnsiText("abcdef\r\nghijkl");
    CInkboardView* view = m_frame->View();
    view->RepaintPage();
    const QImage plain = view->Canvas().Image().copy();
    Buffer().m_selection = {{0, 2}, {1, 3}};
    view->RepaintPage();
    const QImage forward = view->Canvas().Image().copy();
    Buffer().m_selection = {{1, 3}, {0, 2}};
    view->RepaintPage();
    QCOMPARE(view->Canvas().Image(), forward);
    QVERIFY(forward != plain);
    QCOMPARE(forward.pixelColor(CellRect(0, 1).center()), plain.pixelColor(CellRect(0, 1).center()));
    QCOMPARE(forward.pixelColor(CellRect(1, 3).topLeft()), plain.pixelColor(CellRect(1, 3).topLeft()));
    QVERIFY(forward.pixelColor(CellRect(1, 2).topLeft()) != plain.pixelColor(CellRect(1, 2).topLeft()));
}

void InkboardViewTest::colourWithoutSelectionChangesWhatIsTypedNext()
{
    CInkboardView* view = m_frame->View();
    view->OnChar('a');
    view->OnColorCommand(1041); // bright red
    QCOMPARE(Buffer().Rows()[0][0].fg, 7);
    QVERIFY(!Buffer().CanUndo() || Buffer().UndoList().back().kind != kUndoAttribute);
    view->OnChar('b');
    QCOMPARE(Buffer().Rows()[0][1].fg, 1);
    QCOMPARE(int(Buffer().Rows()[0][1].bold), 1);
    QCOMPARE(m_frame->PaletteBar()->ForegroundShown(), QColor(255, 0, 0));
    view->OnColorCommand(1040); // dark red clears bold
    view->OnChar('c');
    QCOMPARE(int(Buffer().Rows()[0][2].bold), 0);
    QCOMPARE(Buffer().Rows()[0][2].fg, 1);
}

void InkboardViewTest::colourOverASelectionIsOneUndoStep()
{
    CInkboardView* view = m_frame->View();
    for (char c : std::string("abcd"))
        view->OnChar(static_cast<uint8_t>(c));
    Buffer().m_selection = {{0, 1}, {0, 3}};
    const int steps = Buffer().UndoPosition();
    view->OnColorCommand(1036); // bright yellow
    QCOMPARE(Buffer().UndoPosition(), steps + 1);
    QCOMPARE(Buffer().Rows()[0][1].fg, 3);
    QCOMPARE(int(Buffer().Rows()[0][2].bold), 1);
    QCOMPARE(Buffer().Rows()[0][3].fg, 7);
    view->OnEditUndo();
    QCOMPARE(Buffer().Rows()[0][1].fg, 7);
    QCOMPARE(int(Buffer().Rows()[0][2].bold), 0);
}

void InkboardViewTest::bracketSymbolLeavesTheCaretInside()
{
    m_frame->Action(32810)->trigger();
    const CellRow& row = Buffer().Rows()[0];
    QCOMPARE(row.size(), size_t(4));
    QCOMPARE(int(row[0].byte), 0xA1);
    QCOMPARE(int(row[1].byte), 0x75);
    QCOMPARE(int(row[3].byte), 0x76);
    QCOMPARE(Buffer().Caret().column, 2);
    m_frame->Action(32831)->trigger();
    QCOMPARE(int(Buffer().Rows()[0][2].byte), 0xC7);
    QCOMPARE(int(Buffer().Rows()[0][3].byte), 0x79);
}

void InkboardViewTest::kanaBarShowsKanaAndTypesTheirBig5Bytes()
{
    auto* bar = m_frame->findChild<QToolBar*>(QStringLiteral("KanaBar"));
    QVERIFY(bar);
    const QList<QAction*> kana = bar->actions();
    QCOMPARE(kana.size(), 46);
    for (QAction* action : kana) {
        const QString label = action->text();
        QVERIFY2(label.size() == 1 && label.at(0).unicode() >= 0x3041 && label.at(0).unicode() <= 0x30FF,
                 qPrintable(label));
    }
    // The first button: を (C7 79).
    QCOMPARE(kana.first()->text(), QString::fromUtf8("を"));
    kana.first()->trigger();
    QCOMPARE(int(Buffer().Rows()[0][0].byte), 0xC7);
    QCOMPARE(int(Buffer().Rows()[0][1].byte), 0x79);
}

void InkboardViewTest::undoOfAReformatRestoresRowsMarginsAndMarkers()
{
    CInkboardView* view = m_frame->View();
    view->SetWrapHead(4);
    view->SetWrapTail(14);
    view->Ruler()->SetMarkers(4, 14);
    QCOMPARE(Buffer().WrapWidth(), 10);
    for (int i = 0; i < 25; ++i)
        view->OnChar('a');
    m_frame->Action(1125)->trigger();
    QCOMPARE(Buffer().RowCount(), 3);
    QCOMPARE(view->Ruler()->LeftValue(), 0);
    QCOMPARE(view->Ruler()->RightValue(), 80);
    QCOMPARE(Buffer().WrapWidth(), 80);
    m_frame->Action(57643)->trigger();
    QCOMPARE(Buffer().RowCount(), 1);
    QCOMPARE(Buffer().Rows()[0].size(), size_t(25));
    QCOMPARE(view->LeftMargin(), 4);
    QCOMPARE(view->RightMargin(), 14);
    QCOMPARE(view->Ruler()->LeftValue(), 4);
    QCOMPARE(view->Ruler()->RightValue(), 14);
    QCOMPARE(Buffer().WrapWidth(), 10);
}

void InkboardViewTest::saveThenUndoKeepsTheStar()
{
    SavePrompts prompts;
    prompts.path = (m_home->Root() / "pic.ansi").string();
    m_frame->SetPrompts(&prompts);
    m_frame->View()->OnChar('a');
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("未命名標題 *"));
    m_frame->Action(57603)->trigger();
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("pic.ansi"));
    m_frame->Action(57643)->trigger();
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("pic.ansi *"));
    m_frame->SetPrompts(nullptr);
}

void InkboardViewTest::shiftRightSelectsAWholePair()
{
    Buffer().ParseAnsiText("\xa4\xa4z");
    CInkboardView* view = m_frame->View();
    Buffer().SetCaret({0, 0});
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Buffer().m_selection.First(), (DisplayPos{0, 0}));
    QCOMPARE(Buffer().m_selection.Last(), (DisplayPos{0, 2}));
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(Buffer().m_selection.Empty());
    QCOMPARE(view->StatusText(), QStringLiteral("(  1,  4 )"));
}

void InkboardViewTest::rulerRightMarkerStopsTenFromTheLeft()
{
    CInkboardView* view = m_frame->View();
    CMarginRuler* ruler = view->Ruler();
    const QPoint right(ruler->ValueToX(80), 18);
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, right);
    QVERIFY(!view->BlinkTimerRunning());
    QVERIFY(view->GuideLine()->isVisible());
    QTest::mouseMove(ruler, QPoint(ruler->ValueToX(5), 18));
    QTest::mouseRelease(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(ruler->ValueToX(5), 18));
    QCOMPARE(ruler->RightValue(), 10);
    QCOMPARE(view->RightMargin(), 10);
    QCOMPARE(Buffer().WrapWidth(), 10);
    QCOMPARE(m_frame->Settings().m_nWrapTail, 10);
    QVERIFY(view->BlinkTimerRunning());
    QVERIFY(!view->GuideLine()->isVisible());
}

void InkboardViewTest::rulerReleaseOutsideTheRangeChangesNothing()
{
    CInkboardView* view = m_frame->View();
    CMarginRuler* ruler = view->Ruler();
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(ruler->ValueToX(0), 18));
    QTest::mouseRelease(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(ruler->ValueToX(0) - 200, 18));
    QCOMPARE(ruler->LeftValue(), 0);
    QCOMPARE(view->LeftMargin(), 0);
    QCOMPARE(Buffer().WrapWidth(), 80);
}

void InkboardViewTest::paletteClickGivesTheFocusBack()
{
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    CIconColorButton* red = m_frame->PaletteBar()->Button(1041);
    QVERIFY(red);
    m_frame->menuBar()->setFocus();
    QTest::mouseClick(red, Qt::LeftButton);
    QTRY_VERIFY(m_frame->View()->hasFocus());
    QCOMPARE(Buffer().m_current.fg, 1);
}

void InkboardViewTest::flatButtonHoverEndsWhenThePointerLeaves()
{
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    CIconColorButton* button = m_frame->PaletteBar()->Button(1030);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(button, &enter);
    QVERIFY(button->IsHovering());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QVERIFY(!button->IsHovering());
}

void InkboardViewTest::tipNearTheCornerStaysOnTheScreen()
{
    CInfoTipWnd tip;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    tip.ShowAt(screen.right() - 3, screen.bottom() - 3, QStringLiteral("80\nsecond line"));
    QVERIFY(screen.contains(tip.frameGeometry()));
    QVERIFY(tip.geometry().bottom() <= screen.bottom() - CInfoTipWnd::kBottomKeep);
    QCOMPARE(tip.Text(), QStringLiteral("80\nsecond line"));
}

void InkboardViewTest::doubleClickOnAColourButtonIsTwoCommands()
{
    CInkboardView* view = m_frame->View();
    view->OnChar('a');
    Buffer().m_selection = {{0, 0}, {0, 1}};
    const int steps = Buffer().UndoPosition();
    CIconColorButton* blue = m_frame->PaletteBar()->Button(1016);
    // What the window system sends for a double click: press, release, double click, release.
    const QPointF at(4, 4);
    const QPointF global = blue->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(blue, &event);
    }
    QCOMPARE(Buffer().UndoPosition(), steps + 2);
    QCOMPARE(Buffer().Rows()[0][0].bg, 4);
}

void InkboardViewTest::clickPutsTheCaretAtTheNearerCellBoundary()
{
    Buffer().ParseAnsiText("abcdef");
    CInkboardView* view = m_frame->View();
    const int cw = view->Canvas().CellWidth();
    const QPoint cell2 = view->CellPoint(0, 2);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell2 + QPoint(cw / 4, 3));
    QCOMPARE(Buffer().Caret().column, 2);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell2 + QPoint(cw * 3 / 4 + 1, 3));
    QCOMPARE(Buffer().Caret().column, 3);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->CellPoint(5, 40));
    // Below the text: the end of the last line.
    QCOMPARE(Buffer().Caret().column, 6);
}

void InkboardViewTest::narrowWindowScrollsThePageAndTheRuler()
{
    CInkboardView* view = m_frame->View();
    QVERIFY(!view->HorizontalBar()->isVisible());
    const int cw = view->Canvas().CellWidth();
    m_frame->resize(60 * cw, 600);
    QTRY_VERIFY(view->HorizontalBar()->isVisible());
    const int rulerBefore = view->Ruler()->x();
    for (int i = 0; i < 79; ++i)
        view->OnChar('x');
    QVERIFY(view->ScrollX() > 0);
    QCOMPARE(view->ScrollX() % cw, 0);
    QCOMPARE(view->Ruler()->x(), rulerBefore - view->ScrollX());
}

void InkboardViewTest::copyAndPasteCarryTheExactBytes()
{
    Buffer().ParseAnsiText("\x1b[31m\xa4\xa4x");
    Buffer().SelectAll();
    m_frame->Action(57634)->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->data(QString::fromLatin1(kBig5MimeType)), QByteArray("\x1b[0m\x1b[31m\xa4\xa4x\x1b[0m"));
    QCOMPARE(data->text(), QStringLiteral("中x"));
    Buffer().EmptySelection();
    Buffer().SetCaret({0, 3});
    m_frame->Action(57637)->trigger();
    QCOMPARE(Buffer().Rows()[0].size(), size_t(6));
    QCOMPARE(Buffer().Rows()[0][3].fg, 1);
    m_frame->Action(57643)->trigger();
    QCOMPARE(Buffer().Rows()[0].size(), size_t(3));
    // Text from another program comes in through its Unicode copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("文"));
    m_frame->Action(57637)->trigger();
    QCOMPARE(int(Buffer().Rows()[0][3].byte), 0xA4);
    QCOMPARE(int(Buffer().Rows()[0][4].byte), 0xE5);
}

void InkboardViewTest::cancelAtTheCloseKeepsTheWindow()
{
    SavePrompts prompts; // answers Cancel
    m_frame->SetPrompts(&prompts);
    m_frame->View()->OnChar('a');
    QVERIFY(!m_frame->close());
    QVERIFY(m_frame->isVisible());
    QCOMPARE(int(Buffer().Rows()[0][0].byte), int('a'));
    m_frame->SetPrompts(nullptr);
}

void InkboardViewTest::aChosenFontIsUsedAtTheNextStart()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(26);
    m_frame->StoreEditFont(font);
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->Settings().m_font.height, -26);
    QCOMPARE(m_frame->View()->Canvas().Font().pixelSize(), 26);
    QCOMPARE(m_frame->View()->Canvas().Font().family(), QStringLiteral("DejaVu Sans Mono"));
    const CCanvasDC& canvas = m_frame->View()->Canvas();
    QVERIFY(canvas.Width() >= CCanvasDC::kPageCells * canvas.CellWidth() + 2);
}

void InkboardViewTest::printingWritesThePage()
{
    Buffer().ParseAnsiText("\x1b[1;33mprinted");
    m_frame->View()->RepaintPage();
    const QString pdf = QString::fromStdString((m_home->Root() / "page.pdf").string());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    m_frame->View()->PrintCanvas(printer);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(5);
    QCOMPARE(head, QByteArray("%PDF-"));
    QVERIFY(file.size() > 1000);
}

QTEST_MAIN(InkboardViewTest)
#include "inkboard_view_test.moc"
