// Multi-component curves: components and their records, the curve's record
// and version rule, drawing, grips, hit tests, distances and arc length
// over components, transforms, copies and values.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/CmplxRect.h"
#include "figures/MultiPoly.h"
#include "objects/ObjectFactory.h"
#include "platform/RecordingDC.h"
#include "support/ArchiveBytes.h"
#include "support/FigureTest.h"

namespace {

// Builds small curves from literal point lists and checks what the curve and its components store,
// draw, measure, transform and print. NewCurve makes each curve through the object factory, fills
// it, boxes it and hands it to the fixture's document, so the tests use the returned pointer
// without deleting it. The serialization tests compare stored bytes with records put together by
// hand in CompoRecord, or edit a good record at computed offsets and load it back. Components held
// directly in a test bypass the curve, which separates the growth and record rules of Compo from
// those of CMultiPoly.
class MultiPolyTest : public kvltest::FigureTest {
protected:
    CMultiPoly* NewCurve(const std::vector<std::vector<Ccmplx>>& pieces, const std::vector<int>& closed = {})
    {
        const Ccmplx origin;
        // The factory wants a first point, but the curve gets its geometry only from the pieces
        // added below.
        auto* curve = static_cast<CMultiPoly*>(CreateObjectOfKind(kMultiPolygon, &origin, 0));
        // The closed flags may be fewer than the pieces: a piece without a flag is open, so {0, 1}
        // for three pieces leaves the third open.
        for (size_t i = 0; i < pieces.size(); ++i)
            curve->AddCompoFromPoints(pieces[i].data(), static_cast<int>(pieces[i].size()),
                                      i < closed.size() ? closed[i] : 0);
        // Adding pieces is followed by an explicit box calculation, since several tests read m_a
        // and m_b straight after this call.
        curve->RecalcExtent();
        return AddToDocument(curve);
    }
};

// The count and capacity are written as given and not taken from the points, so a test can build a
// record whose header contradicts its body. The layout is a WORD flag, two ints and two doubles a
// point: 10 bytes of header and 16 for each point, hence 42 bytes for two points.
std::vector<BYTE> CompoRecord(int closed, int count, int capacity, const std::vector<Ccmplx>& pts)
{
    std::vector<BYTE> out;
    kvltest::AppendWord(out, static_cast<WORD>(closed));
    kvltest::AppendInt(out, count);
    kvltest::AppendInt(out, capacity);
    for (const Ccmplx& p : pts) {
        kvltest::AppendDouble(out, p.x);
        kvltest::AppendDouble(out, p.y);
    }
    return out;
}

TEST_F(MultiPolyTest, AComponentRecordHoldsTheFlagCountCapacityAndPointsInUse)
{
    Compo c;
    c.Add({1, 2});
    c.Add({3, 4});
    c.m_closed = 1;
    // Two points already report a whole growth step of room, 30, and this is the number the record
    // below must contain.
    ASSERT_EQ(c.m_capacity, 30);
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { c.Serialize(ar); });
    EXPECT_EQ(bytes, CompoRecord(1, 2, 30, {{1, 2}, {3, 4}}));

    Compo back;
    // The loading archive is given a vector of its own because the stored bytes are const.
    std::vector<BYTE> copy = bytes;
    CArchive in(copy, CArchive::load);
    back.Serialize(in);
    EXPECT_EQ(back.m_count, 2);
    EXPECT_EQ(back.m_capacity, 30);
    EXPECT_EQ(back.m_points[1], Ccmplx(3, 4));
}

