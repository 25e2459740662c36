// Transformation objects: the classes and what each starts with, the record
// and its version rule, the label, values and copies, naming, the current
// transformation of a drawing and the transformation as a vector field.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/Matrix.h"
#include "core/Tolerance.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "objects/ActiveResolution.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"

namespace {

// A map of the plane for the vector-field tests: (x, y) -> (-y, x).
class TurnTrans : public CTrans {
public:
    // Both results are read from the input before the output is written, and the flag is ignored,
    // so a point and a direction are turned alike: (2, 0) gives (0, 2).
    void Apply(const Ccmplx& in, Ccmplx* out, int /*flag*/) override { *out = Ccmplx(-in.y, in.x); }
};

// The fixture holds no state of its own. It offers a short way to put a new transformation into
// the test's document, and it undoes the one setting that a test makes outside that document.
class TransTest : public kvltest::FigureTest {
protected:
    void TearDown() override
    {
        // The measurer is set through a free function and not in the document, so without this a
        // test that ends early would leave it in place for later tests, which count on running
        // without a view.
        SetViewTextMeasurer(nullptr);
        kvltest::FigureTest::TearDown();
    }
    // A kind that has no transformation class gives null, which is passed on and not added to the
    // document. The point (1, 1) is where the label starts when a view can measure it, and one
    // test below relies on that value.
    CTrans* Add(int kind)
    {
        CTrans* t = CreateTransform(kind, Ccmplx(1, 1));
        return t != nullptr ? AddToDocument(t) : nullptr;
    }
};

// Each row is checked against a newly made object. The types stand in the order of the values, so
// a rotation must hold a point first and a double second, and a row with 0 matrix rows expects an
// empty matrix.
TEST_F(TransTest, EachKindMakesItsClassWithItsStartingValues)
{
    struct Case {
        int kind;
        const char* cls;
        // An empty value still counts as a value: an inversion starts with two that have no type
        // yet, so its count is 2, while an empty list here means a count of 0.
        std::vector<int> types;
        int matrixRows;
        int flag1;
    };
    const Case cases[] = {
        {kTranslation, "CTransTrans", {vntPoint}, 0, 1},
        {kRotation, "CTransRot", {vntPoint, vntDouble}, 0, 1},
        {kReflexion, "CTransRef", {vntPoint, vntPoint}, 0, 1},
        {kSymmetry, "CTransSym", {vntPoint}, 0, 1},
        {kHomothety, "CTransHom", {vntPoint, vntDouble}, 0, 1},
        {kSimilarity, "CSimilarity", {vntPoint, vntDouble, vntDouble}, 0, 1},
        {kInversion, "CTransInver", {vntEmpty, vntEmpty}, 0, 0},
        {kMoebius, "CTransMoeb", {vntEmpty, vntEmpty, vntEmpty, vntEmpty}, 0, 0},
        {kHomography, "CTransHomogr", {}, 3, 1},
        {kPerspectivity, "CTransPerspectivity", {}, 3, 1},
        {kAffinity, "CTransAffinity", {}, 3, 1},
        {kAffineReflexion, "CTransAffineReflexion", {}, 3, 1},
        {kIsogonal, "CTransIsogonal", {}, 3, 0},
        {kIsotomic, "CTransIsotomic", {}, 0, 0},
        {kIsogonalGeneral, "CTransIsogonalGeneral", {}, 3, 0},
        {kTranScript, "CTranScript", {}, 0, 1},
    };
    for (const Case& c : cases) {
        // These objects are not added to a document, so the pointer has to delete them.
        std::unique_ptr<CTrans> t(CreateTransform(c.kind, Ccmplx()));
        ASSERT_NE(t, nullptr) << c.cls;
        EXPECT_STREQ(t->GetRuntimeClass()->m_className, c.cls);
        // The test must stop here when the counts differ, because the loop below indexes the
        // values by the length of the expected list.
        ASSERT_EQ(t->m_params.GetCount(), static_cast<int>(c.types.size())) << c.cls;
        for (size_t i = 0; i < c.types.size(); ++i)
            EXPECT_EQ(t->m_params[static_cast<int>(i)].GetType(), c.types[i]) << c.cls << " " << i;
        EXPECT_EQ(t->m_matrix.GetRows(), c.matrixRows) << c.cls;
        EXPECT_EQ(t->m_flag1, c.flag1) << c.cls;
        EXPECT_EQ(t->m_flag2, 1) << c.cls;
    }
    // A kind whose class is not a transformation makes none.
    EXPECT_EQ(CreateTransform(kPoint, Ccmplx()), nullptr);
}

TEST_F(TransTest, TheFactorysLabelAndTheNameAfterTheKind)
{
    const Ccmplx origin;
    std::unique_ptr<CMyObj> plain(CreateObjectOfKind(kRotation, &origin, 0));
    EXPECT_EQ(plain->m_a, Ccmplx(3.5, 0));
    EXPECT_EQ(plain->m_b, Ccmplx(4.5, -0.4));

    // Without a view only the name changes.
    CTrans* t = Add(kRotation);
    CString greek;
    GetKindGreekName(kRotation, greek);
    // One character more than the kind's name is compared, which takes in the underscore. What
    // follows it is left open.
    EXPECT_EQ(t->m_name.Left(greek.GetLength() + 1), greek + "_");
    EXPECT_EQ(t->m_a, Ccmplx(3.5, 0));

    // With a view the label starts at the point and fits the name.
    SetViewTextMeasurer([](const CString&, const CTextStyle&, bool, CSize* out) {
        *out = CSize(50, 20);
        return true;
    });
    CTrans* u = Add(kTranslation);
    EXPECT_EQ(u->m_a, Ccmplx(1, 1));
    const CRect r = TextBoxToDeviceRect(u->m_a, u->m_b);
    // The measurer reports 50 by 20 for whatever text it is given, so the box is that size plus a
    // margin: a width that depends on the resolution, and 4 in height (20 + 4 = 24).
    EXPECT_EQ(r.Width(), 50 + ScaleToResolution(0.21));
    EXPECT_EQ(r.Height(), 24);
    EXPECT_EQ(u->SetNameAndLabel("T"), 1);
    EXPECT_EQ(u->m_name, "T");
    SetViewTextMeasurer(nullptr);
    // Without a measurer a rename is refused as a whole: the result is 0 and the name stays "T".
    EXPECT_EQ(u->SetNameAndLabel("U"), 0);
    EXPECT_EQ(u->m_name, "T");
}

// The box is first set far too large, from (-5, 5) to (9, -9). Drawing must move only the second
// corner, so the first one is compared again after each draw.
TEST_F(TransTest, DrawingFitsTheLabelToTheNameAndKeepsTheAnchor)
{
    CTrans* t = Add(kRotation);
    t->m_a = Ccmplx(-5, 5);
    t->m_b = Ccmplx(9, -9);
    CRecordingDC dc;
    t->Draw(&dc);
    EXPECT_EQ(t->m_a, Ccmplx(-5, 5));
    const auto frames = dc.Find("Rectangle");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].points[0], CPoint(50, 50));
    const CRect before = TextBoxToDeviceRect(t->m_a, t->m_b);
    // A larger font makes the same name wider, so the second draw has to fit the box anew and
    // cannot keep the width from the first.
    t->m_labelStyle.m_size = 30;
    t->Draw(&dc);
    const CRect after = TextBoxToDeviceRect(t->m_a, t->m_b);
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_EQ(t->m_a, Ccmplx(-5, 5));
    EXPECT_EQ(dc.Count("TextLine"), 2);
    // The box extends right and down from its anchor, so a point 0.1 inside that corner hits and
    // one outside it gives -1.
    EXPECT_EQ(t->HitTest(Ccmplx(-4.9, 4.9), 0), 0);
    EXPECT_EQ(t->HitTest(Ccmplx(-6, 6), 0), -1);
    Ccmplx p(-5, 5);
    // Even a point exactly on the anchor does not snap, since a corner of the label is no vertex.
    EXPECT_EQ(t->SnapToVertex(p), -1);
}

