// The transformation wizard as a user meets it from the transformations'
// menu: one window however often it is asked for, its pages' lists and
// texts, the standard transformations it defines, and a scripted map made
// from a function typed in the program editor, which maps figures and
// survives saving and reopening its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "ShellTestSupport.h"
#include "core/FilePaths.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "dialogs/TransWizard.h"
#include "document/KorvalineDoc.h"
#include "figures/MultiPoly.h"
#include "figures/Trans.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "platform/Profile.h"
#include "shell/ActiveObjects.h"
#include "shell/ChildFrame.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// The helpers reach a control by its page and id, as the user's clicks would. The wizard's choices
// live in static members that outlast a test, so the fixture resets them around each one.
class TransWizardTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        // These values are process-wide and may hold what an earlier test left, so they are set
        // before the base class sets up the main window.
        ScriptRtfMode = 0;
        CTransDlg::s_selected = 0;
        MainWindowTest::SetUp();
        ASSERT_NE(GetActiveDrawingDoc(), nullptr);
    }
    void TearDown() override
    {
        // Typing marks the editor's text as modified. The mark is taken off before the base class
        // tears the window down, so no unsaved text is pending then.
        for (CScriptDoc* doc : OpenScriptDocuments())
            if (doc->Editor() != nullptr)
                doc->Editor()->document()->setModified(false);
        MainWindowTest::TearDown();
        EXPECT_EQ(GetTransWizard(), nullptr); // it went with its main window
        // The chosen program is static too. It is dropped last, once no wizard is left that could
        // show it.
        CTranScriptDlg::ChooseProgram(nullptr);
    }

    // Returns whatever wizard exists after the menu command, or null. A disabled QAction ignores
    // trigger(), hence the refresh of the command states first.
    CTransWizard* OpenWizard()
    {
        QAction* action = m_frame->Action(3920);
        EXPECT_NE(action, nullptr);
        if (action == nullptr)
            return nullptr;
        m_frame->UpdateCommandStates();
        action->trigger();
        return GetTransWizard();
    }
    // The same id occurs on several pages (3237 is a list on all three, 3220 a button on two), so
    // the search stays within one page. Controls carry object names such as "Control3237". The
    // page must be 0 to 2, since an index without a page gives a null widget that is used at once;
    // an unknown id gives null.
    static QWidget* Control(CTransWizard* wizard, int page, int id)
    {
        auto* tabs = wizard->GetWindow()->findChild<QTabWidget*>();
        return tabs->widget(page)->findChild<QWidget*>(QStringLiteral("Control%1").arg(id));
    }
    // Null when the control is missing or is not a list, so callers check it before use.
    static QListWidget* List(CTransWizard* w, int page, int id)
    {
        return qobject_cast<QListWidget*>(Control(w, page, id));
    }
    // A click on a disabled button does nothing in Qt, so that case is made a failure here instead
    // of surfacing later as a missing effect. The assertions leave only this helper; the calling
    // test goes on.
    static void Click(CTransWizard* w, int page, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(Control(w, page, id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        button->click();
    }
    // Reads a line edit or a label. Any other control, or none, gives an empty string.
    static QString Text(CTransWizard* w, int page, int id)
    {
        QWidget* c = Control(w, page, id);
        if (auto* edit = qobject_cast<QLineEdit*>(c))
            return edit->text();
        if (auto* label = qobject_cast<QLabel*>(c))
            return label->text();
        return QString();
    }
    // Compares the whole text and gives the first match. The -1 for no match, passed on to
    // setCurrentRow, would clear the current row.
    static int RowOf(QListWidget* list, const CString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text.ToQString())
                return i;
        return -1;
    }
    // The tab widget signals only a real change of page, which is why a test that wants a page
    // shown afresh goes to another one and back.
    static void ShowPage(CTransWizard* w, int page) { w->GetWindow()->findChild<QTabWidget*>()->setCurrentIndex(page); }

    // Gathers the objects in the order of the document's list. It needs an active drawing and must
    // not be called once the last one is closed. The pointers are those of the drawing's own
    // objects, so they are of no use after it closes.
    std::vector<CMyObj*> OfKind(int kind) const
    {
        std::vector<CMyObj*> out;
        CKorvalineDoc* doc = GetActiveDrawingDoc();
        for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;) {
            auto* obj = static_cast<CMyObj*>(doc->m_objects.GetNext(pos));
            if (obj->m_kind == kind)
                out.push_back(obj);
        }
        return out;
    }

};

