// The built-ins that make, read and change objects of the active drawing:
// what they leave in the drawing, and the run-time errors for objects that
// are not (or no longer) in it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "BuiltinTest.h"
#include "core/KindIds.h"
#include "figures/Arrow.h"
#include "language/ExecuteError.h"
#include "language/Program.h"
#include "objects/DefaultStyles.h"
#include "objects/GroupObj.h"
#include "objects/ShapeObj.h"
#include "objects/TextStyle.h"
#include "shell/ActiveObjects.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using langtest::BuiltinTest;
using langtest::ErrorText;
using execerr::kBadIndexValues;
using execerr::kInvalidObject;
using execerr::kMastersDeleted;
using execerr::kObjectDeleted;

TEST_F(BuiltinTest, PointsAreMadeMovedAndRead)
{
    // The program runs as a whole, and the names in braces are the variables that can be read back
    // afterwards with Object and Var. The segment s is not listed, so its end is checked through
    // the point e that the program read from it.
    ASSERT_TRUE(Run("shape p, s; point q, e; int n, k; p = Create( kPoint ); SetPnt( p, 0, Pnt( 1.0, 2.0 ) ); "
                    "q = GetPnt( p, 0 ); n = GetNumPnts( p ); k = ObjKind( p ); "
                    "s = Create( kSegment ); SetPnt( s, 1, Pnt( 4.0, 6.0 ) ); e = GetPnt( s, 1 );",
                    {"p", "q", "n", "k", "e"}))
        << LastError();
    CMyObj* p = Object("p");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(m_doc->ContainsObject(p));
    EXPECT_EQ(p->m_kind, kPoint);
    EXPECT_EQ(Var("q").GetPoint().x, 1.0);
    EXPECT_EQ(Var("q").GetPoint().y, 2.0);
    EXPECT_EQ(Var("n").GetInt(), p->GetPointCount(0));
    EXPECT_EQ(Var("k").GetInt(), kPoint);
    EXPECT_EQ(Var("e").GetPoint().x, 4.0);
    EXPECT_EQ(Var("e").GetPoint().y, 6.0);
    // The point and the segment. Moving and reading them must not leave further objects in the
    // drawing.
    EXPECT_EQ(m_doc->m_objects.GetCount(), 2);
}

