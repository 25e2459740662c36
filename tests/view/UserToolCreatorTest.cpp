// Tools that programs make, used as a user meets them: a small program
// installs the tool, the installed-tools menu makes it the current tool,
// clicks on a drawing view pick its masters, and the result follows them
// when they are dragged with the selection tool. The result comes back from
// the drawing file bound to its function.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "MouseToolTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "language/UserTools.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "shell/FrameCommands.h"
#include "view/MyTool.h"

using namespace viewtest;

namespace {

constexpr int kSelectionCommand = 3932;
constexpr int kFirstInstalledTool = 3302;

// Two pick stages and a function of the two picked points: the result is
// put at A + w (B - A), where w is the program's weight.
const char* const kTwoPointTool =
    "shape Weighted( shape A, shape B, int i, int j, shape R ) {\n"
    "  SetPnt( R, 0, GetPnt( A, 0 ) + 0.25 * ( GetPnt( B, 0 ) - GetPnt( A, 0 ) ) );\n"
    "  return R;\n"
    "}\n"
    "int Install( ) {\n"
    "  stage a, b; tool t;\n"
    "  a = CreateStage( 501, 21, 0 ); b = CreateStage( 501, 21, 1 );\n"
    "  StageSelects( a, kPoint ); StageSelects( b, kPoint ); StageDefines( b, kPoint );\n"
    "  t = CreateTool( Weighted, a, b );\n"
    "  return 1;\n"
    "}\n"
    "int installed = Install( );\n";

class UserToolCreatorTest : public MouseToolTest {
protected:
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        DeleteAllObjects();
        ClearUserTools();
        RemoveUnusedPrograms();
        MouseToolTest::TearDown();
    }

    // The program compiled and run as a drawing's program runs: the tools
    // it installs stay installed.
    void Install(const char* name, const std::string& text)
    {
        CProgram* program = FindOrCreateProgram(CString(name), CString::FromUtf8(text.c_str()), CString());
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->Compile()) << LastErrorText.ToUtf8();
        ASSERT_GT(GetUserToolCount(), 0) << LastErrorText.ToUtf8();
    }

    // The installed-tools menu as the frame shows it, then its item k.
    void ChooseInstalled(int k)
    {
        CMenu menu;
        menu.AppendMenu(kFirstInstalledTool, CString("x"));
        CCmdUI ui(kFirstInstalledTool, &menu, 0);
        ASSERT_TRUE(m_commands.OnUpdateCommand(&ui));
        ASSERT_EQ(menu.GetMenuItemCount(), GetUserToolCount());
        EXPECT_EQ(menu.m_items[static_cast<size_t>(k)].text, GetUserToolRecord(k)->name);
        ASSERT_TRUE(m_commands.OnCommand(menu.m_items[static_cast<size_t>(k)].id));
        ASSERT_EQ(s_currentTool, GetUserTool(k));
    }

    CMyObj* AddPointAt(const Ccmplx& p)
    {
        CMyObj* point = CreateObjectOfKind(kPoint, &p, 0);
        m_doc->AddObject(point);
        return point;
    }

    CMyObj* NewestOfKind(const std::set<CMyObj*>& before, int kind) const
    {
        CMyObj* found = nullptr;
        for (CMyObj* obj : Objects())
            if (before.count(obj) == 0 && obj->m_kind == kind)
                found = obj;
        return found;
    }
    std::set<CMyObj*> Contents() const
    {
        const std::vector<CMyObj*> all = Objects();
        return {all.begin(), all.end()};
    }

    // Drags a free point with the selection tool.
    void DragPoint(const Ccmplx& from, const Ccmplx& to)
    {
        Choose(kSelectionCommand);
        DragTo(from, to);
        m_doc->DeselectAll();
    }

    CFrameCommands m_commands;
};

Ccmplx Weighted(const Ccmplx& a, const Ccmplx& b) { return a + 0.25 * (b - a); }