TEST_F(TransWizardTest, AskedForTwiceItIsOneWindowAndItComesBackAfterClosing)
{
    CTransWizard* first = OpenWizard();
    ASSERT_NE(first, nullptr);
    QDialog* window = first->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), CString("Οδηγός μετασχηματισμών").ToQString());
    EXPECT_EQ(window->parentWidget(), FindMainWindowWidget());
    // Both the wizard and its window are compared, so a second request may neither make a new
    // wizard nor rebuild the window of the first.
    EXPECT_EQ(OpenWizard(), first);
    EXPECT_EQ(first->GetWindow(), window);
    QTabWidget* pages = window->findChild<QTabWidget*>();
    ASSERT_EQ(pages->count(), 3);
    const char* const captions[] = {"Διαθέσιμοι Μετασχηματισμοί", "Ορισμός Μετασχηματισμών", "Δημιουργία από σκριπτ"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pages->tabText(i), QString::fromUtf8(captions[i])) << i;

    // Closed after the last drawing went (as the main window closes), it
    // says nothing.
    ASSERT_TRUE(m_frame->CloseAllDrawings());
    // Cleared after the drawings have gone, so that only what closing the wizard says is counted.
    Messages().Clear();
    window->close();
    EXPECT_TRUE(Messages().messages.empty()) << Messages().LastText().ToUtf8();
    EXPECT_EQ(GetTransWizard(), nullptr);
    // No event loop runs here, so anything left to deleteLater would linger. Delivering the
    // deferred deletions makes the old window really go before a new one is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(m_app->OnFileNewDrawing(), nullptr);
    CTransWizard* again = OpenWizard();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetWindow()->isVisible());
}

TEST_F(TransWizardTest, TheDefinitionPageShowsEachKindsTextsAndDefinesWhatItCan)
{
    CTransWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ShowPage(w, 1);
    QListWidget* kinds = List(w, 1, 3237);
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->count(), 11);
    CString homothety, affinity, translation;
    GetKindGreekName(kHomothety, homothety);
    GetKindGreekName(kAffinity, affinity);
    GetKindGreekName(kTranslation, translation);
    // The page opens on the homothety, so the fields checked next hold its values without any
    // choice being made.
    EXPECT_EQ(kinds->currentRow(), RowOf(kinds, homothety));
    EXPECT_EQ(Text(w, 1, 3111), QStringLiteral("0.0, 0.0"));
    EXPECT_EQ(Text(w, 1, 3112), QStringLiteral("0.5"));
    EXPECT_FALSE(Control(w, 1, 3111)->isEnabled());

    // A kind without a builder shows its name and the identity, and says so.
    kinds->setCurrentRow(RowOf(kinds, affinity));
    EXPECT_EQ(Text(w, 1, 3200), affinity.ToQString());
    EXPECT_EQ(Text(w, 1, 3111), QStringLiteral("1.0, 0.0, 0.0"));
    EXPECT_EQ(Text(w, 1, 3113), QStringLiteral("0.0, 0.0, 1.0"));
    // Counted before the click, so the check proves that a refused kind adds nothing, whatever the
    // drawing held.
    const size_t before = OfKind(kAffinity).size();
    Messages().Clear();
    Click(w, 1, 3220);
    EXPECT_EQ(OfKind(kAffinity).size(), before);
    ASSERT_EQ(Messages().messages.size(), 1u);
    // Find gives the position of the text, or -1, so zero or more means that the message names the
    // kind.
    EXPECT_GE(Messages().messages[0].text.Find(affinity), 0);

    // The translation shows the vector it makes, and makes it.
    kinds->setCurrentRow(RowOf(kinds, translation));
    EXPECT_TRUE(Text(w, 1, 3200).startsWith(translation.ToQString()));
    EXPECT_EQ(Text(w, 1, 3111), QStringLiteral("1.0, 0.0"));
    Click(w, 1, 3220);
    const std::vector<CMyObj*> made = OfKind(kTranslation);
    ASSERT_EQ(made.size(), 1u);
    auto* t = dynamic_cast<CTrans*>(made[0]);
    ASSERT_NE(t, nullptr);
    // One point lies near the origin and one far away. The second, (-3500, 1200), must go to
    // (-3499, 1200). Its distance from the origin is 3700, so the tolerance there is 1e-12 * 3701,
    // about 3.7e-9, in step with the rounding of large coordinates.
    for (const Ccmplx p : {Ccmplx(0.001, -0.002), Ccmplx(-3500.0, 1200.0)}) {
        Ccmplx image = p;
        t->Apply(p, &image, 1);
        EXPECT_NEAR(image.x, p.x + 1.0, 1e-12 * (1.0 + p.Abs()));
        EXPECT_NEAR(image.y, p.y, 1e-12 * (1.0 + p.Abs()));
    }

    // The first page lists it; its line is kept when the wizard comes back.
    ShowPage(w, 0);
    QListWidget* list = List(w, 0, 3237);
    ASSERT_NE(list, nullptr);
    // The last line is taken as that of the new translation. The final check of this test confirms
    // it, when activating the line makes that very object current.
    const int row = list->count() - 1;
    ASSERT_GE(row, 0);
    list->setCurrentRow(row);
    EXPECT_EQ(CTransDlg::s_selected, row);
    auto* data = qobject_cast<QTreeWidget*>(Control(w, 0, 3239));
    ASSERT_NE(data, nullptr);
    // Item 1 is read next, so at least two items must be there.
    ASSERT_GT(data->topLevelItemCount(), 1);
    EXPECT_EQ(data->topLevelItem(1)->text(0), QStringLiteral("Transform-Kind:"));
    w->GetWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // This is a new window with new lists; the row can only come from the static s_selected, which
    // outlived the first.
    w = OpenWizard();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(List(w, 0, 3237)->currentRow(), row);

    // Button 3273 makes it current.
    Click(w, 0, 3273);
    EXPECT_EQ(GetActiveDrawingDoc()->GetCurrentTrans(), made[0]);
}