// The expected record is built by hand in the order of storing: the part shared by all objects,
// two flag words, the count of values, rows and columns, the nine entries and last the label
// style. A change in that order breaks this test and the reading of stored files.
TEST_F(TransTest, RecordAndTheLabelStyleOfOldFiles)
{
    CTrans* t = Add(kHomography);
    for (int i = 0; i < 9; ++i)
        t->m_matrix.GetData()[i] = i + 0.5;
    t->m_labelStyle.m_size = 22;
    const std::vector<BYTE> bytes = RecordOf(*t);

    // Copying only the base part of the object yields exactly the bytes its record begins with,
    // and their length also gives the offset of the first flag further down.
    CMyObj shared(*t);
    std::vector<BYTE> expected = RecordOf(shared);
    kvltest::AppendWord(expected, 1);
    kvltest::AppendWord(expected, 1);
    kvltest::AppendInt(expected, 0); // no values
    kvltest::AppendInt(expected, 3);
    kvltest::AppendInt(expected, 3);
    for (int i = 0; i < 9; ++i)
        kvltest::AppendDouble(expected, i + 0.5);
    const std::vector<BYTE> style = kvltest::Store([&](CArchive& ar) { t->m_labelStyle.Serialize(ar); });
    expected.insert(expected.end(), style.begin(), style.end());
    EXPECT_EQ(bytes, expected);

    CTransHomogr back;
    LoadRecord(back, bytes, kCurrentFileVersion);
    EXPECT_EQ(back.m_labelStyle.m_size, 22u);
    EXPECT_EQ(back.m_matrix.GetData()[8], 8.5);

    // A version 8 record ends after the matrix.
    std::vector<BYTE> old(bytes.begin(), bytes.end() - static_cast<long>(style.size()));
    // The shortened record has no style bytes left, so the version passed to the load must keep
    // the reader from asking for them. The label then gets the default size and not the 22 that
    // was stored.
    CTransHomogr eight;
    LoadRecord(eight, old, 8);
    EXPECT_EQ(eight.m_labelStyle.m_size, GetDefaultLabelStyle()->m_size);
    EXPECT_EQ(eight.m_matrix.GetData()[8], 8.5);

    // Any flag that is not zero reads as 1.
    std::vector<BYTE> flags = bytes;
    flags[RecordOf(shared).size()] = 7; // the low byte of flag 1
    CTransHomogr seven;
    LoadRecord(seven, flags, kCurrentFileVersion);
    EXPECT_EQ(seven.m_flag1, 1);
}

