// The scheme protocol of programs: Create(kScheme), StartScheme, DepKind,
// RelMasters, DependenceParameters, Recalc and EndScheme rebuild a
// construction whose members follow their masters, and the statements
// refuse to work outside a scheme definition.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "BuiltinTest.h"
#include "core/KindIds.h"
#include "figures/Point.h"
#include "language/ExecuteError.h"
#include "language/Program.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "platform/Rect.h"

namespace {

using langtest::BuiltinTest;
using langtest::ErrorText;

// A segment built on its two end points, as generated programs build it.
const char* const kSegmentOnPoints =
    "shape Seg( shape A, shape B ) { shape s; shape m; "
    "s = Create( kScheme ); StartScheme( s ); "
    "m = Create( kSegment ); DepKind( kSegment ); RelMasters( A, B ); "
    "DependenceParameters( 0, 0, 0, 1, 0, 1 ); "
    "SetPointList( m, 2, GetPnt( A, 0 ), GetPnt( B, 0 ) ); Recalc( m ); "
    "EndScheme( s ); return s; } ";

// Seg returns the scheme and not the segment, so t is compared with the scheme in the document,
// while the segment is fetched with GetLastObject. The masters named in RelMasters become the base
// of the scheme, and the segment is a member above them.
TEST_F(BuiltinTest, TheProtocolBuildsAMemberOnItsBaseObjects)
{
    ASSERT_TRUE(Run("shape a, b, t, seg; a = Create( kPoint ); b = Create( kPoint ); "
                    "SetPnt( a, 0, Pnt( 0.0, 0.0 ) ); SetPnt( b, 0, Pnt( 4.0, 0.0 ) ); t = Seg( a, b ); "
                    "seg = GetLastObject( );",
                    {"a", "b", "t", "seg"}, kSegmentOnPoints))
        << LastError();
    CMyObj* a = Object("a");
    CMyObj* b = Object("b");
    CMyObj* segment = Object("seg");
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->m_kind, kSegment);
    ASSERT_EQ(m_doc->m_schemes.GetCount(), 1);
    auto* scheme = dynamic_cast<CScheme*>(static_cast<CMyObj*>(m_doc->m_schemes.GetHead()));
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(Object("t"), scheme);
    // Only the two points belong to the base; the segment is built from them and stands one level
    // higher.
    EXPECT_EQ(scheme->m_base.GetCount(), 2);
    EXPECT_TRUE(scheme->IsBaseMember(a));
    EXPECT_TRUE(scheme->IsBaseMember(b));
    EXPECT_EQ(scheme->GetLevel(segment), 1);
    ASSERT_NE(scheme->GetRecord(segment), nullptr);
    EXPECT_EQ(scheme->GetRecord(segment)->m_depKind, kSegment);
    // The end point comes from b, which was set to (4, 0).
    EXPECT_EQ(segment->GetPoint(1, 0).x, 4.0);

    // Moving a base point moves the member built on it.
    CPointObj::MoveTo(a, Ccmplx(1.0, 2.0));
    CRect dirty;
    // Moving the point does not by itself carry the segment along; this call recomputes what
    // depends on a. The end at point 0 must then be at (1, 2).
    scheme->UpdateDependents(&dirty, a);
    EXPECT_EQ(segment->GetPoint(0, 0).x, 1.0);
    EXPECT_EQ(segment->GetPoint(0, 0).y, 2.0);
}

TEST_F(BuiltinTest, ParametersGoToTheMembersRecord)
{
    // F returns the member m instead of its scheme, so the test reaches the scheme through
    // m->m_scheme and looks the record up by the member.
    ASSERT_TRUE(Run("shape a, m; a = Create( kPoint ); m = F( a );", {"m"},
                    "shape F( shape A ) { shape s; shape m; s = Create( kScheme ); StartScheme( s ); "
                    "m = Create( kPoint ); DepKind( kMiddle ); RelMasters( A ); "
                    "DependenceParameters( 2, 0.5 ); EndScheme( s ); return m; } "))
        << LastError();
    CMyObj* m = Object("m");
    ASSERT_NE(m->m_scheme, nullptr);
    const CDepData* record = m->m_scheme->GetRecord(m);
    ASSERT_NE(record, nullptr);
    // The count is asserted because the two lines below index the array. The parameters keep their
    // order and type: the int 2, then the double 0.5.
    ASSERT_EQ(record->m_params.GetCount(), 2);
    EXPECT_EQ(record->m_params[0].GetInt(), 2);
    EXPECT_DOUBLE_EQ(record->m_params[1].GetDouble(), 0.5);
}