TEST_F(TransWizardTest, TheFirstPageNeverUsesATransformationOfADrawingClosedMeanwhile)
{
    CTransWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ShowPage(w, 1);
    CString symmetry;
    GetKindGreekName(kSymmetry, symmetry);
    List(w, 1, 3237)->setCurrentRow(RowOf(List(w, 1, 3237), symmetry));
    Click(w, 1, 3220);
    ASSERT_EQ(OfKind(kSymmetry).size(), 1u);
    // The first page has to list the symmetry while its drawing is still open. Only then does
    // closing the drawing leave a line behind whose object is gone.
    ShowPage(w, 0);
    ASSERT_GE(List(w, 0, 3237)->count(), 1);
    GetActiveDrawingDoc()->SetModifiedFlag(FALSE); // closed without a question
    ASSERT_TRUE(m_frame->CloseDrawing(m_frame->FindDrawing(GetActiveDrawingDoc())));
    // Its line is still shown; activating it does nothing (it is gone).
    Click(w, 0, 3273);
    // Shown again, the page lists what the drawing now active holds.
    ShowPage(w, 1);
    // Coming back from another page fills the list again; with no drawing left it must come out
    // empty.
    ShowPage(w, 0);
    EXPECT_EQ(m_frame->GetDrawingCount(), 0);
    EXPECT_EQ(List(w, 0, 3237)->count(), 0);
}

TEST_F(TransWizardTest, AssociatedObjectsWithoutACurrentTransformationSayThereIsNone)
{
    CTransWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    Messages().Clear();
    // On this page the control with the id IDCANCEL asks for the associated objects. It does not
    // close the wizard, which the last check confirms.
    Click(w, 0, IDCANCEL);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().messages[0].text, LoadResString(854));
    EXPECT_EQ(GetTransWizard(), w); // the page stays
}