// A list for SetValues has an unused first place, then the selector, then the values, so in[2]
// goes to the first parameter and in[3] to the second.
TEST_F(TransTest, ValuesOfParametersAndMatrixAreCopiesAndStayInTheirBounds)
{
    CTrans* t = Add(kRotation);
    CVec<CVnt> in;
    in.Add(CVnt());
    in.Add(CVnt(kTransformPa));
    in.Add(CVnt(Ccmplx(1, 2)));
    in.Add(CVnt(0.75));
    in.Add(CVnt(99.0)); // beyond the two values a rotation has
    t->SetValues(in);
    ASSERT_EQ(t->m_params.GetCount(), 2);
    EXPECT_EQ(t->m_params[0].GetPoint(), Ccmplx(1, 2));
    EXPECT_DOUBLE_EQ(t->m_params[1].GetDouble(), 0.75);

    CVec<CVnt> shortIn;
    shortIn.Add(CVnt());
    shortIn.Add(CVnt(kTransformPa));
    shortIn.Add(CVnt(Ccmplx(5, 5))); // fewer values than the rotation has
    t->SetValues(shortIn);
    EXPECT_EQ(t->m_params[0].GetPoint(), Ccmplx(5, 5));
    EXPECT_DOUBLE_EQ(t->m_params[1].GetDouble(), 0.75);

    CVec<CVnt> out;
    t->GetValues(kTransformPa, out);
    EXPECT_EQ(out.GetCount(), 2);
    // The same list is used again and its count drops from 2 to 0, so GetValues replaces the old
    // content and does not append to it.
    t->GetValues(kTransformMa, out);
    EXPECT_EQ(out.GetCount(), 0); // a rotation has no matrix

    CTrans* h = Add(kHomography);
    h->m_matrix.GetData()[0] = 4;
    h->GetValues(kTransformMa, out);
    ASSERT_EQ(out.GetCount(), 1);
    // This points into the value held by the list, so the 9 written through it changes out[0] but
    // not the transformation, whose first entry stays 4. Passing out[0] back through SetValues is
    // what brings the 9 in.
    TMatrix<double>* copy = out[0].GetMatrix();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetData(), h->m_matrix.GetData());
    copy->GetData()[0] = 9;
    EXPECT_EQ(h->m_matrix.GetData()[0], 4);

    CVec<CVnt> matrixIn;
    matrixIn.Add(CVnt());
    matrixIn.Add(CVnt(kTransformMa));
    matrixIn.Add(out[0]);
    h->SetValues(matrixIn);
    EXPECT_EQ(h->m_matrix.GetData()[0], 9);
    // The selector asks for a matrix but no value follows it, so the matrix must stay as it is.
    CVec<CVnt> missing;
    missing.Add(CVnt());
    missing.Add(CVnt(kTransformMa));
    h->SetValues(missing);
    EXPECT_EQ(h->m_matrix.GetData()[0], 9);
}