// A component filled point by point, as a graph of many points is sampled:
// its array is copied a number of times that grows with the logarithm of
// its points, not with the points, while the capacity it stores and lists
// still grows in steps of the setting.
TEST_F(MultiPolyTest, AComponentGrowsByDoublingAndStoresItsCapacityInSteps)
{
    Compo c;
    int moves = 0;
    // A move is recognised by the array's address changing between two calls of Add, so the count
    // is of reallocations that really relocated the points.
    const Ccmplx* block = c.m_points;
    constexpr int kPoints = 100000;
    for (int i = 0; i < kPoints; ++i) {
        c.Add(Ccmplx(i, -i));
        if (c.m_points != block) {
            ++moves;
            block = c.m_points;
        }
        // The reported capacity is the smallest multiple of the step that holds i + 1 points. With
        // a step of 30, i = 29 gives 30 and i = 30 gives 60. It must follow this rule after each
        // Add, however much room the array really has.
        ASSERT_EQ(c.m_capacity, (i / Compo::s_growStep + 1) * Compo::s_growStep) << i;
    }
    // Growing by single steps of 30 would take more than 3300 reallocations for these points,
    // while doubling from 30 passes 100000 after 12. The limit leaves some slack without letting
    // linear growth through.
    EXPECT_LE(moves, 20);
    EXPECT_EQ(c.m_count, kPoints);
    EXPECT_EQ(c.m_points[kPoints - 1], Ccmplx(kPoints - 1, 1 - kPoints));
    // The same rounding for the last index: with a step of 30, 99999 / 30 is 3333 in integers, so
    // the capacity is 3333 * 30 + 30 = 100020.
    const int capacity = (kPoints - 1) / Compo::s_growStep * Compo::s_growStep + Compo::s_growStep;
    EXPECT_EQ(c.m_capacity, capacity);

    // The record and a copy keep that capacity; the copy has all the points.
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { c.Serialize(ar); });
    ASSERT_GE(bytes.size(), 10u);
    // Only the 10 header bytes are compared: flag, count and capacity. The capacity here is the
    // stepped one, so the doubled size of the array must not leak into the file.
    std::vector<BYTE> head(bytes.begin(), bytes.begin() + 10);
    std::vector<BYTE> expected;
    kvltest::AppendWord(expected, 0);
    kvltest::AppendInt(expected, kPoints);
    kvltest::AppendInt(expected, capacity);
    EXPECT_EQ(head, expected);
    Compo copy(c);
    EXPECT_EQ(copy.m_capacity, capacity);
    EXPECT_EQ(copy.m_points[kPoints - 1], c.m_points[kPoints - 1]);
    // The copy reports room for more points than it holds, so the next Add must find real memory
    // behind that number or grow, and must keep the points already copied.
    copy.Add(Ccmplx(1, 1));
    EXPECT_EQ(copy.m_count, kPoints + 1);
    EXPECT_EQ(copy.m_points[kPoints - 1], c.m_points[kPoints - 1]);
}

TEST_F(MultiPolyTest, DamagedComponentRecordsAreRefused)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // One byte short leaves 7 of the 8 bytes of the last y, so the header is consistent and only
    // the reading of the points can notice the damage.
    const std::vector<BYTE> cut = [] {
        const std::vector<BYTE> b = CompoRecord(0, 3, 3, {{1, 1}, {2, 2}, {3, 3}});
        return std::vector<BYTE>(b.begin(), b.end() - 1);
    }();
    const Case cases[] = {
        {"a count beyond the capacity", CompoRecord(0, 3, 2, {{1, 1}, {2, 2}, {3, 3}})},
        {"a negative count", CompoRecord(0, -1, 2, {})},
        {"points beyond the file", CompoRecord(0, 1000000, 1000000, {{1, 1}})},
        {"a cut last point", cut},
    };
    for (const Case& c : cases) {
        Compo compo;
        // A point put in beforehand shows that a refused record changes nothing: the count and the
        // point must survive the exception, so loading may not overwrite the component before the
        // record has proved good.
        compo.Add({7, 7});
        std::vector<BYTE> bytes = c.bytes;
        CArchive in(bytes, CArchive::load);
        EXPECT_THROW(compo.Serialize(in), CArchiveException) << c.what;
        EXPECT_EQ(compo.m_count, 1) << c.what;
        EXPECT_EQ(compo.m_points[0], Ccmplx(7, 7)) << c.what;
    }
    // Room beyond the points is only room: a huge one is not allocated.
    std::vector<BYTE> huge = CompoRecord(0, 1, 0x7FFFFFFF, {{1, 1}});
    // At 16 bytes a point the stated capacity would ask for about 32 GiB. The record is valid,
    // since its one point is there, so it loads, with the capacity cut to at most 65536 beyond the
    // count.
    Compo compo;
    CArchive in(huge, CArchive::load);
    compo.Serialize(in);
    EXPECT_EQ(compo.m_count, 1);
    EXPECT_LE(compo.m_capacity, 1 + (1 << 16));
}