TEST_F(TransWizardTest, AssociatedObjectsOfTheCurrentHomographyAreItsVanishingLine)
{
    CKorvalineDoc* doc = GetActiveDrawingDoc();
    const Ccmplx at(1, 1);
    CTrans* homography = CreateTransform(kHomography, at);
    ASSERT_NE(homography, nullptr);
    // The third row (0.1, 0, 1): the line x = -10 goes to infinity.
    homography->m_matrix(2, 0) = 0.1;
    homography->AddToDocument();
    homography->MakeCurrent();
    ASSERT_EQ(doc->GetCurrentTrans(), homography);
    // The drawing may already hold lines, so the test looks for exactly one more.
    const size_t lines = OfKind(kLine).size();
    CTransWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    Messages().Clear();
    Click(w, 0, IDCANCEL);
    EXPECT_TRUE(Messages().messages.empty());
    const std::vector<CMyObj*> made = OfKind(kLine);
    ASSERT_EQ(made.size(), lines + 1);
    // The last line of the document's list is taken as the new one.
    CMyObj* line = made.back();
    EXPECT_EQ(line->GetDepKind(), kTransAss);
    // A point goes to infinity where 0.1 * x + 1 is zero, which is at x = -10 for every y. Both
    // points of the line must therefore have that x, while their y is left open.
    EXPECT_NEAR(line->GetPoint(0).x, -10, 1e-9);
    EXPECT_NEAR(line->GetPoint(1).x, -10, 1e-9);
}

// Types the program into a new program document, binds and compiles it
// from the program toolbar, then brings the drawing back.
CProgram* TypeAndCompile(CMainFrame* frame, const fs::path& file, const char* text)
{
    // Remembered while the drawing is still the active one, because the new program document takes
    // its place in front.
    const int drawing = frame->FindDrawing(FindActiveDrawingDoc());
    QAction* item = frame->Action(5598);
    if (item == nullptr)
        return nullptr;
    frame->UpdateCommandStates();
    item->trigger();
    CChildFrame* child = frame->GetActiveChild();
    CScriptDoc* doc = child != nullptr ? child->GetProgram() : nullptr;
    if (doc == nullptr)
        return nullptr;
    // Saved before anything is typed, so the document has its file name when the toolbar buttons
    // are used.
    EXPECT_TRUE(doc->OnSaveDocument(FromFileSystemPath(file).GetString()));
    doc->Editor()->setFocus();
    // The text goes in as single key events, through the editor's own key handling, and needs the
    // focus set just before.
    QTest::keyClicks(doc->Editor(), QString::fromUtf8(text));
    // The order matters: binding comes first, then compiling. The states are refreshed on each
    // round, since the first button may change whether the second is enabled. A disabled button
    // ends the helper with null and leaves the program window in front.
    for (int id : {5569, 5565}) {
        frame->UpdateCommandStates();
        QToolButton* button = frame->ToolbarButton(id);
        EXPECT_NE(button, nullptr) << id;
        if (button == nullptr || !button->isEnabled())
            return nullptr;
        button->click();
    }
    // Read only after both clicks, when the document has been bound and compiled.
    CProgram* program = doc->m_program;
    frame->BringToFront(frame->GetFrame(drawing)->GetDrawing());
    return program;
}