TEST_F(TransTest, CopiesOfParametersMatrixNameAndBox)
{
    CTrans* a = Add(kRotation);
    CTrans* b = Add(kRotation);
    a->m_params[1] = CVnt(2.0);
    a->m_a = Ccmplx(7, 7);
    // The selector decides what is copied: this one takes the values and leaves the label box,
    // which follows only with kAll.
    b->CopyFrom(a, kTransformPa);
    EXPECT_DOUBLE_EQ(b->m_params[1].GetDouble(), 2);
    EXPECT_NE(b->m_a, Ccmplx(7, 7));
    b->CopyFrom(a, kAll);
    EXPECT_EQ(b->m_a, Ccmplx(7, 7));
    b->CopyFrom(a, kName);
    EXPECT_EQ(b->m_name, a->m_name);
    // One without values takes none.
    CTrans* s = Add(kTranScript);
    // The source has two values and the target none. The target's own count decides, so it does
    // not grow.
    s->CopyFrom(a, kTransformPa);
    EXPECT_EQ(s->m_params.GetCount(), 0);
}

TEST_F(TransTest, TheCurrentTransformationOfADrawing)
{
    CTrans* t = Add(kRotation);
    // Adding a transformation to the document does not make it the current one; that takes a
    // separate call.
    EXPECT_EQ(GetCurrentTransform(), nullptr);
    t->MakeCurrent();
    EXPECT_EQ(GetCurrentTransform(), t);

    // Cloning the current transformation registers the clone with the document as its copy.
    // Destroying the clone must clear that entry, or the document would keep a dangling pointer.
    std::unique_ptr<CMyObj> copy(t->Clone());
    EXPECT_EQ(m_doc->GetCurrentTransCopy(), copy.get());
    copy.reset();
    EXPECT_EQ(m_doc->GetCurrentTransCopy(), nullptr);

    CObList list;
    CollectTransforms(list);
    EXPECT_EQ(list.GetCount(), 1);
    // Deleting the current transformation must also leave the drawing without one.
    m_doc->DeleteObject(t);
    EXPECT_EQ(GetCurrentTransform(), nullptr);

    CTrans* u = Add(kTranslation);
    EXPECT_TRUE(ActivateTransform(u, kActivate));
    EXPECT_EQ(GetCurrentTransform(), u);
    const Ccmplx at(1, 1);
    CMyObj* point = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
    // An object that is not a transformation is refused by the result and not by a failure.
    EXPECT_FALSE(ActivateTransform(point, kActivate));
}