TEST_F(UserToolCreatorTest, AToolFromTheMenuBuildsOnItsPicksAndFollowsThem)
{
    Install("weighted", kTwoPointTool);
    CMyObj* a = AddPointAt(Ccmplx(-4, 2));
    CMyObj* b = AddPointAt(Ccmplx(8, -2));
    ChooseInstalled(0);
    const std::set<CMyObj*> before = Contents();
    ClickAt(Ccmplx(-4, 2));
    ClickAt(Ccmplx(8, -2));
    CMyObj* result = NewestOfKind(before, kPoint);
    ASSERT_NE(result, nullptr) << LastErrorText.ToUtf8();
    ExpectAt(result->GetPoint(0), Weighted(a->GetPoint(0), b->GetPoint(0)), 1e-9);
    const CDepData* record = result->m_scheme->GetRecord(result);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_depKind, kUserDependence);
    EXPECT_EQ(record->m_masters.GetCount(), 2);
    ASSERT_EQ(record->m_params.GetCount(), 2); // one point number per pick stage
    ASSERT_NE(result->m_progAux, nullptr);
    EXPECT_NE(result->m_progAux, GetUserToolRecord(0)->binding); // a copy of its own
    EXPECT_TRUE(result->m_progAux->m_objectIndexes.IsEmpty());
    // Not red: only the triangle-centre bindings fill their results red.
    EXPECT_NE(dynamic_cast<CShapeObj*>(result)->m_brush.lbColor, RGB(255, 0, 0));

    DragPoint(Ccmplx(8, -2), Ccmplx(2, 6));
    ExpectAt(b->GetPoint(0), Ccmplx(2, 6));
    ExpectAt(result->GetPoint(0), Weighted(a->GetPoint(0), b->GetPoint(0)), 1e-9);
    DragPoint(Ccmplx(-4, 2), Ccmplx(-8, -6));
    ExpectAt(result->GetPoint(0), Weighted(a->GetPoint(0), b->GetPoint(0)), 1e-9);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(UserToolCreatorTest, ThePositionsOfARepeatedPickBelongToThatUseAlone)
{
    Install("weighted", kTwoPointTool);
    AddPointAt(Ccmplx(-4, 2));
    CMyObj* c = AddPointAt(Ccmplx(4, 4));
    CMyObj* d = AddPointAt(Ccmplx(-6, -8));
    ChooseInstalled(0);
    std::set<CMyObj*> before = Contents();
    // The same point twice: one master, and the function still receives it
    // as both its points (so the result sits on it).
    ClickAt(Ccmplx(-4, 2));
    ClickAt(Ccmplx(-4, 2));
    CMyObj* twice = NewestOfKind(before, kPoint);
    ASSERT_NE(twice, nullptr) << LastErrorText.ToUtf8();
    const CDepData* record = twice->m_scheme->GetRecord(twice);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_masters.GetCount(), 1);
    EXPECT_EQ(record->m_params.GetCount(), 2);
    ASSERT_EQ(twice->m_progAux->m_objectIndexes.GetCount(), 2);
    ExpectAt(twice->GetPoint(0), Ccmplx(-4, 2), 1e-9);
    DragPoint(Ccmplx(-4, 2), Ccmplx(-2, 7));
    ExpectAt(twice->GetPoint(0), Ccmplx(-2, 7), 0.051);

    // A later use on two distinct points hands its masters in record order,
    // not through the positions of the use before.
    before = Contents();
    ChooseInstalled(0);
    ClickAt(Ccmplx(4, 4));
    ClickAt(Ccmplx(-6, -8));
    CMyObj* distinct = NewestOfKind(before, kPoint);
    ASSERT_NE(distinct, nullptr);
    EXPECT_TRUE(distinct->m_progAux->m_objectIndexes.IsEmpty());
    ExpectAt(distinct->GetPoint(0), Weighted(c->GetPoint(0), d->GetPoint(0)), 1e-9);
}

TEST_F(UserToolCreatorTest, ACentreToolOnATriangleMakesARedPointOfOneParameter)
{
    // One pick stage on a triangle, the binding marked as the centre tools'.
    Install("centroid", "shape G( shape t, int n, shape p ) {\n"
                        "  SetPnt( p, 0, ( GetPnt( t, 0 ) + GetPnt( t, 1 ) + GetPnt( t, 2 ) ) / 3 );\n"
                        "  return p;\n"
                        "}\n"
                        "int Install( ) { stage a; tool t; a = CreateStage( 501, 21, 0 );\n"
                        "  StageSelects( a, kTriangle ); StageDefines( a, kPoint ); t = CreateTool( G, a ); return 1; }\n"
                        "int installed = Install( );\n");
    GetUserToolRecord(0)->binding->m_kind = 101;
    const Ccmplx v[3] = {{-8, -6}, {10, -4}, {0, 8}};
    CMyObj* triangle = CreateObjectOfKind(kTriangle, &v[0], 0);
    triangle->SetPoints(v, 3);
    triangle->RecalcExtent();
    m_doc->AddObject(triangle);
    ChooseInstalled(0);
    const std::set<CMyObj*> before = Contents();
    ClickAt(Ccmplx(1, -5)); // on the side from the first to the second vertex
    CMyObj* centre = NewestOfKind(before, kPoint);
    ASSERT_NE(centre, nullptr) << LastErrorText.ToUtf8();
    ExpectAt(centre->GetPoint(0), (1.0 / 3.0) * (v[0] + v[1] + v[2]), 1e-9);
    auto* shape = dynamic_cast<CShapeObj*>(centre);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->m_hasFill, 1);
    EXPECT_EQ(shape->m_brush.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(shape->m_transparent, 0);
    const CDepData* record = centre->m_scheme->GetRecord(centre);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_masters.GetCount(), 1);
    ASSERT_EQ(record->m_params.GetCount(), 1);
    EXPECT_EQ(record->m_params[0].GetType(), vntInt);

    // Dragging a vertex moves the centre, at several sizes and far from the
    // origin, through the scheme's update.
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        const Ccmplx shift(-300 * size, 200 * size);
        Ccmplx w[3];
        for (int i = 0; i < 3; ++i) {
            w[i] = shift + size * v[i];
            triangle->SetPoint(i, w[i]);
        }
        triangle->RecalcExtent();
        CRect dirty;
        if (triangle->m_scheme != nullptr)
            triangle->m_scheme->UpdateDependents(&dirty, triangle);
        const Ccmplx expected = (1.0 / 3.0) * (w[0] + w[1] + w[2]);
        EXPECT_NEAR((centre->GetPoint(0) - expected).Abs(), 0.0, 1e-12 * size * 1e3);
    }
}