TEST_F(BuiltinTest, SchemeStatementsOutsideADefinitionEndTheRun)
{
    // Each body breaks the order Create, StartScheme, DepKind, RelMasters, parameters in one
    // place, and all of them must end with the same error. The last two start a scheme twice and
    // start an object that is a point, not a scheme.
    const char* const table[] = {
        // No scheme member: no dependency kind can be set and no record written.
        "a = Create( kPoint ); m = Create( kPoint ); RelMasters( a );",
        "m = Create( kPoint ); DependenceParameters( 1.0 );",
        // A member without its dependency kind.
        "s = Create( kScheme ); StartScheme( s ); m = Create( kPoint ); RelMasters( m );",
        "ObjectParameters( 1.0 );",
        "s = Create( kScheme ); StartScheme( s ); StartScheme( s );",
        "a = Create( kPoint ); StartScheme( a );",
    };
    for (const char* body : table) {
        // A body may create objects before it fails, so each one gets an empty document.
        FreshDocument();
        EXPECT_FALSE(Run(std::string("shape a, m, s; ") + body)) << body;
        EXPECT_EQ(LastError(), ErrorText(execerr::kBadParameterOrder, execerr::kUnknownError)) << body;
    }
}

TEST_F(BuiltinTest, DepKindOutsideASchemeOnlyConsumesItsArgument)
{
    // The value of after shows that the run went on to the statement behind DepKind, and before
    // that the earlier value was not disturbed.
    ASSERT_TRUE(Run("int before, after; before = 1; DepKind( kSegment ); after = 2;", {"before", "after"}))
        << LastError();
    EXPECT_EQ(Var("before").GetInt(), 1);
    EXPECT_EQ(Var("after").GetInt(), 2);
}

TEST_F(BuiltinTest, ABaseObjectNoLongerInTheDrawingStopsStartScheme)
{
    ASSERT_TRUE(CompileOwn("shape F( shape A ) { shape s; s = Create( kScheme ); StartScheme( s ); return s; }"));
    CMyObj* a = NewShape(kPoint);
    m_doc->DeleteObject(a);
    // The pair is the error kind and its cause. The function is called with an object that has
    // already been deleted from the drawing, so StartScheme must refuse it as a base object.
    EXPECT_EQ(CallOwn("F", {CVnt::MakeObject(a)}), std::make_pair(execerr::kInvalidObject, execerr::kMastersDeleted));
    // The scheme was created before StartScheme failed, but it must not be entered in the
    // document.
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
}

TEST_F(BuiltinTest, TheSchemeStateEndsWithItsRun)
{
    // F returns normally with its scheme still started and its group still open, as it never calls
    // EndScheme. G then uses DepKind and RelMasters without a scheme of its own, which could
    // succeed only if the state of F were still there.
    ASSERT_TRUE(CompileOwn("int F( ) { shape s, g, m; s = Create( kScheme ); StartScheme( s ); g = Create( kGroup ); "
                           "m = Create( kPoint ); return 1; } "
                           "int G( ) { shape m; m = Create( kPoint ); DepKind( kGroupMember ); RelMasters( m ); "
                           "return 1; }"));
    // Zero for both kind and cause means no error: leaving a scheme open does not fail the run.
    EXPECT_EQ(CallOwn("F"), std::make_pair(0, 0));
    // What the first run left behind is gone before the next one.
    FreshDocument();
    // This is the error of RelMasters outside a scheme, so the point of G did not join the scheme
    // of F.
    EXPECT_EQ(CallOwn("G"), std::make_pair(execerr::kBadParameterOrder, execerr::kUnknownError));
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
}

TEST_F(BuiltinTest, ASchemeThatNeverStartsLeavesNothingBehind)
{
    // s is created and then forgotten, while t is ended without having been started. Neither is an
    // error, and neither may reach the document.
    ASSERT_TRUE(Run("shape s, t, p; s = Create( kScheme ); t = Create( kScheme ); EndScheme( t ); "
                    "p = Create( kPoint );"))
        << LastError();
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
    // Only the point p is counted.
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1);
}

TEST_F(BuiltinTest, LockSchemeCountsSuppressionsOfASchemeOnly)
{
    // Both runs share this beginning, in which t is the scheme returned by Seg and a is a plain
    // point.
    const char* const locals = "shape a, b, t; a = Create( kPoint ); b = Create( kPoint ); t = Seg( a, b ); ";
    // Locking the point is accepted without an error but has no effect; only the scheme becomes
    // suppressed.
    ASSERT_TRUE(Run(std::string(locals) + "LockScheme( t, 1 ); LockScheme( a, 1 );", {"a", "t"}, kSegmentOnPoints))
        << LastError();
    EXPECT_TRUE(Object("t")->IsSuppressed());
    EXPECT_FALSE(Object("a")->IsSuppressed());
    FreshDocument();
    // A value of 1 adds a suppression and 0 takes one away, so the pair leaves the scheme as it
    // was.
    ASSERT_TRUE(Run(std::string(locals) + "LockScheme( t, 1 ); LockScheme( t, 0 );", {"t"}, kSegmentOnPoints))
        << LastError();
    EXPECT_FALSE(Object("t")->IsSuppressed());
}

} // namespace