TEST_F(MultiPolyTest, TheCurveRecordRoundTripsAndOldFilesTakeTheGapsOfTheSettings)
{
    CMultiPoly* curve = NewCurve({{{0, 0}, {1, 1}}, {{2, 2}, {3, 1}, {4, 4}}}, {0, 1});
    // The two gaps differ from each other, and the turn and scaling below give the angle, ratio
    // and matrices values worth storing.
    curve->m_interGap = 7;
    curve->m_geoGap = 8;
    curve->Rotate({1, 1}, 0.5);
    curve->Scale({0, 0}, 2);
    std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { ar.WriteObject(curve); });
    CArchive in(bytes, CArchive::load);
    in.m_pDocument = m_doc.get();
    std::unique_ptr<CObject> read(in.ReadObject(RUNTIME_CLASS(CMultiPoly)));
    auto* back = dynamic_cast<CMultiPoly*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCompoCount(), 2);
    EXPECT_EQ(back->GetPointCount(1), 3);
    EXPECT_TRUE(back->GetCompo(1)->IsClosed());
    EXPECT_DOUBLE_EQ(back->m_interGap, 7);
    EXPECT_DOUBLE_EQ(back->m_angle, 0.5);
    EXPECT_DOUBLE_EQ(back->m_ratio, 2);
    // Storing the loaded curve again must give identical bytes, which also covers what is not
    // compared one by one above, such as m_geoGap and the matrices.
    EXPECT_EQ(kvltest::Store([&](CArchive& ar) { ar.WriteObject(back); }), bytes);

    // A file of version 9 has no gaps: the settings give them.
    std::vector<BYTE> old = RecordOf(*curve);
    // Counted from the end, where the sizes are fixed: two matrices of 8 + 72 bytes, angle and
    // ratio in 16, and before them the gaps in 16. The gaps thus start 192 bytes before the end,
    // whatever the components take up.
    const size_t gapsAt = old.size() - 2 * 8 - 2 * (8 + 9 * 8) - 16;
    old.erase(old.begin() + static_cast<long>(gapsAt), old.begin() + static_cast<long>(gapsAt + 16));
    CMultiPoly loaded;
    LoadRecord(loaded, old, 9);
    EXPECT_DOUBLE_EQ(loaded.m_interGap, CMultiPoly::s_graphGap);
    EXPECT_DOUBLE_EQ(loaded.m_geoGap, CMultiPoly::s_geoGap);
    EXPECT_DOUBLE_EQ(loaded.m_angle, 0.5);
    EXPECT_EQ(loaded.GetCompoCount(), 2);
}

TEST_F(MultiPolyTest, AComponentListMayNotReferToAComponentReadBefore)
{
    CMultiPoly* curve = NewCurve({{{0, 0}, {1, 1}}});
    std::vector<BYTE> bytes = RecordOf(*curve);
    // Make the list count 2 and add a reference back to the component: the
    // class is index 1, the component index 2. The list is the count, the
    // class (its tag, schema, name length and name) and the component.
    const std::vector<BYTE> component = CompoRecord(0, 2, 2, {{0, 0}, {1, 1}});
    // The 6 bytes are three WORDs, the class tag, schema and name length, and the 5 are the
    // letters of the name. With a component of 10 + 32 bytes the list entry is 53 bytes long.
    const size_t list = 6 + 5 + component.size();
    const size_t tail = 16 + 16 + 2 * (8 + 72); // gaps, angle and ratio, matrices
    const size_t countAt = bytes.size() - tail - list - 2;
    // Guards the offset arithmetic: if the record's layout changes, the test stops here instead of
    // damaging some other byte.
    ASSERT_EQ(bytes[countAt], 1);
    bytes[countAt] = 2;
    const size_t afterList = countAt + 2 + list;
    std::vector<BYTE> reference;
    // A plain index in place of a class tag means an object already read. Accepting it would put
    // the same component into the list twice, so the load must throw and leave the curve without
    // components.
    kvltest::AppendWord(reference, 2);
    bytes.insert(bytes.begin() + static_cast<long>(afterList), reference.begin(), reference.end());
    CMultiPoly back;
    EXPECT_THROW(LoadRecord(back, bytes, kCurrentFileVersion), CArchiveException);
    EXPECT_EQ(back.GetCompoCount(), 0);
}