TEST_F(TransWizardTest, AFunctionTypedInTheEditorBecomesAMapThatSurvivesItsDrawing)
{
    // Multiplying by (0, 1) turns a point a quarter turn about the origin, and the sum then shifts
    // it by (3, 4). The second function takes a point and gives an int, which is the form of a
    // test.
    CProgram* program = TypeAndCompile(m_frame, m_root / "turn.txt",
                                       "point Turn( point z ) { return z * Pnt( 0.0, 1.0 ) + Pnt( 3.0, 4.0 ); } "
                                       "int Inside( point z ) { return 0; }");
    ASSERT_NE(program, nullptr) << LastErrorText.ToUtf8();
    ASSERT_TRUE(program->m_compiled);

    CTransWizard* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ShowPage(w, 2);
    QListWidget* programs = List(w, 2, 3237);
    ASSERT_NE(programs, nullptr);
    const int row = RowOf(programs, program->m_name);
    ASSERT_GE(row, 0);
    // Clicked, as a user chooses it (it may be the line shown already).
    QTest::mouseClick(programs->viewport(), Qt::LeftButton, {}, programs->visualItemRect(programs->item(row)).center());
    EXPECT_EQ(CTranScriptDlg::s_program, program);
    // The page finds both functions in the program by itself: the one that gives a point and the
    // one that gives an int.
    EXPECT_EQ(Text(w, 2, 3201), QStringLiteral("Turn"));
    EXPECT_EQ(Text(w, 2, 3205), QStringLiteral("Inside"));
    // Without a confirmed test the question comes; Cancel makes nothing.
    Messages().answers = {IDCANCEL};
    Click(w, 2, 3220);
    EXPECT_TRUE(OfKind(kTranScript).empty());
    // With the test confirmed by this button, the same creating click asks nothing and makes the
    // map.
    Click(w, 2, 3221);
    Messages().Clear();
    Click(w, 2, 3220);
    EXPECT_TRUE(Messages().messages.empty());
    ASSERT_EQ(OfKind(kTranScript).size(), 1u);
    auto* map = dynamic_cast<CTranScript*>(OfKind(kTranScript)[0]);
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->m_testIndex, 0);

    // Closing and reopening keeps the chosen program.
    w->GetWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = OpenWizard();
    // The chosen program is static, so the new window finds it again and selects the same row.
    ShowPage(w, 2);
    EXPECT_EQ(List(w, 2, 3237)->currentRow(), row);
    EXPECT_FALSE(Control(w, 2, 3221)->isEnabled());
    w->GetWindow()->close();

    // A circle away from the origin goes to the turned and shifted circle.
    const auto expectImage = [](CTrans* t) {
        // Run on the map just made and again on the one read back from the file, which is a
        // different object; hence the map comes in as an argument.
        const Ccmplx centre(1.5, -0.5);
        CMyObj* circle = CreateObjectOfKind(kCircle, &centre);
        ASSERT_NE(circle, nullptr);
        // Point 1 lies 0.8 above the centre, which makes the radius 0.8.
        circle->GetPoint(1) = centre + Ccmplx(0.0, 0.8);
        CMyObj* image = CreateObjectOfKind(kCircle, &centre);
        circle->AddToDocument();
        image->AddToDocument();
        // Map gets the address of the image pointer and can put another object in its place, so
        // the type is looked at only afterwards.
        ASSERT_TRUE(t->Map(circle, &image, 1));
        auto* curve = dynamic_cast<CMultiPoly*>(image);
        ASSERT_NE(curve, nullptr);
        // A curve without components would pass the loops below unchecked.
        ASSERT_GT(curve->GetCompoCount(), 0);
        // The centre (1.5, -0.5) turns to (0.5, 1.5) and shifts to (3.5, 5.5). A turn and a shift
        // keep lengths, so each point of the image must still lie 0.8 from there.
        const Ccmplx turned(-centre.y + 3.0, centre.x + 4.0);
        for (int c = 0; c < curve->GetCompoCount(); ++c)
            for (int i = 0; i < curve->GetCompo(c)->m_count; ++i)
                EXPECT_NEAR((curve->GetCompo(c)->m_points[i] - turned).Abs(), 0.8, 1e-9 * centre.Abs());
    };
    expectImage(map);

    // Saved, closed, and opened again by the program's own opener.
    const fs::path path = m_root / "mapped.kvl";
    CKorvalineDoc* drawing = GetActiveDrawingDoc();
    ASSERT_TRUE(drawing->OnSaveDocument(FromFileSystemPath(path).GetString()));
    // From here on the drawing and the first map are gone, and their pointers must not be used.
    // The objects are looked up again in the reopened drawing.
    ASSERT_TRUE(m_frame->CloseDrawing(m_frame->FindDrawing(drawing)));
    ASSERT_NE(m_app->OpenDocumentFile(FromFileSystemPath(path)), nullptr);
    ASSERT_EQ(OfKind(kTranScript).size(), 1u);
    auto* back = dynamic_cast<CTranScript*>(OfKind(kTranScript)[0]);
    ASSERT_NE(back, nullptr);
    // The program document stayed open all along, so the map read back must find the same program
    // object, not a copy.
    EXPECT_EQ(back->GetProgram(), program);
    expectImage(back);
}

} // namespace