TEST_F(UserToolCreatorTest, FunctionsThatReturnOtherObjectsOrNeverEnd)
{
    // Returning a master keeps the result in its place; an endless function
    // ends with a run-time error and keeps the result; a new object of
    // another class takes the result's place.
    Install("returns", "shape Master( shape A, int i, shape R ) { SetPnt( R, 0, GetPnt( A, 0 ) ); return A; }\n"
                       "shape Endless( shape A, int i, shape R ) { int k; k = 0; while ( 1 ) { k = k + 1; } return R; }\n"
                       "shape Other( shape A, int i, shape R ) { shape c; c = Create( kCircle );\n"
                       "  SetPnt( c, 0, GetPnt( A, 0 ) ); return c; }\n"
                       "int Install( ) { stage a, b, c; tool t;\n"
                       "  a = CreateStage( 501, 21, 0 ); StageSelects( a, kPoint ); StageDefines( a, kPoint );\n"
                       "  b = CreateStage( 501, 21, 0 ); StageSelects( b, kPoint ); StageDefines( b, kPoint );\n"
                       "  c = CreateStage( 501, 21, 0 ); StageSelects( c, kPoint ); StageDefines( c, kPoint );\n"
                       "  t = CreateTool( Master, a ); t = CreateTool( Endless, b ); t = CreateTool( Other, c );\n"
                       "  return 1; }\n"
                       "int installed = Install( );\n");
    ASSERT_EQ(GetUserToolCount(), 3);
    // Each tool picks a point of its own: a result sitting on its master
    // would make the next click there ask which of the two was meant.
    CMyObj* a = AddPointAt(Ccmplx(3, 3));
    AddPointAt(Ccmplx(-5, 5));
    AddPointAt(Ccmplx(5, -5));

    ChooseInstalled(0);
    std::set<CMyObj*> before = Contents();
    ClickAt(Ccmplx(3, 3));
    CMyObj* kept = NewestOfKind(before, kPoint);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(m_doc->ContainsObject(a));
    EXPECT_NE(kept->m_scheme->GetRecord(kept), nullptr);
    EXPECT_EQ(kept->m_scheme->GetRecord(a)->m_depKind, 0); // the master is still a master
    ExpectAt(kept->GetPoint(0), Ccmplx(3, 3), 1e-9);

    kvltest::Messages().Clear();
    ChooseInstalled(1);
    before = Contents();
    ClickAt(Ccmplx(-5, 5));
    CMyObj* endless = NewestOfKind(before, kPoint);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->m_scheme->GetRecord(endless)->m_depKind, kUserDependence);
    EXPECT_FALSE(kvltest::Messages().messages.empty()); // the run-time error

    ChooseInstalled(2);
    before = Contents();
    ClickAt(Ccmplx(5, -5));
    CMyObj* circle = NewestOfKind(before, kCircle);
    ASSERT_NE(circle, nullptr) << LastErrorText.ToUtf8();
    EXPECT_EQ(NewestOfKind(before, kPoint), nullptr); // replaced
    int listed = 0;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        listed += obj == circle ? 1 : 0;
    EXPECT_EQ(listed, 1); // once in the drawing, in the result's place
    ASSERT_NE(circle->m_scheme, nullptr);
    EXPECT_EQ(circle->m_scheme->GetRecord(circle)->m_depKind, kUserDependence);
}

TEST_F(UserToolCreatorTest, TheResultComesBackFromItsFileBoundToItsFunction)
{
    Install("weighted", kTwoPointTool);
    AddPointAt(Ccmplx(-4, 2));
    AddPointAt(Ccmplx(8, -2));
    ChooseInstalled(0);
    ClickAt(Ccmplx(-4, 2));
    ClickAt(Ccmplx(8, -2));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("usertool-" + std::to_string(getpid()) + ".kvl")).string();
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    SetCurrentTool(nullptr);
    CKorvalineDoc& loaded = *m_doc;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str()));
    std::filesystem::remove(path);
    CMyObj* result = nullptr;
    std::vector<CMyObj*> points;
    for (CMyObj* obj : ObjectListToVector(loaded.m_objects)) {
        if (obj->m_kind != kPoint)
            continue;
        const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
        if (record != nullptr && record->m_depKind == kUserDependence)
            result = obj;
        else
            points.push_back(obj);
    }
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_NE(result->m_progAux, nullptr);
    EXPECT_EQ(result->m_progAux->m_functionName, CString("Weighted"));
    points[1]->SetPoint(0, Ccmplx(100, 50));
    points[1]->RecalcExtent();
    CRect dirty;
    points[1]->m_scheme->UpdateDependents(&dirty, points[1]);
    ExpectAt(result->GetPoint(0), Weighted(points[0]->GetPoint(0), Ccmplx(100, 50)), 1e-9);
}

} // namespace
