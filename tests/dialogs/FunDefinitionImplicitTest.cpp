// The implicit curve of the function definition (kind 1): the frame of the
// two intervals, its centre whose coordinates feed the formula, the value
// of the formula there and the curve restricted to the frame; every traced
// point lies on the typed curve at every size and away from the origin; a
// formula that vanishes nowhere in the frame leaves the drawing as it was;
// a curve is read back into the fields and redefined in its place (what was
// built on it follows), also through the dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "DialogRunner.h"
#include "ModalDialogAnswer.h"
#include "FunDefinitionFixture.h"
#include "core/KindIds.h"
#include "dialogs/FunDefinitionDlg.h"
#include "figures/Implicit.h"
#include "language/Program.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "textobjects/Formula.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

using fundeftest::CountOfKind;
using fundeftest::FunDefinitionTest;

FunDefinitionFields Implicit(const CString& functions, const CString& intervals, const CString& reals)
{
    FunDefinitionFields f;
    f.functions = functions;
    f.intervals = intervals;
    f.rparameters = reals;
    f.kind = 1;
    return f;
}

CMyObj* MasterAt(const CMyObj* obj, int i)
{
    const CDepData* record = obj != nullptr && obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    if (record == nullptr || i >= record->m_masters.GetCount())
        return nullptr;
    return record->m_masters.GetAt(record->m_masters.FindIndex(i));
}

// The tracer's steps are settings in world units and pixels; a figure of
// size s gets steps of its own size, as a user would set them.
class FunImplicitTest : public FunDefinitionTest {
protected:
    void SetUp() override
    {
        FunDefinitionTest::SetUp();
        m_h = CImplicit::s_hTangential;
        m_d = CImplicit::s_dSearchWidth;
        m_horizontal = CImplicit::s_nPixelsHorizontal;
        m_vertical = CImplicit::s_nPixelsVertical;
    }
    void TearDown() override
    {
        CImplicit::s_hTangential = m_h;
        CImplicit::s_dSearchWidth = m_d;
        CImplicit::s_nPixelsHorizontal = m_horizontal;
        CImplicit::s_nPixelsVertical = m_vertical;
        FunDefinitionTest::TearDown();
    }
    // A sheet on which 40 s fill 400 pixels or more, and steps of s.
    void UseSize(double s)
    {
        const int scale = s < 1.0 ? static_cast<int>(std::lround(10.0 / s)) : s > 1.0 ? 1 : 10;
        const int size = std::min(static_cast<int>(40.0 * s * scale), 32000);
        UseSheet(size / 20, size / 2, scale, size, size, true);
        CImplicit::s_hTangential = 0.2 * s;
        CImplicit::s_dSearchWidth = 0.7 * s;
        CImplicit::s_nPixelsHorizontal = static_cast<int>(std::lround(2.0 * s * scale));
        CImplicit::s_nPixelsVertical = std::max(1, static_cast<int>(std::lround(0.2 * s * scale)));
    }
    double m_h = 0, m_d = 0;
    int m_horizontal = 0, m_vertical = 0;
};