TEST_F(TransTest, TheMenuTextNamesTheKindAndTheFirstMasterOfAConstructedOne)
{
    CTrans* free = Add(kTranslation);
    CString kindName;
    free->GetKindName(kindName);
    CString text;
    FormatTransformMenuText(text, free);
    EXPECT_EQ(text, kindName);

    const Ccmplx at(250, -40);
    CMyObj* centre = AddToDocument(CreateObjectOfKind(kPoint, &at, 0));
    centre->m_name = "K";
    CTrans* half = Add(kSymmetry);
    // The scheme makes the point a master of the symmetry. From then on the menu text is the
    // kind's name, a hyphen, the master's name and an underscore.
    ASSERT_NE(NewScheme(centre, half, kSymmetry, nullptr), nullptr);
    half->GetKindName(kindName);
    FormatTransformMenuText(text, half);
    EXPECT_EQ(text, kindName + "-K_");
}

TEST_F(TransTest, AFreeTransformationWritesItsValuesOrItsMatrix)
{
    CTrans* t = Add(kHomothety);
    CString name = "h";
    CString text;
    t->WriteCode(nullptr, name, text);
    // The centre is the origin although the object was made at (1, 1): the creation point places
    // the label and does not enter the values.
    EXPECT_EQ(text, "  ObjectParameters( Pnt(0.0000000000, 0.0000000000) ,1.0000000000 );\r\n");

    CTrans* m = Add(kHomography);
    for (int i = 0; i < 9; ++i)
        m->m_matrix.GetData()[i] = i;
    CString matrix;
    m->WriteCode(nullptr, name, matrix);
    // Only both ends of the text are compared: the first 39 characters stop inside the second
    // entry, and the last 14 hold the ninth entry and the closing of the call.
    EXPECT_EQ(matrix.Left(39), "  ObjectParameters(   0.000000,  1.0000");
    EXPECT_EQ(matrix.Right(14), "8.000000  );\r\n");

    // A style that differs from the default adds a second call with the font's data. The homothety
    // above kept its style, and its text has no such call.
    m->m_labelStyle.m_bold = 1;
    CString styled;
    m->WriteCode(nullptr, name, styled);
    EXPECT_TRUE(styled.Find(CString("ObjectParameters( \"Times New Roman\" , 14 , 1, 0 , 0 , 0 );")) >= 0);
}

TEST_F(TransTest, ATransformationAsAVectorField)
{
    TurnTrans turn;
    const Ccmplx start(2, 0);
    CMyObj* p = AddToDocument(CreateObjectOfKind(kPoint, &start, 0));
    CMyObj* image = AddToDocument(CreateObjectOfKind(kPoint, &start, 0));
    // The mapped point is taken as a vector and added to the point itself: (2, 0) + (0, 2) = (2,
    // 2).
    EXPECT_TRUE(turn.ApplyAsVectorField(p, &image));
    EXPECT_EQ(image->GetPoint(0), Ccmplx(2, 2));

    double in[4] = {1, 2, 3, 4};
    double out[4] = {};
    // The first two inputs are the position, so (1, 2) gives the derivative (-2, 1).
    turn.EvalFirstOrder(in, out);
    EXPECT_EQ(out[0], -2);
    EXPECT_EQ(out[1], 1);
    // Here the input is read as a value and its derivative: the first result is the derivative, 2,
    // and the second is the x part of the image of (1, 2), which is -2.
    turn.EvalScalarSecondOrder(in, out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], -2);
    // Position (1, 2) and velocity (3, 4) give the velocity as the first pair and the image of the
    // position, (-2, 1), as the second.
    turn.EvalSecondOrder(in, out);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 4);
    EXPECT_EQ(out[2], -2);
    EXPECT_EQ(out[3], 1);

    // The base transformation leaves the image as the caller set it.
    CTrans base;
    Ccmplx mapped(5, 5);
    base.Apply(Ccmplx(1, 1), &mapped, 1);
    EXPECT_EQ(mapped, Ccmplx(5, 5));
}

} // namespace