TEST_F(BuiltinTest, StyleBuiltinsChangeShapesOnly)
{
    // The group g takes a style and a thickness too, and the run still has to succeed: for an
    // object that is no shape these calls are not an error. SetColor gets 258, which is 256 + 2,
    // so the red part ends up as 2.
    ASSERT_TRUE(Run("shape s, g; s = Create( kSegment ); SetColor( s, 258, 2, 3 ); SetColorFill( s, 4, 5, 6 ); "
                    "SetThickness( s, 3 ); SetTransparent( s, 1 ); SetStyle( s, kSolid ); "
                    "g = Create( kGroup ); SetStyle( g, kSolid ); SetThickness( g, 5 );",
                    {"s"}))
        << LastError();
    auto* s = dynamic_cast<CShapeObj*>(Object("s"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_pen.lopnColor, RGB(2, 2, 3)); // the low byte of each component
    EXPECT_EQ(s->m_brush.lbColor, RGB(4, 5, 6));
    EXPECT_EQ(s->m_pen.lopnWidth.x, 3);
    EXPECT_EQ(s->m_transparent, 1);
    EXPECT_EQ(s->m_pen.lopnStyle, 0u);
}

// Keeps a text style as it was when the test began.
class KeptTextStyle {
public:
    // The style is copied before the test changes it. The destructor writes the copy back, so the
    // shared style is restored even when an ASSERT leaves the test early.
    explicit KeptTextStyle(CTextStyle& style) : m_style(style), m_saved(style) {}
    // Copying is ruled out because two keepers of one style would both write back, and the later
    // one could undo a change made in between.
    KeptTextStyle(const KeptTextStyle&) = delete;
    KeptTextStyle& operator=(const KeptTextStyle&) = delete;
    ~KeptTextStyle() { m_style = m_saved; }

private:
    // A reference to the live style, not a copy, since the destructor must write to the same
    // object. The style therefore has to outlive the keeper.
    CTextStyle& m_style;
    CTextStyle m_saved;
};

TEST_F(BuiltinTest, CreateGivesEachFamilyItsOwnStyle)
{
    // Both keepers are set up before the first change. The two styles then get different sizes and
    // faces, so the text made below shows which of them it was given.
    KeptTextStyle reference(*GetReferenceTextStyle());
    KeptTextStyle defaults(GetDefaultTextStyle());
    GetReferenceTextStyle()->m_size = 31;
    GetReferenceTextStyle()->m_face = "Reference Face";
    GetDefaultTextStyle().m_size = 17;
    GetDefaultTextStyle().m_face = "Default Face";
    ASSERT_TRUE(Run("shape p, s, a, t; p = Create( kPoint ); s = Create( kSegment ); a = Create( kArrow ); "
                    "t = Create( kText );",
                    {"p", "s", "a", "t"}))
        << LastError();
    auto* p = dynamic_cast<CShapeObj*>(Object("p"));
    auto* s = dynamic_cast<CShapeObj*>(Object("s"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(s, nullptr);
    // Points and segments draw on different default styles, number 4 for the point and number 2
    // for the segment.
    EXPECT_EQ(p->m_pen.lopnColor, GetDefaultStyle4()->m_pen.lopnColor);
    EXPECT_EQ(s->m_pen.lopnColor, GetDefaultStyle2()->m_pen.lopnColor);
    // An arrow takes the head that programs give arrows: closed, 0.2, 0.17.
    auto* a = dynamic_cast<CArrow*>(Object("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_hasFill, 1);
    EXPECT_DOUBLE_EQ(a->m_fixedAngle, 0.2);
    EXPECT_DOUBLE_EQ(a->m_wingLength, 0.17);
    // A text is made in the reference style.
    auto* t = dynamic_cast<CTextObj*>(Object("t"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTextStyle()->m_size, 31u);
    EXPECT_EQ(t->GetTextStyle()->m_face, CString("Reference Face"));
}

TEST_F(BuiltinTest, ObjectParametersGiveAnArrowItsHead)
{
    // ObjectParameters names no object; it acts on the one created last. The two calls stand right
    // after their Create, so the first sets a and the second sets b and leaves a as it was.
    ASSERT_TRUE(Run("shape a, b; a = Create( kArrow ); ObjectParameters( 0, 0.35, 0.25 ); "
                    "b = Create( kArrow ); ObjectParameters( 1.0, 1, 2 );",
                    {"a", "b"}))
        << LastError();
    auto* a = dynamic_cast<CArrow*>(Object("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_hasFill, 0);
    EXPECT_DOUBLE_EQ(a->m_fixedAngle, 0.35);
    EXPECT_DOUBLE_EQ(a->m_wingLength, 0.25);
    // The first value is read as an int, the other two as doubles.
    auto* b = dynamic_cast<CArrow*>(Object("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_hasFill, 1);
    EXPECT_DOUBLE_EQ(b->m_fixedAngle, 1.0);
    EXPECT_DOUBLE_EQ(b->m_wingLength, 2.0);
}

TEST_F(BuiltinTest, SetTextGivesATextTheDefaultStyle)
{
    KeptTextStyle defaults(GetDefaultTextStyle());
    GetDefaultTextStyle().m_size = 17;
    GetDefaultTextStyle().m_face = "Default Face";
    // The three kinds share the class CTextObj and differ just in m_kind, so a rule tied to one
    // kind would show up in the loop.
    const int kinds[] = {kText, kTextRotated, kFormula};
    for (const int kind : kinds) {
        auto* text = AddToDocument(new CTextObj);
        text->m_kind = kind;
        // A size other than the default 17, so the check below can tell that SetText replaced the
        // style and not merely left it. The edit mark is set for the same reason and must be
        // cleared.
        text->GetTextStyle()->m_size = 40;
        text->m_inEdit = 1;
        ASSERT_TRUE(CompileOwn("int F( shape t ) { SetText( t, \"hello\" ); return 1; }"));
        // CallOwn returns the kind and cause of a run-time error, and a pair of zeros means that
        // the call ended without one.
        EXPECT_EQ(CallOwn("F", {CVnt::MakeObject(text)}), std::make_pair(0, 0)) << kind;
        EXPECT_EQ(text->m_text, CString("hello")) << kind;
        EXPECT_EQ(text->GetTextStyle()->m_size, 17u) << kind;
        EXPECT_EQ(text->GetTextStyle()->m_face, CString("Default Face")) << kind;
        EXPECT_EQ(text->m_inEdit, 0) << kind;
    }
}

TEST_F(BuiltinTest, TextsAndListObjectsTakeTheirTexts)
{
    auto* text = AddToDocument(new CTextObj);
    text->m_kind = kText;
    auto* list = AddToDocument(new CMyList);
    list->m_kind = kListObject;
    list->m_text = "caption";
    list->m_title = "title";
    // F and G write the list by its two routes, with and without the leading mark, and run one
    // after the other on the same list. G must change the caption and leave the value text that F
    // stored. H passes a text where a list is needed.
    ASSERT_TRUE(CompileOwn("int F( shape t, shape l ) { SetText( t, \"hello\" ); SetText( l, \">>abc\" ); return 1; } "
                           "int G( shape l ) { SetText( l, \"plain\" ); return 1; } "
                           "int H( shape l ) { double d; d = GetNumber( l ); return 1; }"));
    EXPECT_EQ(CallOwn("F", {CVnt::MakeObject(text), CVnt::MakeObject(list)}), std::make_pair(0, 0));
    EXPECT_EQ(text->m_text, CString("hello"));
    // ">>" marks the value text; caption and title stay as they were.
    EXPECT_EQ(list->m_valueText, CString("abc"));
    EXPECT_EQ(list->m_title, CString("title"));
    EXPECT_EQ(list->m_text, CString("caption"));
    EXPECT_EQ(CallOwn("G", {CVnt::MakeObject(list)}), std::make_pair(0, 0));
    EXPECT_EQ(list->m_text, CString("plain"));
    EXPECT_EQ(list->m_valueText, CString("abc"));
    // A text is not a list object.
    EXPECT_EQ(CallOwn("H", {CVnt::MakeObject(text)}), std::make_pair(kInvalidObject, kObjectDeleted));
}

TEST_F(BuiltinTest, GetNumberHandsBackTheFirstValueOfAList)
{
    auto* list = AddToDocument(new CMyList);
    list->m_kind = kListObject;
    // A string on purpose: despite its name, GetNumber has to hand back the value with its own
    // type. The result goes straight into BuildList, so it is not converted by the type of a
    // declared variable on the way.
    list->m_values.Add(CVnt(CString("first")));
    ASSERT_TRUE(CompileOwn("list F( shape l ) { return BuildList( GetNumber( l ) ); }"));
    EXPECT_EQ(CallOwn("F", {CVnt::MakeObject(list)}), std::make_pair(0, 0));
    const CVec<CVnt>* result = m_ownResult.GetList();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetCount(), 1);
    const CVnt v = (*result)[0];
    ASSERT_NE(v.GetString(), nullptr);
    EXPECT_EQ(*v.GetString(), CString("first"));
}

TEST_F(BuiltinTest, GroupsTakeAndHandOutMembers)
{
    // Members are counted from 0 in the order they were added, so index 1 is b. Index 7 is past
    // the end and gives an empty object without stopping the run.
    ASSERT_TRUE(Run("shape g, a, b, m, x; int n; g = Create( kGroup ); a = Create( kPoint ); b = Create( kPoint ); "
                    "AddGroupMember( g, a ); AddGroupMember( g, b ); n = GetGroupMemsCount( g ); "
                    "m = GetGroupMember( g, 1 ); x = GetGroupMember( g, 7 );",
                    {"n", "m", "b", "x"}))
        << LastError();
    EXPECT_EQ(Var("n").GetInt(), 2);
    EXPECT_EQ(Object("m"), Object("b"));
    EXPECT_EQ(Object("x"), nullptr);
    // Asking for the member count of something that is not a group is an error, unlike an index
    // past the end of a real group.
    EXPECT_FALSE(Run("shape p; int n; p = Create( kPoint ); n = GetGroupMemsCount( p );"));
    EXPECT_EQ(LastError(), ErrorText(kInvalidObject, kBadIndexValues));
}

TEST_F(BuiltinTest, CloneAddsACopyToTheDrawing)
{
    ASSERT_TRUE(Run("shape a, c; point q; a = Create( kPoint ); SetPnt( a, 0, Pnt( 3.0, 1.0 ) ); c = Clone( a ); "
                    "q = GetPnt( c, 0 );",
                    {"a", "c", "q"}))
        << LastError();
    // The clone must be an object of its own and belong to the drawing without a further call. Its
    // point has to match the one set on the original before cloning.
    EXPECT_NE(Object("c"), Object("a"));
    EXPECT_TRUE(m_doc->ContainsObject(Object("c")));
    EXPECT_EQ(Var("q").GetPoint().x, 3.0);
}

TEST_F(BuiltinTest, ObjectsMadeBeforeAnErrorStay)
{
    // Each body makes two objects and then uses a point index out of range: too high, negative, or
    // too high on the object that GetLastObject returns, here the segment. In the first body the
    // third Create comes after the error and must not run.
    const char* const table[] = {
        "a = Create( kPoint ); s = Create( kSegment ); q = GetPnt( s, 99 ); b = Create( kPoint );",
        "a = Create( kPoint ); s = Create( kSegment ); q = GetPnt( a, -1 );",
        "a = Create( kPoint ); s = Create( kSegment ); SetPnt( GetLastObject( ), 5, Pnt( 1.0, 1.0 ) );",
    };
    for (const char* body : table) {
        // Starts from an empty drawing, so the count of 2 stands for the objects of this body
        // alone. They stay because a failed run does not take back what it has already made.
        FreshDocument();
        EXPECT_FALSE(Run(std::string("shape a, b, s; point q; ") + body)) << body;
        EXPECT_EQ(LastError(), ErrorText(kInvalidObject, kBadIndexValues)) << body;
        EXPECT_EQ(m_doc->m_objects.GetCount(), 2) << body;
    }
}

TEST_F(BuiltinTest, ADeletedObjectEndsTheRunAndIsNeverUsed)
{
    // Each body runs on p after p has left the drawing; g is a group.
    const struct {
        const char* body;
        int kind;
        // The cause differs between built-ins for the same deleted object: many report it as
        // deleted, some as bad index values, and UseFile as deleted masters. A change to a shared
        // check can therefore alter rows that look unrelated.
        int cause;
    } table[] = {
        {"Translate( p, Pnt( 1.0, 1.0 ) );", kInvalidObject, kObjectDeleted},
        {"q = GetPnt( p, 0 );", kInvalidObject, kObjectDeleted},
        {"SetPnt( p, 0, Pnt( 1.0, 1.0 ) );", kInvalidObject, kObjectDeleted},
        {"n = GetNumPnts( p );", kInvalidObject, kObjectDeleted},
        {"SetColor( p, 1, 2, 3 );", kInvalidObject, kObjectDeleted},
        {"SetColorFill( p, 1, 2, 3 );", kInvalidObject, kObjectDeleted},
        {"SetThickness( p, 2 );", kInvalidObject, kObjectDeleted},
        {"SetStyle( p, kSolid );", kInvalidObject, kObjectDeleted},
        {"SetTransparent( p, 1 );", kInvalidObject, kObjectDeleted},
        {"SetText( p, \"a\" );", kInvalidObject, kObjectDeleted},
        {"SetEnclosing( p, Pnt( 0.0, 0.0 ), Pnt( 1.0, 1.0 ) );", kInvalidObject, kObjectDeleted},
        {"q = Projection( p, Pnt( 0.0, 0.0 ) );", kInvalidObject, kObjectDeleted},
        {"d = ArcLength( p, Pnt( 0.0, 0.0 ) );", kInvalidObject, kObjectDeleted},
        {"HideObject( p, 1 );", kInvalidObject, kObjectDeleted},
        {"d = ShapeAngle( p, 1 );", kInvalidObject, kObjectDeleted},
        {"d = SideLength( p, 1 );", kInvalidObject, kObjectDeleted},
        {"GetObjData( p, 0, l );", kInvalidObject, kObjectDeleted},
        {"SetObjData( p, 0, l );", kInvalidObject, kObjectDeleted},
        {"SetPolygonDimension( p, 4 );", kInvalidObject, kObjectDeleted},
        {"LockScheme( p, 1 );", kInvalidObject, kObjectDeleted},
        {"Recalc( p );", kInvalidObject, kObjectDeleted},
        {"SetDefineProgram( p, \"n\", \"double f( double x ) { return x; }\", 0, 0 );", kInvalidObject,
         kObjectDeleted},
        {"SetDependProgram( p, \"n\", \"double f( double x ) { return x; }\", 0, 0 );", kInvalidObject,
         kObjectDeleted},
        {"UseFile( p, \"a.bmp\" );", kInvalidObject, kMastersDeleted},
        {"r = Clone( p );", kInvalidObject, kBadIndexValues},
        {"n = ObjKind( p );", kInvalidObject, kBadIndexValues},
        {"r = GetGroupMember( p, 0 );", kInvalidObject, kBadIndexValues},
        {"ApplyTrans( p, p, p, 0 );", kInvalidObject, kBadIndexValues},
        {"AddGroupMember( g, p );", kInvalidObject, kBadIndexValues},
        {"SetPointList( p, 1, Pnt( 0.0, 0.0 ) );", kInvalidObject, kObjectDeleted},
        {"SetDataEx( p, 0, 1.0 );", kInvalidObject, kObjectDeleted},
        {"CopyAllData( p, g, 0 );", kInvalidObject, kObjectDeleted},
    };
    for (const auto& row : table) {
        FreshDocument();
        // One frame for all the bodies: it declares each variable that a row may use and gives l a
        // list, so a row fails because of its object and not because of an undeclared name.
        const std::string text = std::string("int F( shape p, shape g ) { point q; double d; int n; shape r; list l; "
                                             "l = CreateList( 1 ); ") +
                                 row.body + " return 1; }";
        ASSERT_TRUE(CompileOwn(text)) << row.body << " " << LastError();
        CMyObj* p = NewShape(kPoint);
        CMyObj* g = NewGroup({});
        // p leaves the drawing after F is compiled and before it is called, so the object can be
        // refused at run time only. g stays in the drawing, which lets AddGroupMember fail on its
        // member and not on its group.
        m_doc->DeleteObject(p);
        EXPECT_EQ(CallOwn("F", {CVnt::MakeObject(p), CVnt::MakeObject(g)}), std::make_pair(row.kind, row.cause))
            << row.body;
        // An object value that holds no object at all is refused alike.
        EXPECT_EQ(CallOwn("F", {CVnt::MakeObject(nullptr), CVnt::MakeObject(g)}), std::make_pair(row.kind, row.cause))
            << row.body;
        // Drops the compiled program before the next row changes to a fresh document and compiles
        // its own F.
        m_program.reset();
    }
}

TEST_F(BuiltinTest, WithoutADrawingNothingIsMade)
{
    // With no active drawing, Create has nowhere to put an object. The run ends with the memory
    // error pair, not with the invalid object error that the tests above expect.
    SetActiveDrawingDoc(nullptr);
    EXPECT_FALSE(Run("shape p; p = Create( kPoint );"));
    EXPECT_EQ(LastError(), ErrorText(execerr::kNoMemoryForObject, execerr::kTooLargeMemoryRequest));
    // The fixture's document becomes the active one again before the test ends. The check that
    // follows shows that the failed Create did not reach it by another way.
    SetActiveDrawingDoc(m_doc.get());
    EXPECT_TRUE(m_doc->m_objects.IsEmpty());
}

} // namespace