TEST_F(MultiPolyTest, AnEmptyCurve)
{
    // No pieces means no components at all, unlike {{}}, which makes one component without points.
    CMultiPoly* curve = NewCurve({});
    // A box left over from before must be reset to the origin when there is nothing to enclose.
    curve->m_a = Ccmplx(5, 5);
    curve->RecalcExtent();
    EXPECT_EQ(curve->m_a, Ccmplx());
    EXPECT_EQ(curve->m_b, Ccmplx());
    EXPECT_EQ(curve->HitTest({0, 0}, 0), -1);
    int segment = 9;
    int component = 9;
    // With nothing to measure the distance is the large value 1e10 and the segment becomes -1, but
    // the component output is not written and keeps its 9. Callers must therefore judge by the
    // segment or the distance.
    EXPECT_EQ(curve->DistanceToOutline({1, 1}, &segment, &component), 1e10);
    EXPECT_EQ(segment, -1);
    EXPECT_EQ(component, 9);
    Ccmplx near;
    EXPECT_EQ(*curve->NearestPointOnOutline(&near, {1, 2}), Ccmplx(1, 2));
    double length = 0;
    EXPECT_FALSE(curve->GetArcLength({0, 0}, {1, 1}, nullptr, &length));
    CRecordingDC dc;
    curve->Draw(&dc);
    EXPECT_EQ(dc.Count("StrokePath") + dc.Count("StrokeAndFillPath"), 0);
    EXPECT_EQ(curve->GetPointCount(0), 0);
    EXPECT_EQ(curve->GetPoints(0), nullptr);
}

TEST_F(MultiPolyTest, AMissingPointIsTheCurvesOwnZeroPoint)
{
    CMultiPoly* curve = NewCurve({{{1, 1}, {2, 2}}});
    CMultiPoly* other = NewCurve({{{3, 3}, {4, 4}}});
    Ccmplx& missing = curve->GetPoint(5, 0);
    missing = Ccmplx(9, 9); // a caller that writes to it
    EXPECT_EQ(other->GetPoint(0, 7), Ccmplx());
    EXPECT_EQ(curve->GetPoint(2, 0), Ccmplx());
    EXPECT_EQ(curve->GetPoint(1, 0), Ccmplx(2, 2));
}

TEST_F(MultiPolyTest, ComponentsOfOnePointAreNotDrawnNorAdopted)
{
    // AddCompoFromPoints keeps a component of one point, so the curve starts with two components
    // although only one of them yields a stroke.
    CMultiPoly* curve = NewCurve({{{1, 1}}, {{0, 0}, {5, 0}}});
    CRecordingDC dc;
    curve->Draw(&dc);
    EXPECT_EQ(dc.Count("StrokePath"), 1);
    auto* single = new Compo;
    single->Add({1, 1});
    // AdoptCompo takes ownership in either case, so the pointer must not be used or deleted after
    // the call.
    curve->AdoptCompo(single); // destroyed, not kept
    EXPECT_EQ(curve->GetCompoCount(), 2);
    auto* pair = new Compo;
    pair->Add({1, 1});
    pair->Add({2, 1});
    curve->AdoptCompo(pair);
    EXPECT_EQ(curve->GetCompoCount(), 3);
}

TEST_F(MultiPolyTest, GripsAtEveryTwentiethPointAndTheLastOfAnOpenComponent)
{
    const auto line = [](int n) {
        std::vector<Ccmplx> v;
        for (int i = 0; i < n; ++i)
            v.emplace_back(i * 0.1, 0);
        return v;
    };
    struct Case {
        int n;
        int closed;
        int grips;
    };
    // Grips sit at indices 0, 20, 40 and so on. With 21 points the last index, 20, already has
    // one, giving 2; with 22 open points index 21 adds a third, and closing the curve drops it
    // again. A single point still gets one grip.
    const Case cases[] = {{21, 0, 2}, {22, 0, 3}, {22, 1, 2}, {41, 0, 3}, {1, 0, 1}};
    for (const Case& c : cases) {
        CMultiPoly* curve = NewCurve({line(c.n)}, {c.closed});
        CRecordingDC dc;
        curve->DrawSelection(&dc);
        EXPECT_EQ(dc.Count("PatBlt"), c.grips) << c.n << " " << c.closed;
    }
}