// An ellipse of half axes 3 s and 2 s about (7 s, -4 s), in a frame whose
// centre is not the ellipse's.
TEST_F(FunImplicitTest, AnEllipseIsTracedInItsFrameAtEverySize)
{
    for (double s : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(s);
        UseSize(s);
        CString reals;
        reals.Format("s = %.17g, a = %.17g, b = %.17g", s, 3 * s, 2 * s);
        FunDefinition work(m_doc.get());
        ASSERT_EQ(work.Define(Implicit("(x - 7*s)^2/a^2 + (y + 4*s)^2/b^2 - 1.0", "[2*s, 11*s], [-7*s, 0.5*s]",
                                       reals),
                              false),
                  0);
        auto* curve = dynamic_cast<CImplicit*>(work.GetCreated());
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->m_kind, kImplicit);
        const CDepData* record = curve->m_scheme->GetRecord(curve);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_depKind, kImplicitRestricted);
        ASSERT_EQ(record->m_masters.GetCount(), 3);

        // The frame, corner by corner, and its centre.
        CMyObj* centre = MasterAt(curve, 0);
        CMyObj* value = MasterAt(curve, 1);
        CMyObj* frame = MasterAt(curve, 2);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->m_kind, kScreenRect);
        const Ccmplx corners[4] = {Ccmplx(2 * s, 0.5 * s), Ccmplx(11 * s, 0.5 * s), Ccmplx(11 * s, -7 * s),
                                   Ccmplx(2 * s, -7 * s)};
        ASSERT_GE(frame->GetPointCount(0), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(frame->GetPoint(i, 0).x, corners[i].x, 1e-9 * s) << i;
            EXPECT_NEAR(frame->GetPoint(i, 0).y, corners[i].y, 1e-9 * s) << i;
        }
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(centre->m_kind, kPoint);
        const Ccmplx middle(6.5 * s, -3.25 * s);
        // The tracer put the centre back where it was.
        EXPECT_NEAR(centre->GetPoint(0, 0).x, middle.x, 1e-9 * s);
        EXPECT_NEAR(centre->GetPoint(0, 0).y, middle.y, 1e-9 * s);

        // The value: the formula at the centre's coordinates and the list of a, b and s.
        auto* formula = dynamic_cast<CFormula*>(MasterAt(value, 0));
        ASSERT_NE(formula, nullptr);
        EXPECT_EQ(formula->m_text, CString("(x - 7*s)^2/a^2 + (y + 4*s)^2/b^2 - 1.0"));
        ASSERT_NE(formula->m_program, nullptr);
        EXPECT_EQ(formula->m_program->m_text.Left(15), CString("/*fromdialog*/\n"));
        std::vector<double> coordinates;
        std::vector<CString> captions;
        for (int i = 1; MasterAt(value, i) != nullptr; ++i) {
            auto* list = dynamic_cast<CMyList*>(MasterAt(value, i));
            ASSERT_NE(list, nullptr);
            if (list->m_listKind == kConstant) {
                captions.push_back(list->Caption());
                continue;
            }
            // A coordinate: a member of the centre's coordinates.
            const CDepData* own = list->m_scheme->GetRecord(list);
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(own->m_masters.GetHead()->m_kind, kGroup);
            coordinates.push_back(list->ValueAt(0).GetReal());
        }
        ASSERT_EQ(coordinates.size(), 2u);
        EXPECT_NEAR(coordinates[0], middle.x, 1e-9 * s);
        EXPECT_NEAR(coordinates[1], middle.y, 1e-9 * s);
        std::sort(captions.begin(), captions.end());
        EXPECT_EQ(captions, (std::vector<CString>{CString("a = "), CString("b = "), CString("s = ")}));
        const double centreValue = std::pow(-0.5 / 3.0, 2) + std::pow(0.75 / 2.0, 2) - 1.0;
        EXPECT_NEAR(dynamic_cast<CMyList*>(value)->ValueAt(0).GetReal(), centreValue, 1e-9);

        // Every traced point lies on the ellipse and in the frame; the
        // branch goes round the whole ellipse.
        int points = 0;
        double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
        for (int c = 0; c < curve->GetCompoCount(); ++c) {
            int count = 0;
            int closed = 0;
            const Ccmplx* pts = curve->GetCompoPoints(c, &count, &closed);
            for (int k = 0; pts != nullptr && k < count; ++k, ++points) {
                const double u = (pts[k].x - 7 * s) / (3 * s), v = (pts[k].y + 4 * s) / (2 * s);
                EXPECT_NEAR(std::hypot(u, v), 1.0, 1e-3) << c << " " << k;
                left = std::min(left, pts[k].x);
                right = std::max(right, pts[k].x);
                bottom = std::min(bottom, pts[k].y);
                top = std::max(top, pts[k].y);
            }
        }
        EXPECT_GT(points, 20);
        EXPECT_NEAR(left, 4 * s, 0.05 * s);
        EXPECT_NEAR(right, 10 * s, 0.05 * s);
        EXPECT_NEAR(bottom, -6 * s, 0.05 * s);
        EXPECT_NEAR(top, -2 * s, 0.05 * s);

        // The description names the activity and the formula.
        ASSERT_NE(work.GetDescription(), nullptr);
        EXPECT_GE(work.GetDescription()->m_text.Find(LoadResString(422)), 0);
        EXPECT_GE(work.GetDescription()->m_text.Find(CString("y1 = (x - 7*s)^2/a^2")), 0);

        // A parameter list drives the curve: a from 3 s to 1.5 s halves it across.
        CMyList* a = nullptr;
        for (int i = 1; MasterAt(value, i) != nullptr; ++i)
            if (auto* list = dynamic_cast<CMyList*>(MasterAt(value, i)); list->Caption() == CString("a = "))
                a = list;
        ASSERT_NE(a, nullptr);
        a->m_values[0] = CVnt(1.5 * s);
        CRect dirty;
        a->m_scheme->UpdateDependents(&dirty, a);
        int count = 0;
        int closed = 0;
        const Ccmplx* pts = curve->GetCompoPoints(0, &count, &closed);
        ASSERT_GT(count, 10);
        for (int k = 0; k < count; ++k)
            EXPECT_NEAR(std::hypot((pts[k].x - 7 * s) / (1.5 * s), (pts[k].y + 4 * s) / (2 * s)), 1.0, 1e-3) << k;
    }
}

