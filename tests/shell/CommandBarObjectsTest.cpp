// What the command-line bar's names and colours modes do to the selected
// object: a transformation takes its name and label; a point that has its
// label already, an object that takes no text, and no or several selected
// objects give message 1079, and the object keeps its name; Ctrl colours the
// fill, Shift also the shapes to come.
#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/StandIn.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "objects/DefaultStyles.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "objects/TextStyle.h"
#include "platform/KeyState.h"
#include "shell/ActiveObjects.h"
#include "shell/CommandBarObjects.h"
#include "shell/FrameCommands.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/TextObj.h"
#include "view/ViewTextMeasure.h"

namespace {

using kvltest::Messages;

std::set<int> s_barHeld;
bool HeldForTheBar(int key) { return s_barHeld.count(key) != 0; }

bool MeasureByLetters(const CString& text, const CTextStyle&, bool, CSize* out)
{
    *out = CSize(7 * text.GetLength(), 13);
    return true;
}

class CommandBarObjectsTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        m_savedShape = *GetDefaultShapeStyle();
        m_savedSettings = GetDefaultStyleSettings();
        s_barHeld.clear();
        SetKeyStateSource(&HeldForTheBar);
        ASSERT_TRUE(m_doc.OnNewDocument());
        SetActiveDrawingDoc(&m_doc);
        // The drawing has no view here: the labels are measured by letters.
        SetViewTextMeasurer(&MeasureByLetters);
    }
    void TearDown() override
    {
        SetViewTextMeasurer(&MeasureTextForActiveView);
        SetActiveDrawingDoc(nullptr);
        SetKeyStateSource(nullptr);
        SetDefaultStyles(m_savedSettings);
        *GetDefaultShapeStyle() = m_savedShape;
    }
    CMyObj* Add(int kind, const Ccmplx& at)
    {
        CMyObj* obj = CreateObjectOfKind(kind, &at, 0);
        m_doc.AddObject(obj);
        return obj;
    }
    void SelectOnly(CMyObj* obj)
    {
        m_doc.DeselectAll();
        if (obj != nullptr)
            obj->Select();
    }
    // The one message shown since the last call; empty when none.
    CString Shown()
    {
        const auto& messages = Messages().messages;
        const CString text = messages.size() == 1 ? messages[0].text : CString();
        EXPECT_LE(messages.size(), 1u);
        Messages().Clear();
        return text;
    }

    CKorvalineDoc m_doc;
    ShapeStyle m_savedShape;
    DefaultStyleSettings m_savedSettings {};
};

TEST_F(CommandBarObjectsTest, ATransformationTakesTheTextAsItsNameAndLabel)
{
    CTrans* trans = CreateTransform(kTranslation, Ccmplx(1, 1));
    ASSERT_NE(trans, nullptr);
    m_doc.AddObject(trans);
    SelectOnly(trans);
    // Drawn at once into a view the drawing here lacks: that is reported.
    Messages().Clear();
    NameSelectedObjectFromCommandBar(CString("Μ<sub>1</sub>"));
    EXPECT_EQ(Shown(), CString());
    EXPECT_EQ(trans->m_name, CString("Μ<sub>1</sub>"));
}