TEST_F(MultiPolyTest, HitsDistancesTangentsAndArcLengthsComponentByComponent)
{
    // Two parallel components at the same distance from the origin.
    CMultiPoly* curve = NewCurve({{{-5, 1}, {5, 1}}, {{-5, -1}, {0, -1}, {5, -1}}});
    int component = -1;
    // The return value 0 tells that the curve was met, and the component comes back through the
    // pointer.
    EXPECT_EQ(curve->LocateCompo({2, -1}, &component), 0);
    EXPECT_EQ(component, 1);
    EXPECT_EQ(curve->HitCompo({2, 1}), 0);
    int segment = 0;
    component = -1;
    EXPECT_DOUBLE_EQ(curve->DistanceToOutline({0, 0}, &segment, &component), 1);
    EXPECT_EQ(component, 0); // the earlier of equals
    // Segments count from 1, so 1 is the only segment of the first component. The point (3, -0.9)
    // below is 0.1 from the second component and lies beyond its middle vertex, hence segment 2.
    EXPECT_EQ(segment, 1);
    curve->DistanceToOutline({3, -0.9}, &segment, &component);
    EXPECT_EQ(component, 1);
    EXPECT_EQ(segment, 2);

    Ccmplx pair[2] = {{-5, -1}, {}};
    curve->GetTangentPoint(pair);
    EXPECT_EQ(pair[1], Ccmplx(0, -1)); // at the start of its segment: the end
    // Inside a segment the answer is the start of that segment: (2, -1) lies between (0, -1) and
    // (5, -1).
    pair[0] = Ccmplx(2, -1);
    curve->GetTangentPoint(pair);
    EXPECT_EQ(pair[1], Ccmplx(0, -1));

    double length = 0;
    // The way runs backwards and over the vertex at x = 0, and the length is still positive: 3 + 2
    // = 5. Two points on different components have no arc between them, so the next call fails.
    EXPECT_TRUE(curve->GetArcLength({3, -1}, {-2, -1}, nullptr, &length));
    EXPECT_DOUBLE_EQ(length, 5);
    EXPECT_FALSE(curve->GetArcLength({3, 1}, {-2, -1}, nullptr, &length));
    // The points lie 0.05 off the component on either side, and the length is measured between
    // their places on it, again 5.
    EXPECT_TRUE(curve->MeasureAlongCompo({3, -1.05}, {-2, -0.95}, nullptr, &length));
    EXPECT_NEAR(length, 5, 1e-12);
    EXPECT_DOUBLE_EQ(curve->GetPerimeter(), 20);
}

TEST_F(MultiPolyTest, TransformsAndTheBox)
{
    CMultiPoly* curve = NewCurve({{{0, 0}, {2, 0}, {2, 1}}});
    const Ccmplx a = curve->m_a;
    const Ccmplx b = curve->m_b;
    curve->Scale({0, 0}, 2);
    // Scaling moves the points but not the box, and so does the rotation below. Translation shifts
    // the box as it stands, and only the reflection computes it anew from the points, so the box
    // must not be relied on right after Scale or Rotate.
    EXPECT_EQ(curve->m_a, a);
    EXPECT_EQ(curve->GetPoint(1), Ccmplx(4, 0));
    curve->Rotate({0, 0}, 0.25);
    EXPECT_EQ(curve->m_b, b);
    curve->Translate({1, 1});
    EXPECT_EQ(curve->m_a, a + Ccmplx(1, 1));
    curve->Reflect({0, 0}, {1, 0});
    Ccmplx tl;
    Ccmplx br;
    PolylineBounds(curve->GetPoints(0), 3, tl, br);
    EXPECT_EQ(curve->m_a, tl);
    EXPECT_EQ(curve->m_b, br);
    EXPECT_DOUBLE_EQ(curve->m_ratio, 2);
    EXPECT_DOUBLE_EQ(curve->m_angle, 0.25);
    // A homothety of ratio 0 keeps a finite matrix.
    curve->Scale({0, 0}, 0);
    for (int k = 0; k < 9; ++k)
        EXPECT_TRUE(std::isfinite(curve->m_matrix.GetData()[k]));
}

