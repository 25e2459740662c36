// The scheme structure dialog: member buttons in rows by level, link
// buttons placed on the lines between them, the details a click shows, the
// scroll range of a wide scheme and the movable/fixed toggle.
#include <gtest/gtest.h>

#include <QPushButton>

#include "DialogRunner.h"
#include "core/KindIds.h"
#include "dialogs/SchemeSchemeDlg.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "support/DrawingTest.h"

using dialogtest::RunDialog;
using kvltest::DrawingTest;

namespace {

// Drives the scheme structure dialog over small drawings and checks how it places its buttons and
// what they do when clicked. A test builds its shapes first, constructs the dialog on one of them
// and puts its checks in the callback handed to RunDialog, where the window can be measured and
// clicked. BuildChain must run before the chain pointers are used, since they start as null; tests
// that need another shape of scheme build their own. Expected positions are computed from the
// dialog's own gap and constants, not from fixed pixels.
class SchemeSchemeDlgTest : public DrawingTest {
protected:
    CShapeObj* Named(int kind, const char* name)
    {
        CShapeObj* obj = NewShape(kind, Ccmplx(1, 2));
        obj->m_name = name;
        return obj;
    }
    // a (level 0) -> b (1) -> c (2) -> d (3), and d built on a as well.
    void BuildChain()
    {
        a = Named(kPoint, "A");
        b = Named(kSegment, "s");
        c = Named(kCircle, "k");
        d = Named(kPoint, "D");
        scheme = NewScheme(a, b, kSegment, nullptr);
        // A fatal assertion needs a void function, so the helper returns nothing and hands its
        // shapes over in the fields.
        ASSERT_NE(scheme, nullptr);
        scheme->m_name = "Sch";
        scheme->AddMember(b, c, kCircle, nullptr);
        // Of the two masters, c at level 2 and a at level 0, the deeper one sets the level of d: 2
        // + 1 = 3.
        CObList masters;
        masters.AddTail(c);
        masters.AddTail(a);
        scheme->AddMemberWithMasters(masters, d, kMiddle, nullptr);
    }
    // Matches by identity and by direction, master first. Null means the pair has no link, so
    // callers assert before using the result. The button stays owned by the dialog's list.
    const SchButton* LinkBetween(const CSchemeSchemeDlg& dialog, const CMyObj* master, const CMyObj* dependant)
    {
        for (const auto& link : dialog.Links())
            if (link->m_obj1 == master && link->m_obj2 == dependant)
                return link.get();
        return nullptr;
    }

    CShapeObj* a = nullptr;
    CShapeObj* b = nullptr;
    CShapeObj* c = nullptr;
    CShapeObj* d = nullptr;
    CScheme* scheme = nullptr;
};

TEST_F(SchemeSchemeDlgTest, OneMemberShowsOneButtonAndNoLinks)
{
    CShapeObj* only = Named(kPoint, "P");
    ASSERT_NE(NewSchemeFrom(only), nullptr);
    CSchemeSchemeDlg dialog(only, Ccmplx());
    RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
        EXPECT_EQ(dialog.MemberCount(), 1);
        EXPECT_TRUE(dialog.Links().empty());
        // The caption shortens the kind to four letters, while the details below spell out
        // "Point".
        EXPECT_EQ(dialog.Members()[0].m_button->text(), QString("Poin P"));
        // The opened object's button was clicked: its details show.
        EXPECT_TRUE(dialog.DetailsText().ToQString().startsWith("ObjKind= Point\nInternName= P\nDepKind="));
        EXPECT_TRUE(window.windowTitle().startsWith(QString::fromUtf8("Σχέσεις εξάρτησης γιά το σχήμα")));
    });
}

TEST_F(SchemeSchemeDlgTest, RowsFollowLevelsAndLinksSitAboveTheirDependants)
{
    BuildChain();
    CSchemeSchemeDlg dialog(c, Ccmplx());
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        ASSERT_EQ(dialog.MemberCount(), 4);
        // Four members in four levels means one member a row, so member i is also the button of
        // row i in the loop below.
        ASSERT_EQ(dialog.LevelCounts().GetSize(), 4);
        // The gap is asked of the dialog because it may be larger than the minimum.
        const int gap = dialog.RowGap();
        EXPECT_GE(gap, kSchemeRowGap);
        // Row after row, 20 + gap apart, the first 20 below half a gap.
        for (int i = 0; i < 4; ++i) {
            const SchButton& button = dialog.Members()[static_cast<size_t>(i)];
            // With a gap of 60 and a height of 20 the tops are 50, 130, 210 and 290.
            EXPECT_EQ(button.m_rect.top, gap / 2 + kSchemeButtonHeight + i * (kSchemeButtonHeight + gap)) << i;
            EXPECT_EQ(button.m_id, kSchemeFirstButtonId + static_cast<UINT>(i));
        }
        EXPECT_EQ(dialog.Links().size(), 4u);
        struct Case {
            const CMyObj* master;
            const CMyObj* dependant;
            int sixths; // how many sixths of the gap above the dependant's top
        };
        // Two links end at d and must not cover each other. With a gap of 60, the one from c is
        // centred 10 above the top of d and the one from a 50 above it.
        const Case cases[] = {{a, b, 1}, {b, c, 1}, {c, d, 1}, {a, d, 5}};
        for (const Case& cs : cases) {
            const SchButton* link = LinkBetween(dialog, cs.master, cs.dependant);
            ASSERT_NE(link, nullptr) << cs.sixths;
            const int top = link->m_second.y;
            // Dividing by 2.0 keeps a half pixel, and the tolerance of 1 takes up the rounding of
            // the integer rectangle.
            const double centre = (link->m_rect.top + link->m_rect.bottom) / 2.0;
            EXPECT_NEAR(centre, top - cs.sixths * gap / 6.0, 1.0) << cs.sixths;
            EXPECT_EQ(link->m_rect.Width(), kSchemeLinkWidth);
            EXPECT_EQ(link->m_rect.Height(), kSchemeLinkHeight);
        }
        // The opened object's button is framed.
        EXPECT_EQ(dialog.OpenedButtonRect().top, dialog.Members()[2].m_rect.top);
    });
}