TEST_F(CommandBarObjectsTest, WhatTakesNoNameIsRefusedWithMessage1079)
{
    const CString refused = LoadResString(1079);
    CMyObj* point = Add(kPoint, {0, 0});
    CMyObj* circle = Add(kCircle, {2, 2});
    CMyObj* labelled = Add(kPoint, {6, 6});
    auto* scheme = new CScheme(labelled);
    m_doc.m_schemes.AddTail(scheme);
    auto* label = new CTextObj;
    label->m_kind = kText;
    m_doc.AddObject(label);
    CVec<CVnt> params;
    params.Add(CVnt::MakeKind(kTextLabel));
    scheme->AddMember(labelled, label, kText, &params);

    struct Case {
        const char* what;
        std::vector<CMyObj*> selected;
        CString message;
    };
    const Case cases[] = {
        {"nothing selected", {}, refused},
        {"two selected", {point, circle}, refused},
        {"a circle takes no text", {circle}, refused},
        {"a point with its label", {labelled}, refused},
        // The drawing has no view to make a label text in.
        {"a point without one, and no view", {point}, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc.DeselectAll();
        for (CMyObj* obj : c.selected)
            obj->Select();
        std::vector<CString> names;
        for (CMyObj* obj : c.selected)
            names.push_back(obj->m_name);
        NameSelectedObjectFromCommandBar(CString("Ω"));
        EXPECT_EQ(Shown(), c.message);
        // No object is renamed by the bar itself.
        for (size_t i = 0; i < c.selected.size(); ++i)
            EXPECT_EQ(c.selected[i]->m_name, names[i]);
    }
}

// A hide control takes the text as its caption, the second text, and fits
// its box to it; its first text stays.
TEST_F(CommandBarObjectsTest, AHideControlTakesTheTextAsItsCaptionAlone)
{
    auto* control = dynamic_cast<CHideCtrl*>(Add(kHideCtrl, {250.5, -40.25}));
    ASSERT_NE(control, nullptr);
    control->m_title = "first";
    control->m_unit = "caption";
    SelectOnly(control);
    const Ccmplx cornerB = control->m_b;
    NameSelectedObjectFromCommandBar(CString("a much longer caption"));
    EXPECT_EQ(Shown(), CString());
    EXPECT_EQ(control->m_unit, CString("a much longer caption"));
    EXPECT_EQ(control->m_title, CString("first"));
    EXPECT_NE(control->m_b, cornerB);
}

TEST_F(CommandBarObjectsTest, CtrlColoursTheFillAndShiftTheShapesToCome)
{
    auto* circle = dynamic_cast<CShapeObj*>(Add(kCircle, {0, 0}));
    ASSERT_NE(circle, nullptr);
    SelectOnly(circle);
    const COLORREF outline = circle->m_pen.lopnColor;
    const COLORREF pen = GetDefaultStyleSettings().pen;
    struct Case {
        std::set<int> keys;
        bool fill;
        bool newShapes;
    };
    const Case cases[] = {
        {{}, false, false},
        {{kVirtualKeyControl}, true, false},
        {{kVirtualKeyShift}, false, true},
        {{kVirtualKeyControl, kVirtualKeyShift}, true, true},
    };
    COLORREF colour = RGB(10, 20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << c.newShapes);
        colour = RGB(GetRed(colour) + 5, 20, 30);
        s_barHeld = c.keys;
        *GetDefaultShapeStyle() = m_savedShape;
        SetDefaultStyles(m_savedSettings);
        circle->m_pen.lopnColor = outline;
        circle->m_hasFill = 0;
        ColourSelectedObjectFromCommandBar(colour);
        EXPECT_EQ(circle->m_pen.lopnColor, c.fill ? outline : colour);
        if (c.fill) {
            EXPECT_EQ(circle->m_brush.lbColor, colour);
            EXPECT_NE(circle->m_hasFill, 0);
        }
        const ShapeStyle& shapes = *GetDefaultShapeStyle();
        if (c.newShapes && c.fill) {
            EXPECT_EQ(shapes.m_brush.lbColor, colour);
            EXPECT_NE(shapes.m_hasFill, 0);
        } else if (c.newShapes) {
            EXPECT_EQ(shapes.m_pen.lopnColor, colour);
            EXPECT_NE(shapes.m_hasFrame, 0);
            EXPECT_EQ(GetDefaultStyleSettings().pen, colour);
        } else {
            EXPECT_EQ(GetDefaultStyleSettings().pen, pen);
        }
    }
    // Without a single selection nothing changes.
    m_doc.DeselectAll();
    s_barHeld.clear();
    ColourSelectedObjectFromCommandBar(RGB(1, 2, 3));
    EXPECT_NE(circle->m_pen.lopnColor, RGB(1, 2, 3));
}

} // namespace