TEST_F(FunImplicitTest, AFormulaThatVanishesNowhereInTheFrameLeavesTheDrawing)
{
    UseSize(1.0);
    const std::vector<CMyObj*> objects = ObjectListToVector(m_doc->m_objects);
    const std::vector<CMyObj*> schemes = ObjectListToVector(m_doc->m_schemes);
    const int programs = ProgramRegistry.GetCount();
    for (const char* formula : {"x^2 + y^2 + c", "(x - 30)^2 + y^2 - 1"}) {
        SCOPED_TRACE(formula);
        kvltest::Messages().Clear();
        FunDefinition work(m_doc.get());
        EXPECT_EQ(work.Define(Implicit(formula, "[-5, 5], [-4, 4]", "c = 1.0"), false), kFunFunctionsField);
        EXPECT_TRUE(Shown(868));
        EXPECT_EQ(work.GetCreated(), nullptr);
        EXPECT_EQ(ObjectListToVector(m_doc->m_objects), objects);
        EXPECT_EQ(ObjectListToVector(m_doc->m_schemes), schemes);
    }
    RemoveUnusedPrograms();
    EXPECT_EQ(ProgramRegistry.GetCount(), programs);
    // t and fi have no value in the plane of an implicit curve.
    FunDefinition work(m_doc.get());
    EXPECT_EQ(work.Define(Implicit("x^2 + t - 1", "[-5, 5], [-4, 4]", ""), false), kFunFunctionsField);
    CString text;
    EXPECT_TRUE(Shown(862, &text));
    EXPECT_GE(text.Find(CString("t")), 0);
    EXPECT_EQ(ObjectListToVector(m_doc->m_objects), objects);
}

TEST_F(FunImplicitTest, ACurveIsReadBackAndDefinedAgainFromWhatWasRead)
{
    UseSize(1.0);
    FunDefinitionFields fields = Implicit("x^2/a^2 + y^2/b^2 - 1.0", "[-5.0, 5.0], (-4.0, 4.0]", "a = 4.0, b = 3.0");
    fields.nparameters = "n = 2";
    fields.comments = "an ellipse */ here";
    FunDefinition work(m_doc.get());
    ASSERT_EQ(work.Define(fields, false), 0);
    FunDefinitionFields read;
    read.functions = "old";
    ASSERT_TRUE(ReadBackFunDefinition(work.GetCreated(), read));
    EXPECT_EQ(read.kind, 1);
    EXPECT_EQ(read.functions, fields.functions);
    // The parameters the formula uses, with their lists' values.
    EXPECT_EQ(read.rparameters.Left(4), CString("a = "));
    EXPECT_GE(read.rparameters.Find(CString(", b = ")), 0);
    EXPECT_TRUE(read.nparameters.IsEmpty());
    EXPECT_EQ(read.intervals, CString("[ -5.000000 , 5.000000 ], [ -3.999999, 4.000000 ]"));
    EXPECT_EQ(read.nrofpoints, CString(" 50"));
    EXPECT_EQ(read.comments, CString("an ellipse * / here"));

    FunDefinition again(m_doc.get());
    ASSERT_EQ(again.Define(read, false), 0);
    EXPECT_NE(dynamic_cast<CImplicit*>(again.GetCreated()), nullptr);

    // An implicit curve that the dialog did not make is not read back.
    FunDefinitionFields untouched;
    untouched.functions = "keep";
    MasterAt(MasterAt(work.GetCreated(), 1), 0)->GetProgram()->m_text = "double f( double x ) { return x; }";
    EXPECT_FALSE(ReadBackFunDefinition(work.GetCreated(), untouched));
    EXPECT_EQ(untouched.functions, CString("keep"));
}

