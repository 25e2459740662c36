#include "GroupsTestSupport.h"

#include "core/Settings.h"
#include "core/Tolerance.h"
#include "kinds/KindRegistry.h"
#include "kinds/ObjectFactory.h"
#include "objects/AutoNames.h"
#include "objects/ObjectNumbering.h"
#include "shell/ActiveObjects.h"

namespace grouptest {

IMPLEMENT_SERIAL(GrpPoint, CPointObj, 0)
IMPLEMENT_SERIAL(GrpSegment, CPoly, 0)
IMPLEMENT_SERIAL(GrpPolygon, CPolyClos, 0)
IMPLEMENT_SERIAL(GrpCircle, CCircleObj, 0)
IMPLEMENT_SERIAL(GrpArc, CArcObj, 0)
IMPLEMENT_SERIAL(GrpArcYLine, CArcObj, 0)
IMPLEMENT_SERIAL(GrpArcYRay, CArcObj, 0)

RoutineScope::~RoutineScope()
{
    for (const auto& [kind, fn] : m_saved)
        RegisterUpdateFunction(kind, fn);
}

void RoutineScope::Set(int kind, UpdateFunction fn)
{
    m_saved.try_emplace(kind, LookupUpdateFunction(kind));
    RegisterUpdateFunction(kind, fn);
}

void GroupsTest::SetUp()
{
    kvltest::MessagesTest::SetUp();
    InitKindTables();
    ResetNamingState();
    ResetObjectNumbers();
    s_originX = 100;
    s_originY = 100;
    s_scaleX = 10;
    s_scaleY = 10;
    s_unitsPerPixelX = 0.1;
    s_unitsPerPixelY = 0.1;
    s_unitFactor = 1;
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
        m_savedClasses[kind] = LookupKindClass(kind);
        RegisterKindClass(kind, cls);
    }
    m_doc = std::make_unique<CKorvalineDoc>();
    SetActiveDrawingDoc(m_doc.get());
}

void GroupsTest::TearDown()
{
    // The computations never show a message.
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    SetActiveDrawingDoc(nullptr);
    m_doc.reset();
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
    circle->m_radius = r;
    return circle;
}

std::vector<CMyObj*> GroupsTest::AddMembers(int kind, int count, const Ccmplx& at)
{
    std::vector<CMyObj*> made;
    for (int i = 0; i < count; ++i) {
        CMyObj* obj = CreateObjectOfKind(kind, &at, 0);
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
    CScheme* scheme = NewSchemeFrom(masters.front());
    for (CMyObj* master : masters)
        if (scheme->GetRecord(master) == nullptr)
            scheme->AddBaseMember(master);
    auto* group = new CGroupObj;
    group->m_doc = m_doc.get();
    m_doc->AddObject(group);
    CObList list;
    ToList(masters, list);
    scheme->AddMemberWithMasters(list, group, depKind, params);
    for (CMyObj* member : members)
        group->MakeMemberRecord(member, true);
    return group;
}

CGroupObj* GroupsTest::Group(const std::vector<CMyObj*>& members)
{
    auto* group = new CGroupObj;
    group->m_doc = m_doc.get();
    for (CMyObj* member : members)
        group->m_members.AddTail(member);
    m_doc->AddObject(group);
    return group;
}

Ccmplx PointOf(CMyObj* obj, int i) { return obj->GetPoint(i, 0); }

void ToList(const std::vector<CMyObj*>& objects, CObList& out)
{
    for (CMyObj* obj : objects)
        out.AddTail(obj);
}

} // namespace grouptest
