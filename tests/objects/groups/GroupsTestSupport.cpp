/*
 * Puts global state into a known form around each test and builds the shapes and groups the tests
 * work on. SetUp saves the world corners, the implicit-point setting and the classes registered
 * for six kinds, then installs its own corners and classes; TearDown restores what was saved.
 * AddMembers goes through the object factory, so it relies on the classes SetUp registered, while
 * the other shape helpers name their class directly. GroupInScheme then ties masters, group and
 * members together in one scheme.
 */
#include "GroupsTestSupport.h"

#include "core/Settings.h"
#include "core/Tolerance.h"
#include "kinds/KindRegistry.h"
#include "objects/ObjectFactory.h"
#include "support/ObjectListContents.h"

namespace grouptest {

IMPLEMENT_SERIAL(GrpPoint, CPointObj, 0)
IMPLEMENT_SERIAL(GrpSegment, CPoly, 0)
IMPLEMENT_SERIAL(GrpPolygon, CPolyClos, 0)
IMPLEMENT_SERIAL(GrpCircle, CCircleObj, 0)
IMPLEMENT_SERIAL(GrpArc, CArcObj, 0)
IMPLEMENT_SERIAL(GrpArcYLine, CArcYLine, 0)
IMPLEMENT_SERIAL(GrpArcYRay, CArcYHalfLine, 0)

void GroupsTest::SetUp()
{
    kvltest::DrawingTest::SetUp();
    m_savedCorner1 = s_worldCorner1;
    m_savedCorner2 = s_worldCorner2;
    s_worldCorner1 = Ccmplx(-10, 10);
    s_worldCorner2 = Ccmplx(10, -10);
    m_savedImplicitPoints = s_GroupImplicitPoints;
    const std::map<int, const CRuntimeClass*> classes = {
        {kPoint, RUNTIME_CLASS(GrpPoint)},   {kSegment, RUNTIME_CLASS(GrpSegment)},
        {kCircle, RUNTIME_CLASS(GrpCircle)}, {kArc, RUNTIME_CLASS(GrpArc)},
        {kArcYLine, RUNTIME_CLASS(GrpArcYLine)}, {kArcYHalfLine, RUNTIME_CLASS(GrpArcYRay)},
    };
    for (const auto& [kind, cls] : classes) {
        // The old class must be read before the registration below replaces it, or TearDown would
        // have nothing to restore.
        m_savedClasses[kind] = LookupKindClass(kind);
        RegisterKindClass(kind, cls);
    }
}

void GroupsTest::TearDown()
{
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    kvltest::DrawingTest::TearDown();
    for (const auto& [kind, cls] : m_savedClasses)
        RegisterKindClass(kind, cls);
    s_worldCorner1 = m_savedCorner1;
    s_worldCorner2 = m_savedCorner2;
    s_GroupImplicitPoints = m_savedImplicitPoints;
}

GrpPoint* GroupsTest::AddPoint(const Ccmplx& at) { return Add<GrpPoint>(kPoint, {at}); }

GrpSegment* GroupsTest::AddLine(int kind, const Ccmplx& a, const Ccmplx& b) { return Add<GrpSegment>(kind, {a, b}); }

GrpPolygon* GroupsTest::AddPolygon(int kind, const std::vector<Ccmplx>& pts) { return Add<GrpPolygon>(kind, pts); }

GrpCircle* GroupsTest::AddCircle(const Ccmplx& centre, double r)
{
    GrpCircle* circle = Add<GrpCircle>(kCircle, {centre, centre + Ccmplx(r, 0)});
    // The radius is a field of its own beside the rim point, so both are given r and agree.
    circle->m_radius = r;
    return circle;
}

std::vector<CMyObj*> GroupsTest::AddMembers(int kind, int count, const Ccmplx& at)
{
    std::vector<CMyObj*> made;
    for (int i = 0; i < count; ++i) {
        CMyObj* obj = CreateObjectOfKind(kind, &at, 0);
        // A null from the factory ends the loop, so the result can be shorter than count; tests
        // index it without checking its size.
        if (obj == nullptr)
            break;
        m_doc->AddObject(obj);
        made.push_back(obj);
    }
    return made;
}

CGroupObj* GroupsTest::GroupInScheme(const std::vector<CMyObj*>& masters, int depKind,
                                     const std::vector<CMyObj*>& members, const CVec<CVnt>* params)
{
    // The scheme starts from the first master, so masters must not be empty. The record check
    // below keeps a master that is already in the scheme from being added twice.
    CScheme* scheme = NewSchemeFrom(masters.front());
    for (CMyObj* master : masters)
        if (scheme->GetRecord(master) == nullptr)
            scheme->AddBaseMember(master);
    auto* group = AddToDocument(new CGroupObj);
    CObList list;
    kvltest::AppendToList(masters, list);
    scheme->AddMemberWithMasters(list, group, depKind, params);
    for (CMyObj* member : members)
        group->MakeMemberRecord(member, true);
    return group;
}

Ccmplx PointOf(CMyObj* obj, int i) { return obj->GetPoint(i, 0); }

} // namespace grouptest