TEST_F(SchemeSchemeDlgTest, ClicksSelectAndDescribe)
{
    BuildChain();
    CSchemeSchemeDlg dialog(a, Ccmplx());
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        // The dialog opened on a, so this click has to move both the details and the selection
        // over to c.
        dialog.Members()[2].m_button->click();
        EXPECT_EQ(dialog.DetailsText(), CString("ObjKind= Circle\nInternName= k\nDepKind= Circle"));
        EXPECT_NE(c->m_selected, 0);
        EXPECT_EQ(a->m_selected, 0);
        const SchButton* link = LinkBetween(dialog, a, d);
        ASSERT_NE(link, nullptr);
        link->m_button->click();
        // NrMasts counts both masters of d, c and a, although the link joins just one of them.
        EXPECT_EQ(dialog.DetailsText(),
                  CString("Master-Knd/Name= kPoint A\nDep-Knd/Name= kPoint D\nDep-kind= kMiddle\nNrMasts= 2"));
        // A link selects its two ends and drops c, which the click before had selected.
        EXPECT_NE(a->m_selected, 0);
        EXPECT_NE(d->m_selected, 0);
        EXPECT_EQ(c->m_selected, 0);
    });
}

TEST_F(SchemeSchemeDlgTest, AWideLevelWidensTheAreaAndScrolls)
{
    CShapeObj* first = Named(kPoint, "P0");
    CScheme* wide = NewSchemeFrom(first);
    ASSERT_NE(wide, nullptr);
    constexpr int kBase = 30;
    // Starts at 1 because the first point is already in the scheme; the level ends up with 30
    // members.
    for (int i = 1; i < kBase; ++i)
        ASSERT_NE(wide->AddBaseMember(Named(kPoint, "P")), nullptr);
    CSchemeSchemeDlg dialog(first, Ccmplx());
    RunDialog(dialog, [&](CZelDialog&, QDialog& window) {
        const int width = window.width();
        // Room for 32 buttons with their gaps, two more than the row holds. A wider window wins
        // over this in the max below.
        const int wanted = (kSchemeButtonGap + kSchemeButtonWidth) * (kBase + 2);
        EXPECT_EQ(dialog.Area().Width(), std::max(width, wanted));
        // The range counts scroll units, so integer division drops a remainder smaller than one
        // unit.
        EXPECT_EQ(dialog.HorizontalRange(), (dialog.Area().Width() - width) / kSchemeScrollUnit);
        EXPECT_GT(dialog.HorizontalRange(), 0);
        // Measured against the window, so the shift shows whether the button itself moves or a
        // parent that holds it.
        const int before = dialog.Members()[0].m_button->mapTo(&window, QPoint(0, 0)).x();
        dialog.ScrollTo(2, 0);
        const int after = dialog.Members()[0].m_button->mapTo(&window, QPoint(0, 0)).x();
        // Scrolling right moves the buttons left, hence before minus after.
        EXPECT_EQ(before - after, 2 * kSchemeScrollUnit);
        // Beyond the range stops at its end.
        dialog.ScrollTo(dialog.HorizontalRange() + 50, 0);
        const int last = dialog.Members()[0].m_button->mapTo(&window, QPoint(0, 0)).x();
        EXPECT_EQ(before - last, dialog.HorizontalRange() * kSchemeScrollUnit);
    });
}

TEST_F(SchemeSchemeDlgTest, TheToggleTwiceGivesBackTheSuppressionCounter)
{
    BuildChain();
    // The counter is compared with its starting value, so the test does not depend on what that
    // value is.
    const int counter = scheme->m_attr[1];
    CSchemeSchemeDlg dialog(b, Ccmplx());
    QString captions[3];
    RunDialog(dialog, [&](CZelDialog& d, QDialog&) {
        captions[0] = d.GetItemText(CSchemeSchemeDlg::kFixedToggleButton).ToQString();
        d.OnCommand(CSchemeSchemeDlg::kFixedToggleButton, kNotifyClicked);
        captions[1] = d.GetItemText(CSchemeSchemeDlg::kFixedToggleButton).ToQString();
        EXPECT_EQ(scheme->m_attr[1], counter + 1);
        d.OnCommand(CSchemeSchemeDlg::kFixedToggleButton, kNotifyClicked);
        captions[2] = d.GetItemText(CSchemeSchemeDlg::kFixedToggleButton).ToQString();
    });
    EXPECT_EQ(scheme->m_attr[1], counter);
    // The caption names what the next click will do, not the present state, so it is the same
    // before the first click and after the second.
    EXPECT_EQ(captions[0], QString::fromUtf8("Κάνε ακίνητο"));
    EXPECT_EQ(captions[1], QString::fromUtf8("Κάνε κινητο"));
    EXPECT_EQ(captions[2], QString::fromUtf8("Κάνε ακίνητο"));
}

TEST_F(SchemeSchemeDlgTest, AnObjectOfNoSchemeBuildsNothing)
{
    // The shape is never put into a scheme, and the dialog must still run, with empty lists.
    CShapeObj* lone = Named(kPoint, "L");
    CSchemeSchemeDlg dialog(lone, Ccmplx());
    RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        EXPECT_EQ(dialog.MemberCount(), 0);
        EXPECT_TRUE(dialog.Links().empty());
    });
}

} // namespace
