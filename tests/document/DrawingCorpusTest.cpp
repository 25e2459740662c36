// The drawings the loader is fuzzed from, and every input kept from
// fuzzing: the starting inputs are what the saver and the copy write today, and each
// input is refused cleanly or loads and stores again, as a drawing file and
// as pasted clipboard data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "core/Tolerance.h"
#include "document/DocClipboard.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "figures/ProgramCurve.h"
#include "figures/Region.h"
#include "figures/SideMark.h"
#include "figures/Trans.h"
#include "fuzz/LoadDrawingBytes.h"
#include "kinds/RegionRoutines.h"
#include "language/Program.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "textobjects/Formula.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/Motor.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"
#include "platform/MetaFileDC.h"
#include "support/PictureFiles.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextRotated.h"

namespace {

// Builds a series of drawings in one growing document and saves it after each stage, so a later
// input holds most of what the earlier ones held. One test compares those bytes with the files in
// this folder, or writes the files; another sends each file in the folder through both the drawing
// loader and the paste path, with closer checks for some names. Two more tests alter or shorten
// saved bytes and look at what the loader leaves in the document. The helpers that add linked
// objects put them in the drawing first, join them to their masters next and compute their values
// last.
const std::filesystem::path kCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings";

// The sheet's window of a drawing shown at its usual scale, for as long as
// the object lives.
class CornersOfTheWorld {
public:
    // The initialiser list runs before the body, so m_corners holds the old corners by the time
    // the statics are overwritten.
    CornersOfTheWorld() : m_corners{s_worldCorner1, s_worldCorner2}
    {
        s_worldCorner1 = Ccmplx(-10, 10);
        s_worldCorner2 = Ccmplx(10, -10);
    }
    // Being a destructor, this also puts the corners back on an early return, such as a failed
    // ASSERT in the middle of a test.
    ~CornersOfTheWorld()
    {
        s_worldCorner1 = m_corners[0];
        s_worldCorner2 = m_corners[1];
    }
    // A copy would put the old corners back a second time, when its own life ends, so copying is
    // ruled out.
    CornersOfTheWorld(const CornersOfTheWorld&) = delete;
    CornersOfTheWorld& operator=(const CornersOfTheWorld&) = delete;

private:
    Ccmplx m_corners[2];
};

class DrawingCorpusTest : public kvltest::DocumentTest {
protected:
    // The starting inputs, by name.
    std::vector<std::pair<std::string, std::vector<BYTE>>> StartingInputs()
    {
        // Each SavedBytes call below writes the same m_doc. The order of the steps is therefore
        // part of the expected bytes: a step added or changed early on alters the later drawings
        // too, and their files have to be written again.
        std::vector<std::pair<std::string, std::vector<BYTE>>> inputs;
        inputs.emplace_back("start-axes-only.kvl", SavedBytes());
        AddPoint(Ccmplx(1, 2));
        m_doc->SetGridCode(22030005);
        inputs.emplace_back("start-point-grid.kvl", SavedBytes());
        CMyObj* a = AddPoint(Ccmplx(-1, 0));
        CMyObj* b = AddPoint(Ccmplx(0, -1));
        AddSchemeOver(a, b, kPoint);
        // The point is both marked as selected and put on the document's selection list, so this
        // drawing is saved while it has a selection.
        b->Select();
        m_doc->m_selection.AddTail(b);
        inputs.emplace_back("start-scheme.kvl", SavedBytes());
        CMyObjList objects;
        objects.AddTail(a);
        objects.AddTail(b);
        CMyObjList schemes;
        schemes.AddTail(m_doc->m_schemes.GetHead());
        // The name matters: the replay test requires files beginning with "paste-start-" to paste,
        // and those beginning with "start-" to load as drawings. This one holds two points and
        // their scheme, not a whole drawing.
        inputs.emplace_back("paste-start-scheme.bin", StoreClipboardLists(objects, schemes));
        // Texts: one with markup in a style of its own, one labelling a point,
        // and one rotated.
        auto* text = new CTextObj;
        text->m_kind = kText;
        text->m_text = "α<sub>1</sub> <b>x</b>\r\n<font color='#FF0000'>y</font>";
        text->m_a = Ccmplx(-3, 2);
        text->m_b = Ccmplx(-1, 1);
        text->m_style.m_bold = 1;
        text->m_style.m_backOn = 1;
        m_doc->AddObject(text);
        auto* label = new CTextObj;
        label->m_kind = kText;
        label->m_text = "B";
        label->m_a = b->GetPoint(0, 0);
        // The label's box starts at the vertex of b and reaches 0.2 to the right and 0.2 down.
        label->m_b = label->m_a + Ccmplx(0.2, -0.2);
        m_doc->AddObject(label);
        BindTextLabel(b, label, kLabelAtVertex, 1, 0.0, 0.0, 0);
        // Starts as a copy of the marked-up text, then gets its own words and angle; the extent is
        // recalculated after both have changed.
        auto* rotated = new CTextRotated(*text);
        rotated->m_text = "turned";
        rotated->m_angle = 0.5;
        rotated->RecalcExtent();
        m_doc->AddObject(rotated);
        inputs.emplace_back("start-texts.kvl", SavedBytes());
        // A map written as a program function, with its test function.
        CProgram* program = FindOrCreateProgram(
            "corpus-map", "point T( point z ) { return z * Pnt( 0.0, 1.0 ); } int S( point z ) { return 0; }", "");
        // T multiplies by the point (0, 1), a quarter turn: (2, 3) goes to (-3, 2), which the
        // replay test checks. If the program doesn't compile, the map is merely left out here, and
        // it is the tests on the saved file that show it.
        if (program != nullptr && program->Compile()) {
            int map = -1, test = -1;
            program->FindFunctionByName("T", map);
            program->FindFunctionByName("S", test);
            if (CTranScript* t = CreateScriptTransform(program, nullptr, program->m_tables.m_functions[map], nullptr,
                                                       -1)) {
                // The transform was created without a test function (nullptr and -1). Bind gives
                // it S as well as T, and the replay test expects a test index of 0 or more after
                // loading.
                t->Bind(program, program->m_tables.m_functions[map], program->m_tables.m_functions[test]);
                t->AddToDocument();
            }
        }
        inputs.emplace_back("start-scripted-map.kvl", SavedBytes());
        AddControlObjects(a, b);
        inputs.emplace_back("start-controls.kvl", SavedBytes());
        AddListsOfEveryKind();
        inputs.emplace_back("start-lists.kvl", SavedBytes());
        // A tracing pen and an envelope pen, a bitmap picture and a metafile picture.
        const Ccmplx at(2, -1);
        for (const int kind : {kPen, kEnvelopePen})
            if (CMyObj* pen = CreateObjectOfKind(kind, &at))
                pen->AddToDocument();
        auto* pict = new CPict;
        pict->m_kind = kPictBMP;
        pict->SetDib(CDib::FromGlobal(kvltest::PackedTestBitmap(5, 3)));
        pict->m_a = Ccmplx(-4, 3);
        pict->m_b = Ccmplx(-3, 2);
        m_doc->AddObject(pict);
        CMetaFileDC recorder(CRect(0, 0, 2540, 1270), CSize(96, 48), CString("corpus"));
        recorder.Ellipse(4, 4, 90, 44);
        recorder.TextOut(10, 10, CString("μ"));
        auto* meta = new CMetaObj;
        meta->m_kind = kPictEMF;
        meta->SetMetafile(recorder.Close());
        meta->m_a = Ccmplx(1, 3);
        meta->m_b = Ccmplx(2, 2.5);
        m_doc->AddObject(meta);
        inputs.emplace_back("start-pens-pictures.kvl", SavedBytes());
        AddRegionsAndSideMarks();
        inputs.emplace_back("start-regions.kvl", SavedBytes());
        return inputs;
    }
    // The graph of a program function, the region under it, a partition of
    // it into five strips drawn with their lines, and side marks of one and
    // of three dashes on two sides of a triangle.
    void AddRegionsAndSideMarks()
    {
        // The plot takes 30 steps from -3 to 3, so the samples are 6 / 30 = 0.2 apart. The replay
        // test derives its area tolerance from that spacing and repeats the formula of f, so a
        // change here has to be made there too.
        CProgram* program = FindOrCreateProgram(
            "corpus-graph", "double f( double x ) { return x*x/4 + 1; } void s( ) { plot( f, 30, -3.0, 3.0 ); return; }",
            "");
        int plot = -1;
        if (program == nullptr || !program->Compile() || !program->FindFunctionByName("s", plot))
            return;
        // A graph is sampled inside the sheet's window; this drawing has no view.
        const CornersOfTheWorld window;
        RetainProgram(program);
        CVnt none;
        // s is a void function, so the call returns nothing to use. The graph is a side effect of
        // plot and has to be looked up in the drawing afterwards.
        program->GetExecutor()->EvaluateCall(program->GetFunctionNode(plot), nullptr, 0, none);
        ReleaseProgram(program);
        CProgMulPol* graph = nullptr;
        // The loop has no break: with several graphs in the drawing, the last one in the list
        // would be taken.
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (auto* g = dynamic_cast<CProgMulPol*>(obj))
                graph = g;
        if (graph == nullptr)
            return;
        // Only the x values of these points, -2 and 1.5, enter the areas the replay test expects;
        // their y of -1 does not.
        CMyObj* lower = AddPoint(Ccmplx(-2, -1));
        CMyObj* upper = AddPoint(Ccmplx(1.5, -1));
        // A constant list holding the integer 5 is the partition's fourth master; the replay test
        // expects it as the strip count.
        auto* strips = new CMyList;
        strips->m_kind = kListObject;
        strips->m_listKind = kConstant;
        strips->m_valueKind = kInteger;
        strips->SetValueFromVnt(CVnt(5), 0);
        strips->m_a = Ccmplx(2, -3);
        strips->m_b = Ccmplx(3, -3.5);
        m_doc->AddObject(strips);
        // Makes an object, adds it to the drawing, joins it to its masters with the rule as the
        // one parameter, and then computes its region. The update must come last, because it works
        // from the masters the join provides. masters must not be empty, since the first one gives
        // the starting place; the result is null if the object can't be created.
        const auto join = [&](int objectKind, int depKind, std::vector<CMyObj*> masters, int rule) -> CMyObj* {
            const Ccmplx at = masters.front()->GetPoint(0, 0);
            CMyObj* made = CreateObjectOfKind(objectKind, &at, 0);
            if (made == nullptr)
                return nullptr;
            made->m_doc = m_doc.get();
            m_doc->AddObject(made);
            CObList list;
            for (CMyObj* m : masters)
                list.AddTail(m);
            CVec<CVnt> params;
            params.Add(CVnt::MakeKind(rule));
            JoinSchemeMany(list, made, depKind, &params);
            UpdateIntegralRegion(made);
            return made;
        };
        // The order of the masters carries meaning. Here the lower bound comes first and the area
        // is positive; the partition below gets the upper bound first, and its sum comes out
        // negative.
        join(kRegion, kIntegralRegion, {lower, graph, upper}, kIntegral);
        if (auto* partition = dynamic_cast<CPartition*>(
                join(kPartition, kPartitionRegion, {upper, graph, lower, strips}, kMiddle))) {
            // The join and the update have already run, so these flags don't affect them. They are
            // set to 1 so that the replay test can see them come back from the file.
            partition->m_drawStripLines = 1;
            partition->m_snapVertices = 1;
        }
        // Side 0 runs from corner 0 to corner 1, and side 1 from (6, 1) to (4, 4); the replay test
        // has the ends of side 1 written out.
        const Ccmplx corners[3] = {Ccmplx(3, 1), Ccmplx(6, 1), Ccmplx(4, 4)};
        CMyObj* triangle = CreateObjectOfKind(kTriangle, &corners[0], 0);
        triangle->SetPoints(corners, 3);
        triangle->RecalcExtent();
        triangle->m_doc = m_doc.get();
        m_doc->AddObject(triangle);
        const struct {
            int side;
            double t;
            int dashes;
        } marks[] = {{0, 0.5, 1}, {1, 0.25, 3}};
        for (const auto& m : marks) {
            auto* mark = dynamic_cast<CSideMark*>(CreateObjectOfKind(kSideMark, &corners[m.side], 0));
            if (mark == nullptr)
                return;
            // A dash takes two points, so three dashes need an array of 6. A mark of one dash
            // keeps the points it was created with.
            if (m.dashes > 1)
                mark->NewPointArray(2 * m.dashes);
            mark->m_doc = m_doc.get();
            m_doc->AddObject(mark);
            CVec<CVnt> params;
            // The parameters go in the order side, then place along the side as a fraction: 0.25
            // on side 1 is a quarter of the way from (6, 1) to (4, 4).
            params.Add(CVnt(m.side));
            params.Add(CVnt(m.t));
            JoinScheme(triangle, mark, kSideMarkDep, &params);
            UpdateSideMarkDep(mark);
        }
    }
    // A formula with a list showing its value, a hide control holding a
    // point, and a motor driving a point along a segment.
    void AddControlObjects(CMyObj* a, CMyObj* b)
    {
        CProgram* program =
            FindOrCreateProgram("corpus-formula", "double f( double x,  double y ) { return x*x + y; }", "");
        if (program == nullptr || !program->Compile())
            return;
        // The text matches the body of f in the program above, and the two arguments of f are what
        // the replay test finds in m_argCount.
        CFormula* formula = CreateFormulaObject(program, "x*x + y", Ccmplx(2, 2));
        if (formula == nullptr)
            return;
        auto* x = new CMyList;
        x->m_kind = kListObject;
        x->m_listKind = kConstant;
        x->m_valueKind = kReal;
        x->SetValueFromVnt(CVnt(3.0), 0);
        m_doc->AddObject(x);
        auto* value = new CMyList;
        value->m_kind = kListObject;
        m_doc->AddObject(value);
        CMyObjList masters;
        // The formula comes first, then one master for each argument of f. The same list x serves
        // for both, so f gets 3 twice: 3 * 3 + 3 = 12.
        masters.AddTail(formula);
        masters.AddTail(x);
        masters.AddTail(x);
        CVec<CVnt> params;
        params.Add(CVnt(1));
        params.Add(CVnt(2));
        JoinSchemeMany(masters, value, kFormulaDependence, &params);
        // The evaluation has to follow the join, which links value to the formula and to its
        // arguments.
        value->InitEvaluation(Ccmplx(3, 1), FALSE);

        auto* control = new CHideCtrl;
        control->m_kind = kHideCtrl;
        control->SetAllPoints(Ccmplx(-4, -2));
        control->m_b = Ccmplx(-3, -2.2);
        m_doc->AddObject(control);
        CMyObj* hidden = AddPoint(Ccmplx(4, 4));
        // After loading, the replay test expects the control to have exactly this one master and
        // to be in the hidden state.
        control->AddHiddenObject(m_doc.get(), hidden, false);

        auto* motor = new CMotionObj;
        motor->SetAllPoints(Ccmplx());
        // The name mixes Greek and Latin letters, so text outside ASCII passes through the file as
        // well.
        motor->m_name = "Κινητήρας M";
        m_doc->AddObject(motor);
        const Ccmplx start = a->GetPoint(0);
        CMyObj* segment = CreateObjectOfKind(kSegment, &start, 0);
        segment->SetPoint(1, b->GetPoint(0));
        segment->RecalcExtent();
        segment->m_doc = m_doc.get();
        m_doc->AddObject(segment);
        // The segment runs from (-1, 0) to (0, -1), so (-0.5, -0.5) is its midpoint and the anchor
        // lies on it before the join.
        CMyObj* anchor = AddPoint(Ccmplx(-0.5, -0.5));
        JoinScheme(segment, anchor, kPointOn, nullptr);
        CMyObj* moving = AddPoint(Ccmplx(-0.5, -0.5));
        // The moving point starts where the anchor is and has two masters, the anchor on the
        // segment and then the motor. The motor finds its moving points through this link: the
        // replay test expects one.
        CMyObjList driven;
        driven.AddTail(anchor);
        driven.AddTail(motor);
        CVec<CVnt> speed;
        speed.Add(CVnt(0.008));
        speed.Add(CVnt(-1));
        JoinSchemeMany(driven, moving, kMoving, &speed);
    }
    // Adds a list with a single value, at index 0, in a box 2 wide and 0.5 high whose top left
    // corner is at. The caller adds any masters and then works out the final value.
    CMyList* AddList(int listKind, int valueKind, const CVnt& value, const Ccmplx& at, const CString& caption)
    {
        auto* list = new CMyList;
        list->m_kind = kListObject;
        list->m_a = at;
        list->m_b = at + Ccmplx(2, -0.5);
        list->m_listKind = listKind;
        list->m_valueKind = valueKind;
        list->m_text = caption;
        list->SetValueFromVnt(value, 0);
        list->m_doc = m_doc.get();
        m_doc->AddObject(list);
        return list;
    }
    // Every list kind: constants of each value type, one in degrees, the
    // arithmetic of two of them, a measurement, a formula's value list and
    // the three tables, with titles, footers and summaries.
    void AddListsOfEveryKind()
    {
        CMyList* a = AddList(kConstant, kInteger, CVnt(3), Ccmplx(4, 4), "a = ");
        CMyList* b = AddList(kConstant, kReal, CVnt(2.5), Ccmplx(4, 3), "b = ");
        // The value is pi / 6 in radians, which is 30 degrees.
        CMyList* angle = AddList(kConstant, kReal, CVnt(0.5235987755982988), Ccmplx(4, 2), "w = ");
        angle->m_dms = 1;
        angle->m_dmsParts = 3;
        // The degree settings were made after AddList had stored the value, so the text is set
        // again from the stored radians.
        angle->SetValueText(angle->m_values[0].GetReal());
        const int operations[] = {kAddition, kDifference, kProduct, kDivision, kPercent};
        for (int i = 0; i < 5; ++i) {
            // The 1.0 is only a start value. Once the masters are joined, UpdateArithmetic works
            // out the result from a = 3 and b = 2.5, for instance 5.5 for the addition. The
            // results stand one below another, at y = 4 down to 0.
            CMyList* result = AddList(operations[i], kReal, CVnt(1.0), Ccmplx(7, 4 - i), "= ");
            CObList masters;
            masters.AddTail(a);
            masters.AddTail(b);
            JoinSchemeMany(masters, result, kOperation, nullptr);
            // m_scheme and the record exist only once the join above has been made, so this line
            // can't move before it.
            result->UpdateArithmetic(result->m_scheme->GetRecord(result));
        }
        // This list gets no masters, so nothing recalculates it and its value stays 0.75.
        CMyList* evaluation = AddList(kEvaluation, kReal, CVnt(0.75), Ccmplx(4, -1), " z = ");
        evaluation->m_precision = 5;
        const Ccmplx corners[3] = {Ccmplx(-4, -2), Ccmplx(-1, -2), Ccmplx(-4, 1)};
        auto* triangle = dynamic_cast<CMyObj*>(CreateObjectOfKind(kTriangle, &corners[0], 0));
        triangle->SetPoints(corners, 3);
        triangle->RecalcExtent();
        triangle->m_name = "T";
        triangle->m_doc = m_doc.get();
        m_doc->AddObject(triangle);
        const Ccmplx centre(-3, 5);
        CMyObj* circle = CreateObjectOfKind(kCircle, &centre, 0);
        // Point 1 lies 1.5 to the right of the centre, which gives the radius.
        circle->SetPoint(1, centre + Ccmplx(1.5, 0));
        circle->RecalcExtent();
        circle->m_name = "c";
        circle->m_doc = m_doc.get();
        m_doc->AddObject(circle);
        // The 1.0 and the empty caption are placeholders. Side 0 of the triangle runs from (-4,
        // -2) to (-1, -2), so the measured length is 3.
        CMyList* length = AddList(kVariable, kLength, CVnt(1.0), Ccmplx(-6, 4), "");
        CVec<CVnt> side(nullptr, 0, 20);
        side.Add(CVnt(0));
        side.Add(CVnt(0));
        JoinScheme(triangle, length, kListDependence, &side);
        // The caption is composed from the triangle, so the triangle must have its name by now.
        length->ComposeCaption(triangle, 0, triangle, 0);
        length->UpdateListDependence(length->m_scheme->GetRecord(length));
        ListDefinitionSettings& settings = GetListDefinition();
        // GetListDefinition returns a reference to shared settings, so changes made in the loop
        // would outlast this method. The copy is put back after the loop.
        const ListDefinitionSettings saved = settings;
        for (int mode = 0; mode < 3; ++mode) {
            settings.listKind = mode;
            ListDefinitionKind& kind = GetListDefinitionKind(mode);
            kind.titleOn = kind.footerOn = 1;
            kind.title = "Πίνακας";
            kind.footer = "τέλος";
            CMyList* table = AddList(0, kReal, CVnt(0.0), Ccmplx(-8, -3 - 3 * mode), "");
            // AddList has stored one value, 0.0; the table must start empty before
            // InitListDependence fills it.
            table->m_values.RemoveAll();
            CObList masters;
            // Modes 0 and 1 take the triangle as their master, mode 2 the circle.
            masters.AddTail(mode == 2 ? circle : triangle);
            CVec<CVnt> params(nullptr, 0, 20);
            // Mode 0 is joined with no parameters at all (nullptr); the other two get seven
            // numbers: five ones, a 0 and a 1.
            if (mode != 0) {
                for (int k = 0; k < 5; ++k)
                    params.Add(CVnt(1));
                params.Add(CVnt(0));
                params.Add(CVnt(1));
            }
            JoinSchemeMany(masters, table, kListDependence, mode != 0 ? &params : nullptr);
            table->InitListDependence(table->m_a);
        }
        settings = saved;
    }
};

// The comparison is byte for byte, so anything in a drawing that varied from run to run would fail
// here. EXPECT lets the loop go on, so one run names each file that differs; since the drawings
// build on one another, look at the first one named.
TEST_F(DrawingCorpusTest, TheStartingInputsAreWhatTheSaverWrites)
{
    // KVL_WRITE_STARTING_INPUTS=1 writes them afresh after a change of the file format.
    const bool write = std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr;
    for (const auto& [name, bytes] : StartingInputs()) {
        SCOPED_TRACE(name);
        // When writing, the file is replaced before it is read, so the comparison then shows only
        // whether the write succeeded.
        if (write) {
            WriteBytes((kCorpus / name).string(), bytes);
        }
        EXPECT_EQ(ReadBytes((kCorpus / name).string()), bytes);
    }
}

// Each altered file is loaded next to its unaltered form, and the two drawings are compared by
// their contents rather than by their bytes.
TEST_F(DrawingCorpusTest, AListCountBelowOneIsAnEmptyListAndBytesAfterTheListsAreNotRead)
{
    // A drawing of its axes alone ends with the scheme count 0.
    const std::vector<BYTE> axesOnly = SavedBytes();
    ASSERT_GE(axesOnly.size(), 4U);
    // The cases below replace these four bytes, so the test first makes sure that they really are
    // the scheme count.
    ASSERT_EQ(std::vector<BYTE>(axesOnly.end() - 4, axesOnly.end()), (std::vector<BYTE>{0, 0, 0, 0}));
    CMyObj* a = AddPoint(Ccmplx(-1, 0));
    CMyObj* b = AddPoint(Ccmplx(0, -1));
    AddSchemeOver(a, b, kPoint);
    const std::vector<BYTE> withScheme = SavedBytes();
    // Takes the bytes by value, so the saved drawings stay unchanged for the other cases. With
    // replaced at 0 nothing is cut and the tail is only appended.
    const auto replaceTail = [](std::vector<BYTE> bytes, size_t replaced, std::vector<BYTE> tail) {
        bytes.resize(bytes.size() - replaced);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        std::vector<BYTE> sound; // what the drawing is as saved
    } cases[] = {
        {"scheme count -1", replaceTail(axesOnly, 4, {0xFF, 0xFF, 0xFF, 0xFF}), axesOnly},
        {"scheme count INT_MIN", replaceTail(axesOnly, 4, {0, 0, 0, 0x80}), axesOnly},
        {"a zero byte after the scheme list", replaceTail(withScheme, 0, {0}), withScheme},
        {"a word after the scheme list", replaceTail(withScheme, 0, {0x34, 0x12}), withScheme},
    };
    // Each object's kind, name and the position of its scheme (-1: none).
    const auto contents = [this] {
        const std::vector<CMyObj*> schemes = ObjectListToVector(m_doc->m_schemes);
        std::vector<std::tuple<int, std::string, long>> out;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
            // Schemes are compared by position, because two loads put them at different addresses.
            // A scheme missing from the list gives the list's size as its position, which differs
            // from that of any listed scheme and from the -1 for none.
            const auto at = std::find(schemes.begin(), schemes.end(), obj->m_scheme);
            out.emplace_back(obj->m_kind, obj->m_name.Bytes(),
                             obj->m_scheme == nullptr ? -1L : static_cast<long>(at - schemes.begin()));
        }
        return std::make_pair(out, schemes.size());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewDrawing();
        ASSERT_TRUE(LoadDrawingBytes(*m_doc, c.sound));
        const auto sound = contents();
        NewDrawing();
        ASSERT_TRUE(LoadDrawingBytes(*m_doc, c.bytes));
        EXPECT_EQ(contents(), sound);
    }
    // The document still holds the last case, a drawing with a scheme. This shows that the
    // comparisons above weren't made between drawings that had both lost it.
    EXPECT_EQ(contents().second, 1U);
}