TEST_F(FunImplicitTest, ARedefinitionGivesTheOldCurveTheNewFormula)
{
    UseSize(1.0);
    FunDefinition first(m_doc.get());
    ASSERT_EQ(first.Define(Implicit("x^2/a^2 + y^2/b^2 - 1.0", "[-5, 5], [-4, 4]", "a = 4.0, b = 3.0"), false), 0);
    CMyObj* old = first.GetCreated();
    FunDefinitionFields read;
    ASSERT_TRUE(ReadBackFunDefinition(old, read));
    const CString readFunctions = read.functions;

    // Other parameters, or x and y the other way round, do not fit: both stay.
    for (const char* unlike : {"x^2/a^2 + y^2 - 1.0", "y^2/b^2 + x^2/a^2 - 1.0"}) {
        SCOPED_TRACE(unlike);
        FunDefinitionFields f = read;
        f.functions = unlike;
        FunDefinition other(m_doc.get());
        ASSERT_EQ(other.Define(f, false), 0);
        EXPECT_FALSE(other.ReplaceOld(old, readFunctions));
        EXPECT_NE(other.GetCreated(), old);
    }
    EXPECT_EQ(CountOfKind(*m_doc, kImplicit), 3);

    // A point built on the old curve follows it.
    CMyObj* on = CreateObjectOfKind(kPoint, std::array<Ccmplx, 1>{Ccmplx(5.0, 1.0)}.data(), 0);
    ASSERT_NE(on, nullptr);
    on->AddToDocument();
    ASSERT_NE(JoinScheme(old, on, kPointOn, nullptr), nullptr);
    CRect dirty;
    old->m_scheme->UpdateDependents(&dirty, old);
    EXPECT_NEAR(std::hypot(on->GetPoint(0, 0).x / 4.0, on->GetPoint(0, 0).y / 3.0), 1.0, 1e-3);
    const std::vector<CMyObj*> kept = ObjectListToVector(m_doc->m_objects);
    read.functions = "(x - 1.0)^2/a^2 + y^2/b^2 - 0.25";
    read.intervals = "[-4, 6], [-3, 3]";
    FunDefinition again(m_doc.get());
    ASSERT_EQ(again.Define(read, false), 0);
    ASSERT_TRUE(again.ReplaceOld(old, readFunctions));
    EXPECT_EQ(again.GetCreated(), old);
    auto* curve = dynamic_cast<CImplicit*>(old);
    ASSERT_NE(curve, nullptr);
    // Half the axes about (1, 0), inside the new frame.
    int count = 0;
    int closed = 0;
    const Ccmplx* pts = curve->GetCompoPoints(0, &count, &closed);
    ASSERT_GT(count, 10);
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(std::hypot((pts[k].x - 1.0) / 2.0, pts[k].y / 1.5), 1.0, 1e-3) << k;
    EXPECT_EQ(MasterAt(on, 0), old);
    EXPECT_NEAR(std::hypot((on->GetPoint(0, 0).x - 1.0) / 2.0, on->GetPoint(0, 0).y / 1.5), 1.0, 1e-3);
    CMyObj* frame = MasterAt(curve, 2);
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->GetPoint(1, 0).x, 6.0, 1e-9);
    EXPECT_NEAR(MasterAt(curve, 0)->GetPoint(0, 0).x, 1.0, 1e-9);
    // One definition's objects each, no more: the old free objects went,
    // the new ones took their places, the new built ones went.
    EXPECT_EQ(m_doc->m_objects.GetCount(), static_cast<int>(kept.size()));
    EXPECT_EQ(CountOfKind(*m_doc, kImplicit), 3);
    EXPECT_EQ(CountOfKind(*m_doc, kFormula), 3);
    int descriptions = 0;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (auto* text = dynamic_cast<CTextObj*>(obj); text != nullptr && obj->m_kind == kText)
            descriptions += text->m_text.Find(CString("y1 = x^2/a^2 + y^2/b^2")) >= 0 ? 1 : 0;
    EXPECT_EQ(descriptions, 0);
    // What was read back now is the new definition.
    FunDefinitionFields now;
    ASSERT_TRUE(ReadBackFunDefinition(old, now));
    EXPECT_EQ(now.functions, read.functions);
    EXPECT_EQ(now.intervals, CString("[ -4.000000 , 6.000000 ], [ -3.000000, 3.000000 ]"));
}

TEST_F(FunImplicitTest, TheDialogShowsACurveForEditingAndRedefinesIt)
{
    UseSize(1.0);
    FunDefinition work(m_doc.get());
    ASSERT_EQ(work.Define(Implicit("x^2 + y^2 - r^2", "[-5, 5], [-5, 5]", "r = 2.0"), false), 0);
    CMyObj* curve = work.GetCreated();
    CFunDefinitionDlg dialog(m_doc.get(), curve);
    const auto run = dialogtest::RunDialog(dialog, [&](CZelDialog&, QDialog&) {
        EXPECT_EQ(dialog.GetItemText(kFunFunctionsField), CString("x^2 + y^2 - r^2"));
        auto* combo = dialogtest::ControlOf<QComboBox>(*dialog.GetDialog(), CFunDefinitionDlg::kKindCombo);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
        dialog.SetItemText(kFunFunctionsField, CString("x^2 + y^2 - r^2/4.0"));
        EXPECT_TRUE(dialog.IsRedefining());
        dialog.OnOK();
    });
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(CountOfKind(*m_doc, kImplicit), 1);
    auto* implicit = dynamic_cast<CImplicit*>(curve);
    int count = 0;
    int closed = 0;
    const Ccmplx* pts = implicit->GetCompoPoints(0, &count, &closed);
    ASSERT_GT(count, 10);
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(pts[k].Abs(), 1.0, 1e-3) << k;
}

} // namespace
