// Enter on a selected arrow in the drawing opens its data dialog, whose
// up-down steps the arrow's colour in the drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "dialogs/DataDlg.h"
#include "dialogs/UpDownCtrl.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectFactory.h"
#include "objects/ShapeObj.h"
#include "shell/ActiveObjects.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

using ObjectDataDialogTest = shelltest::MainWindowTest;

// Drives an object's data dialog in two ways: by Enter on a selected arrow, and by a dialog built
// directly on a segment. The dialog blocks in its own event loop, so a zero-delay timer is queued
// first; its lambda runs once that loop turns, works the controls and closes the dialog. The
// checks that follow read what the dialog left in the arrow or in the drawing.
TEST_F(ObjectDataDialogTest, EnterOnAnArrowOpensItsDataAndTheUpDownStepsIt)
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    ASSERT_NE(doc, nullptr);
    const Ccmplx ends[2] = {Ccmplx(-2, 1), Ccmplx(3, 2)};
    auto* arrow = dynamic_cast<CShapeObj*>(CreateShapeWithPoints(kArrow, ends, 2));
    ASSERT_NE(arrow, nullptr);
    arrow->m_pen.lopnColor = RGB(0, 0, 254);
    doc->DeselectAll();
    doc->m_selection.AddTail(arrow);
    arrow->Select();

    QString title;
    bool stepped = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto* rows = dialog->findChild<QListWidget*>(QStringLiteral("Control%1").arg(kDataListId));
        auto* upDown = dialog->findChild<CUpDownCtrl*>(QStringLiteral("Control%1").arg(kDataUpDownId));
        ASSERT_NE(rows, nullptr);
        ASSERT_NE(upDown, nullptr);
        // The row's text carries its current value as well, so it is looked up by its start.
        const QList<QListWidgetItem*> blue = rows->findItems(QStringLiteral("Blue "), Qt::MatchStartsWith);
        if (!blue.isEmpty()) {
            rows->setCurrentItem(blue.front());
            upDown->Press(1);
            upDown->Press(1);
            stepped = rows->currentItem()->text() == QStringLiteral("Blue  =  0");
        }
        // Ends the modal loop; without it the key handler below would not return.
        dialog->accept();
    });
    ASSERT_TRUE(doc->GetFirstView()->OnKeyDown(13, 1, 0) || !title.isEmpty());
    EXPECT_EQ(title.toStdString(), "Δεδομένα Αντικειμένου");
    EXPECT_TRUE(stepped);
    // 254 + 1, then past 255 back to 0.
    EXPECT_EQ(arrow->m_pen.lopnColor, RGB(0, 0, 0));
    // The dialog started on a clear selection.
    EXPECT_EQ(doc->m_selection.GetCount(), 0);
}

} // namespace

namespace {

TEST_F(ObjectDataDialogTest, TheRowsBecomeATextBoxOfTheDrawing)
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    ASSERT_NE(doc, nullptr);
    const Ccmplx ends[2] = {Ccmplx(1, 1), Ccmplx(4, 3)};
    CMyObj* segment = CreateShapeWithPoints(kSegment, ends, 2);
    ASSERT_NE(segment, nullptr);
    // Counted after the segment exists, so the text box alone accounts for the one object more.
    const int before = doc->m_objects.GetCount();
    CDataDlg dialog(segment, nullptr);
    QTimer::singleShot(0, [&] {
        dialog.OnCommand(kDataTextBoxButton, kNotifyClicked);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    ASSERT_EQ(doc->m_objects.GetCount(), before + 1);
    auto* text = dynamic_cast<CTextObj*>(doc->m_objects.GetTail());
    ASSERT_NE(text, nullptr);
    const std::string written = text->m_text.ToUtf8();
    // Points are numbered from 0 in the rows: pnt-1 is the segment's second end (4, 3), hence y =
    // 3.
    EXPECT_NE(written.find("pnt-1 y =  3.000000<br>"), std::string::npos) << written;
    EXPECT_NE(written.find("Red "), std::string::npos) << written;
}

} // namespace