// Inputs kept from fuzzing may be refused or accepted; what is checked for them is the state left
// behind. Only the starting inputs have a required result. An ASSERT that fails inside the loop
// ends the whole test, so the files after it aren't replayed.
TEST_F(DrawingCorpusTest, EveryKeptInputIsRefusedOrLoadsAndStores)
{
    int replayed = 0;
    // The order of a directory listing is unspecified, so no file may depend on the one before;
    // each starts from a new drawing.
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        NewDrawing();
        const std::vector<BYTE> bytes = ReadBytes(entry.path().string());
        const bool loaded = LoadDrawingBytes(*m_doc, bytes);
        if (entry.path().filename().string().rfind("start-", 0) == 0) {
            EXPECT_TRUE(loaded);
        }
        if (entry.path().filename() == "start-scripted-map.kvl") {
            // The map comes back bound to its program, and maps.
            CTranScript* map = nullptr;
            for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
                if (auto* t = dynamic_cast<CTranScript*>(static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos))))
                    map = t;
            ASSERT_NE(map, nullptr);
            ASSERT_NE(map->GetProgram(), nullptr);
            EXPECT_GE(map->m_testIndex, 0);
            // The image starts at a value the map can't give for this point, so a call that wrote
            // nothing would fail the checks.
            Ccmplx image(9.0, 9.0);
            map->Apply(Ccmplx(2.0, 3.0), &image, 1);
            EXPECT_DOUBLE_EQ(image.x, -3.0);
            EXPECT_DOUBLE_EQ(image.y, 2.0);
        }
        if (entry.path().filename() == "start-controls.kvl") {
            // The formula is bound to its program again, the control holds
            // its point, and the motor comes back stopped.
            int formulas = 0, controls = 0, motors = 0;
            for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
                if (auto* f = dynamic_cast<CFormula*>(obj)) {
                    ++formulas;
                    EXPECT_NE(f->m_functionNode, nullptr);
                    EXPECT_EQ(f->m_argCount, 2);
                } else if (auto* c = dynamic_cast<CHideCtrl*>(obj)) {
                    ++controls;
                    ASSERT_NE(c->GetSetRecord(), nullptr);
                    EXPECT_EQ(c->GetSetRecord()->m_masters.GetCount(), 1);
                    EXPECT_EQ(c->m_state, kHideStateHidden);
                } else if (auto* m = dynamic_cast<CMotionObj*>(obj)) {
                    ++motors;
                    EXPECT_FALSE(m->IsRunning());
                    EXPECT_EQ(m->GetMovingPoints().size(), 1u);
                }
            }
            EXPECT_EQ(formulas, 1);
            EXPECT_EQ(controls, 1);
            EXPECT_EQ(motors, 1);
        }
        if (entry.path().filename() == "start-regions.kvl") {
            // The region is recalculated below, and the graph needs the sheet's window for that.
            // The old corners come back at the end of this block.
            const CornersOfTheWorld window;
            // The region and the partition come back with their graph bound
            // to its program, their areas and their flags; the marks sit on
            // their sides; all follow their masters again.
            CRegion* region = nullptr;
            CPartition* partition = nullptr;
            std::vector<CSideMark*> marks;
            for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
                // CPartition is tried before CRegion, so that a partition is never taken for the
                // plain region.
                if (auto* p = dynamic_cast<CPartition*>(obj))
                    partition = p;
                else if (auto* r = dynamic_cast<CRegion*>(obj))
                    region = r;
                else if (auto* m = dynamic_cast<CSideMark*>(obj))
                    marks.push_back(m);
            }
            ASSERT_NE(region, nullptr);
            ASSERT_NE(partition, nullptr);
            ASSERT_EQ(marks.size(), 2u);
            ASSERT_NE(region->GetGraph(), nullptr);
            EXPECT_NE(region->GetGraph()->GetProgram(), nullptr);
            // f(x) = x^2/4 + 1 from -2 to 1.5.
            const auto integral = [](double a, double b) { return (b * b * b - a * a * a) / 12 + (b - a); };
            // The polygon follows the graph's samples, 0.2 apart: the
            // trapezoid rule's error for f'' = 1/2.
            const auto within = [](double a, double b) { return (b - a) * 0.2 * 0.2 * 0.5 / 12 * 1.01; };
            // The integral from -2 to 1.5 is (3.375 + 8) / 12 + 3.5, about 4.448, and the
            // tolerance is about 0.0059.
            const double stored = region->GetArea();
            EXPECT_NEAR(stored, integral(-2, 1.5), within(-2, 1.5));
            UpdateIntegralRegion(region);
            // Recalculating from the loaded masters must give the area that came from the file,
            // which shows that the links to the graph and to both bounds work again.
            EXPECT_DOUBLE_EQ(region->GetArea(), stored);
            EXPECT_EQ(region->m_regionKind, kIntegral);
            EXPECT_EQ(partition->m_regionKind, kMiddle);
            EXPECT_EQ(partition->m_stripCount, 5);
            EXPECT_EQ(partition->m_drawStripLines, 1);
            EXPECT_EQ(partition->m_snapVertices, 1);
            // The bounds were given upper first: the midpoint sum, negated.
            double sum = 0;
            // The strips are 3.5 / 5 = 0.7 wide, so their midpoints run from -1.65 to 1.15.
            for (int k = 0; k < 5; ++k) {
                const double x = -2 + 3.5 * (k + 0.5) / 5;
                sum += (x * x / 4 + 1) * 3.5 / 5;
            }
            // This tolerance is much tighter than the region's. At x = -1.65 the chord between the
            // samples at -1.8 and -1.6 lies about 0.0019 above the curve, so the strip heights
            // must come from f itself and not from the graph's polygon.
            EXPECT_NEAR(partition->GetArea(), -sum, 1e-9 * sum);
            // The marks were collected in list order, which is the order they were added in: the
            // single dash first, then the three.
            EXPECT_EQ(marks[0]->GetDashCount(), 1);
            EXPECT_EQ(marks[1]->GetDashCount(), 3);
            const CDepData* markRecord = marks[1]->m_scheme->GetRecord(marks[1]);
            ASSERT_NE(markRecord, nullptr);
            Ccmplx side[2];
            ASSERT_TRUE(markRecord->GetFirstMasterSide(0, side));
            EXPECT_NEAR((side[0] - Ccmplx(6, 1)).Abs() + (side[1] - Ccmplx(4, 4)).Abs(), 0.0, 1e-12);
            // A quarter of the way from (6, 1) to (4, 4) is (5.5, 1.75).
            const Ccmplx along = side[0] + 0.25 * (side[1] - side[0]);
            Ccmplx middle;
            for (int i = 0; i < marks[1]->m_count; ++i)
                middle = middle + (1.0 / marks[1]->m_count) * marks[1]->m_pts[i];
            // Three dashes centre half a spacing before their place.
            const Ccmplx back = (0.5 * marks[1]->m_markSpacing / (side[1] - side[0]).Abs()) * (side[1] - side[0]);
            EXPECT_NEAR((middle - (along - back)).Abs(), 0.0, 1e-9);
            // The lower bound dragged: the region follows it.
            const CDepData* regionRecord = region->m_scheme->GetRecord(region);
            ASSERT_NE(regionRecord, nullptr);
            // The region was joined with the lower bound first, and the file keeps the order of
            // the masters, so the head is the point at x = -2.
            CMyObj* lower = regionRecord->m_masters.GetHead();
            lower->SetPoint(0, Ccmplx(-1, -1));
            CRect dirty;
            // SetPoint moves only the point itself; its scheme then has to update what depends on
            // it. With the bound at -1 the area becomes (3.375 + 1) / 12 + 2.5, about 2.865.
            lower->m_scheme->UpdateDependents(&dirty, lower);
            EXPECT_NEAR(region->GetArea(), integral(-1, 1.5), within(-1, 1.5));
        }
        if (entry.path().filename() == "start-lists.kvl") {
            // Every list comes back as it was saved, byte for byte after the
            // header's format text (which names the drawing and its saving).
            const auto afterFormat = [](const std::vector<BYTE>& file) {
                // The file begins with two texts, each with its length in one byte before it. If
                // the first has 5 bytes, the second's length is at index 6; if that is 10, the
                // part returned starts at index 17.
                const size_t format = 1 + file[0];
                return std::vector<BYTE>(file.begin() + static_cast<long>(format + 1 + file[format]), file.end());
            };
            const std::vector<BYTE> again = SavedBytes();
            // Makes sure there is a header to skip before afterFormat indexes into the bytes.
            ASSERT_GT(again.size(), 40U);
            EXPECT_EQ(afterFormat(again), afterFormat(bytes));
        }
        // A refused file leaves the document entirely empty: even the axes that NewDrawing put
        // there are gone.
        if (!loaded) {
            EXPECT_TRUE(m_doc->m_objects.IsEmpty());
            EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
        }
        // The same bytes go to the paste path whatever kind of file they came from, so drawing
        // files are tried as clipboard data too. The document is a fresh one for each file.
        CKorvalineDoc pasteInto;
        const bool pasted = PasteDrawingBytes(pasteInto, bytes);
        if (entry.path().filename().string().rfind("paste-start-", 0) == 0) {
            EXPECT_TRUE(pasted);
            // The two pasted points join the one object the document had before.
            EXPECT_EQ(pasteInto.m_objects.GetCount(), 3);
        }
        if (!pasted) {
            // Unlike a refused load, a refused paste must leave the document as it was, with its
            // one object and no scheme.
            EXPECT_EQ(pasteInto.m_objects.GetCount(), 1);
            EXPECT_TRUE(pasteInto.m_schemes.IsEmpty());
        }
        ++replayed;
    }
    // Without this, an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(replayed, 5);
}

} // namespace

namespace {

TEST_F(DrawingCorpusTest, ADrawingOfControlsCutAnywhereIsRefusedAndLeavesNothing)
{
    const std::vector<BYTE> bytes = ReadBytes((kCorpus / "start-controls.kvl").string());
    ASSERT_GT(bytes.size(), 100U);
    // The size is above 100, so the step is at least 4 and the loop moves on. It tries about 23
    // evenly spaced lengths from 40 bytes up, and never the full file, which would load.
    for (size_t keep = 40; keep < bytes.size(); keep += bytes.size() / 23) {
        SCOPED_TRACE(keep);
        NewDrawing();
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_FALSE(LoadDrawingBytes(*m_doc, cut));
        EXPECT_TRUE(m_doc->m_objects.IsEmpty());
    }
}

} // namespace
