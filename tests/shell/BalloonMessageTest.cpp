// The main window's balloon: at a client point of the window when one is
// given, else at the mouse cursor; with the icon of its style beside the
// text, none for style 0; one balloon at a time.
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QPointer>

#include "ShellTestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectFactory.h"
#include "shell/ChildFrame.h"
#include "platform/Messages.h"
#include "platform/Rect.h"
#include "shell/Balloon.h"
#include "shell/FrameBindings.h"
#include "shell/MainFrame.h"

namespace balloonmessagetest {

QLabel* BalloonPart(QWidget* balloon, const char* name) { return balloon->findChild<QLabel*>(name); }

class BalloonMessageTest : public shelltest::MainWindowTest {
protected:
    void TearDown() override
    {
        if (QWidget* balloon = ShownBalloon())
            balloon->close();
        MainWindowTest::TearDown();
    }
};

TEST_F(BalloonMessageTest, AClientPointPlacesTheBalloonAndTheStyleGivesItsIcon)
{
    ASSERT_NE(m_frame, nullptr);
    m_frame->move(140, 230);
    const CPoint above(0, -55);
    ShowBalloonMessage(CString("X < |E|"), MB_ICONINFORMATION, &above);
    QPointer<QWidget> first = ShownBalloon();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pos(), m_frame->mapToGlobal(QPoint(0, -55)));
    QLabel* icon = BalloonPart(first, "BalloonIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    ASSERT_NE(BalloonPart(first, "BalloonText"), nullptr);
    EXPECT_EQ(BalloonPart(first, "BalloonText")->text(), QString("X < |E|"));

    // Without a point at the cursor, and without an icon for style 0; the
    // new balloon takes the old one's place.
    ShowBalloonMessage(CString::FromUtf8("<b>Σημείωση</b>\nδεύτερη γραμμή"), 0);
    QWidget* second = ShownBalloon();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(second->pos(), QCursor::pos());
    EXPECT_EQ(BalloonPart(second, "BalloonIcon"), nullptr);
    EXPECT_TRUE(BalloonPart(second, "BalloonText")->text().contains("<br>")) << "lines of a marked text still break";

    // Nothing for an empty text.
    second->close();
    ShowBalloonMessage(CString(), MB_ICONINFORMATION, &above);
    EXPECT_EQ(ShownBalloon(), nullptr);
}

// A min/max asked of a selection that fits none of its forms (two points
// only) explains the forms in a balloon with the information icon, at the
// mouse cursor, as the program's other notes to the user are shown.
TEST_F(BalloonMessageTest, TheMinMaxOfAnUnfitSelectionExplainsItselfWithTheInformationIcon)
{
    ASSERT_NE(m_frame, nullptr);
    auto* doc = dynamic_cast<CKorvalineDoc*>(m_frame->GetFrame(0)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    doc->DeselectAll();
    for (const Ccmplx at : {Ccmplx(-12.5, 30), Ccmplx(-11, 31.25)}) {
        CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
        ASSERT_NE(point, nullptr);
        doc->AddObject(point);
        point->Select();
    }
    const int objects = doc->m_objects.GetCount();
    ASSERT_TRUE(m_frame->RouteCommand(3540));
    EXPECT_EQ(doc->m_objects.GetCount(), objects);
    QWidget* balloon = ShownBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->pos(), QCursor::pos());
    QLabel* icon = BalloonPart(balloon, "BalloonIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    ASSERT_NE(BalloonPart(balloon, "BalloonText"), nullptr);
    EXPECT_TRUE(BalloonPart(balloon, "BalloonText")->text().startsWith(QString::fromUtf8("Η ακολουθία")));
}

} // namespace balloonmessagetest
