// The main window's balloon: at a client point of the window when one is
// given, else at the mouse cursor; with the icon of its style beside the
// text, none for style 0; one balloon at a time.
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QPointer>

#include "ShellTestSupport.h"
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

} // namespace balloonmessagetest