TEST_F(MultiPolyTest, CopyingTheGeometryOfThreeComponentsIntoFive)
{
    CMultiPoly* three = NewCurve({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}, {4, 4}}, {{5, 5}, {6, 5}}}, {0, 1, 0});
    // The target differs in each respect: two components too many, the second with 2 points where
    // 3 are needed, and one with none. The copy must drop the surplus and adjust the point counts
    // and closed flags of the rest.
    CMultiPoly* five = NewCurve({{{9, 9}, {9, 8}}, {{9, 9}, {9, 8}}, {{9, 9}, {9, 8}}, {{9, 9}, {9, 8}}, {}});
    five->CopyFrom(three, kGeometric);
    ASSERT_EQ(five->GetCompoCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(five->GetPointCount(i), three->GetPointCount(i));
        EXPECT_EQ(five->GetCompo(i)->m_closed, three->GetCompo(i)->m_closed);
        for (int k = 0; k < three->GetPointCount(i); ++k)
            EXPECT_EQ(five->GetPoint(k, i), three->GetPoint(k, i));
    }
    // Matching an empty component empties the target's.
    CMultiPoly* withEmpty = NewCurve({{}});
    five->MatchComposFrom(*withEmpty);
    EXPECT_EQ(five->GetCompoCount(), 1);
    EXPECT_EQ(five->GetPointCount(0), 0);
}

TEST_F(MultiPolyTest, ValuesRowsAndTheScratch)
{
    CMultiPoly* curve = NewCurve({{{0, 0}, {1, 0}}});
    // The values are an unused first entry, the kind of the data, the index of the component and
    // then its points. The points replace the old ones, so the count goes from 2 to 3.
    CVec<CVnt> in;
    in.Add(CVnt());
    in.Add(CVnt(kPoint));
    in.Add(CVnt(0));
    for (const Ccmplx& p : {Ccmplx(1, 1), Ccmplx(2, 2), Ccmplx(3, 3)})
        in.Add(CVnt(p));
    curve->SetValues(in);
    EXPECT_EQ(curve->GetPointCount(0), 3);
    EXPECT_EQ(curve->GetPoint(2, 0), Ccmplx(3, 3));
    in[2] = CVnt(4); // no such component
    // An index without a component is ignored: no component is created to fill the gap up to 4.
    curve->SetValues(in);
    EXPECT_EQ(curve->GetCompoCount(), 1);

    CStringArray rows;
    curve->GetInfo(rows);
    bool count = false;
    bool heading = false;
    for (int i = 0; i < rows.GetSize(); ++i) {
        // The whole row is compared, so its spacing counts too. The headings number the components
        // from 1, although the index in the code starts at 0.
        count = count || rows[i] == "NrOfComp/nts  :  1";
        heading = heading || rows[i].Find(CString("COMPO-1")) >= 0;
    }
    EXPECT_TRUE(count);
    EXPECT_TRUE(heading);

    // The scratch is shared by all components, so leftovers are dropped first, and again at the
    // end for whatever runs next. Taking from an empty scratch gives null.
    Compo::ResetScratch();
    EXPECT_EQ(Compo::TakeScratch(0), nullptr);
    for (int i = 0; i < 40; ++i)
        Compo::AppendToScratch({static_cast<double>(i), 0});
    // The argument becomes the closed flag, and the caller owns what it takes. Forty points exceed
    // one step of 30, so the scratch has had to grow.
    std::unique_ptr<Compo> taken(Compo::TakeScratch(1));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->m_count, 40);
    EXPECT_TRUE(taken->IsClosed());
    EXPECT_EQ(taken->m_points[39], Ccmplx(39, 0));
    Compo::ResetScratch();
}

TEST_F(MultiPolyTest, AFreeCurveWritesOnePointListAComponent)
{
    // Four points are one more than a line of the listing takes, so the first component shows the
    // break, with the comma leading the next line, and the second shows a list that fits.
    CMultiPoly* curve = NewCurve({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{5, 5}, {6, 6}}});
    CString name = "m";
    CString text;
    curve->WriteCode(nullptr, name, text);
    EXPECT_EQ(text,
              "  SetPointList( m , 4 , Pnt( 0.0000, 0.0000 ), Pnt( 1.0000, 0.0000 ), Pnt( 2.0000, 0.0000 )\r\n"
              "                      , Pnt( 3.0000, 0.0000 ) );\r\n"
              "  SetPointList( m , 2 , Pnt( 5.0000, 5.0000 ), Pnt( 6.0000, 6.0000 ) );\r\n");
}

} // namespace
