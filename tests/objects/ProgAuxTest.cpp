// The program binding record: its stored form, how it finds its program and
// function again, and its copies.
#include <memory>

#include "ObjectsTestSupport.h"
#include "kinds/UserToolHooks.h"
#include "language/Program.h"
#include "language/TokenCodes.h"
#include "objects/ProgAux.h"
#include "support/ArchiveBytes.h"

using namespace objtest;
using namespace kvltest;

namespace {

// A registered, compiled program with void functions of the names given,
// used while the test runs.
class HeldProgram {
public:
    // Writes one empty void function for each name, in list order, so a name's position becomes
    // its function index: {"g", "f", "h"} puts f at 1. The index checks in the tests below depend
    // on this.
    HeldProgram(const CString& name, std::initializer_list<const char*> functions)
    {
        CString text;
        for (const char* f : functions)
            text += CString("void ") + CString(f) + "( ) { return; }\n";
        m_program = FindOrCreateProgram(name, text, "");
        // Retained straight after it is obtained and released in the destructor, one for one, so
        // the program is held for the whole life of this object.
        RetainProgram(m_program);
        EXPECT_TRUE(m_program->Compile());
    }
    // A copy would release the same program a second time in its destructor, although only the
    // constructor retains it.
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;
    ~HeldProgram() { ReleaseProgram(m_program); }

    CProgram* operator->() const { return m_program; }
    CProgram* get() const { return m_program; }
    CFunNode* Function(int i) const { return m_program->GetFunctionNode(i); }

private:
    CProgram* m_program = nullptr;
};

// Reads one record from its own copy of the bytes and fails the calling test if any are left over.
// A loader that skips a field, or reads a field the format lacks, is therefore caught in every
// test that loads through here.
std::unique_ptr<CProgAux> LoadRecord(std::vector<BYTE> bytes, CDocument* doc = nullptr)
{
    CArchive in(bytes, CArchive::load);
    // Set before Load, because the document's format string decides whether a joined text is
    // expected in the record.
    in.m_pDocument = doc;
    auto aux = std::make_unique<CProgAux>();
    aux->Load(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    return aux;
}

} // namespace

class ProgAuxTest : public ObjectsTest {};

TEST_F(ProgAuxTest, StoredFormIsFieldByField)
{
    const HeldProgram program("bindingForm", {"g", "f", "h"});
    // The constructor fills in m_programName from the program; nothing in this test sets it, yet
    // it is checked below.
    CProgAux aux(program.get(), 1);
    aux.m_kind = kTriangle;
    aux.m_text = "bindingForm";
    aux.m_flag = true;
    // Selecting by index also records the function's name, which is what later lets the record
    // find the function when indexes have shifted.
    aux.SetFunction(1);
    // The list may hold repeats, and their order counts: 0, 1, 0 is stored as the count 3 followed
    // by the three values as they stand.
    aux.m_objectIndexes.Add(0);
    aux.m_objectIndexes.Add(1);
    aux.m_objectIndexes.Add(0);
    EXPECT_EQ(aux.m_functionName, "f");
    EXPECT_EQ(aux.m_programName, "bindingForm");

    std::vector<BYTE> expected;
    auto str = [&](const CString& s) {
        const std::vector<BYTE> b = StringBytes(s);
        expected.insert(expected.end(), b.begin(), b.end());
    };
    // The kind is stored as its name, not its number, so renaming the enumerator changes the
    // stored form while renumbering it does not.
    str("kTriangle");
    str("bindingForm");
    str("bindingForm");
    str(program->m_text);
    AppendInt(expected, 1);
    // The flag takes a single byte, unlike the index before it and the counted list at the end,
    // which are ints.
    expected.push_back(1);
    str("bindingForm");
    str("f");
    str(program->m_joinedText);
    AppendInt(expected, 3);
    AppendInt(expected, 0);
    AppendInt(expected, 1);
    AppendInt(expected, 0);
    EXPECT_EQ(Store([&](CArchive& ar) { aux.Save(ar); }), expected);

    // The program is still held here, so loading finds that same compiled object by its stored
    // name and text. That is why the program and function pointers can be compared directly.
    std::unique_ptr<CProgAux> back = LoadRecord(expected);
    EXPECT_EQ(back->m_kind, kTriangle);
    EXPECT_EQ(back->m_text, "bindingForm");
    EXPECT_EQ(back->m_program, program.get());
    EXPECT_EQ(back->m_functionIndex, 1);
    EXPECT_EQ(back->m_functionNode, program.Function(1));
    EXPECT_TRUE(back->m_flag);
    EXPECT_EQ(back->m_functionName, "f");
    ASSERT_EQ(back->m_objectIndexes.GetCount(), 3);
    EXPECT_EQ(back->m_objectIndexes[1], 1);
}

TEST_F(ProgAuxTest, FilesUpToVersionThreeHaveNoJoinedText)
{
    // The leading number of the format string decides. "14 x" must count as fourteen: judged by
    // its first character alone it would fall below 4 and lose its joined text.
    struct Case {
        const char* format;
        bool withJoined;
    } cases[] = {{"3 build", false}, {"4", true}, {"14 x", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CKorvalineDoc doc;
        doc.m_strFormat = c.format;
        // Each case gets a program name of its own, so a load cannot pick up the program that an
        // earlier case left with the same text.
        const CString name = CString("versioned") + c.format;
        std::unique_ptr<CProgAux> aux =
            LoadRecord(ProgramBindingBytes(name, "text", 0, "f", "joined", c.withJoined), &doc);
        ASSERT_NE(aux->m_program, nullptr);
        EXPECT_EQ(aux->m_program->m_name, name);
        // Without a stored joined text the program joins its own text.
        EXPECT_EQ(aux->m_program->m_joinedText, c.withJoined ? CString("joined") : CString("text"));
        // The text does not compile: no function.
        EXPECT_EQ(aux->m_functionIndex, -1);
        EXPECT_EQ(aux->m_functionNode, nullptr);
    }
}

TEST_F(ProgAuxTest, RecordsOfOneProgramTextShareOneProgram)
{
    // The first two records are alive together and must point to one program. The third has the
    // same name but another text and gets a different one, so the name alone does not identify a
    // program.
    const std::vector<BYTE> bytes = ProgramBindingBytes("shared", "same text", 0, "f", "", true);
    std::unique_ptr<CProgAux> first = LoadRecord(bytes);
    std::unique_ptr<CProgAux> second = LoadRecord(bytes);
    EXPECT_EQ(first->m_program, second->m_program);
    std::unique_ptr<CProgAux> other = LoadRecord(ProgramBindingBytes("shared", "another text", 0, "f", "", true));
    EXPECT_NE(other->m_program, first->m_program);
}

TEST_F(ProgAuxTest, FunctionFoundByNameWinsOverTheStoredIndex)
{
    const HeldProgram program("byName", {"g", "f"});
    struct Case {
        const char* what;
        int storedIndex;
        const char* name;
        // The index after loading. It moves to the named function when the name is found;
        // otherwise the stored value stays, even 9 in a program of two functions.
        int index;
        int node; // index of the node, -1 for none
        // One message exactly when the stored index lies beyond the two functions, even if the
        // name then succeeds: 7 with "f" reports once and still ends at index 1.
        size_t messages;
    } cases[] = {
        {"index names another function", 0, "f", 1, 1, 0},
        {"index beyond the functions", 7, "f", 1, 1, 1},
        {"name not in the program", 0, "zz", 0, 0, 0},
        {"neither", 9, "zz", 9, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that the count covers this load alone.
        kvltest::Messages().Clear();
        // Both texts are taken from the held program, because the load has to find that compiled
        // program and not make another.
        std::unique_ptr<CProgAux> aux = LoadRecord(
            ProgramBindingBytes("byName", program->m_text, c.storedIndex, c.name, program->m_joinedText, true));
        EXPECT_EQ(aux->m_program, program.get());
        EXPECT_EQ(aux->m_functionIndex, c.index);
        ASSERT_EQ(kvltest::Messages().messages.size(), c.messages);
        EXPECT_EQ(aux->m_functionNode, c.node < 0 ? nullptr : program.Function(c.node));
        if (c.messages > 0) {
            EXPECT_EQ(kvltest::Messages().LastText(), "Λανθασμένος επιστρεφόμενος τύπος συνάρτησης");
        }
    }
}

TEST_F(ProgAuxTest, MakingARecordForAMissingFunctionShowsTheMessage)
{
    const HeldProgram program("missing", {"g"});
    // Only index 0 exists. The record keeps the 3 it was given and has no function node.
    CProgAux aux(program.get(), 3);
    EXPECT_EQ(aux.m_functionNode, nullptr);
    EXPECT_EQ(aux.m_programName, "missing");
    EXPECT_EQ(aux.m_functionIndex, 3);
    EXPECT_EQ(kvltest::Messages().LastText(), "Λανθασμένος επιστρεφόμενος τύπος συνάρτησης");
}

TEST_F(ProgAuxTest, IndexesFromListsOnlyWhenObjectsRepeat)
{
    CMyObj a, b;
    CMyObjList distinct, all;
    distinct.AddTail(&a);
    distinct.AddTail(&b);
    all.AddTail(&b);
    all.AddTail(&a);

    CProgAux aux;
    // 42 is no position in either list, so finding it afterwards shows that the call left the
    // indexes alone.
    aux.m_objectIndexes.Add(42);
    aux.SetIndexesFromLists(distinct, all);
    ASSERT_EQ(aux.m_objectIndexes.GetCount(), 1);
    EXPECT_EQ(aux.m_objectIndexes[0], 42);

    // Now b occurs twice. The old indexes are replaced by the position in distinct of each entry
    // of all: b, a, b becomes 1, 0, 1.
    all.AddTail(&b);
    aux.SetIndexesFromLists(distinct, all);
    ASSERT_EQ(aux.m_objectIndexes.GetCount(), 3);
    EXPECT_EQ(aux.m_objectIndexes[0], 1);
    EXPECT_EQ(aux.m_objectIndexes[1], 0);
    EXPECT_EQ(aux.m_objectIndexes[2], 1);
}

TEST_F(ProgAuxTest, ObjectCopiesAndStoresItsBinding)
{
    const HeldProgram program("objectBinding", {"f"});
    CMyObj obj;
    obj.m_kind = kFormula;
    obj.AttachProgAux(program.get(), 0, kTriangle);
    ASSERT_NE(obj.m_progAux, nullptr);
    EXPECT_EQ(obj.m_progAux->m_kind, kTriangle);

    std::unique_ptr<CMyObj> copy(obj.Clone());
    ASSERT_NE(copy->m_progAux, nullptr);
    // The clone has a record of its own, but both records refer to the one program.
    EXPECT_NE(copy->m_progAux, obj.m_progAux);
    EXPECT_EQ(static_cast<CProgAux*>(copy->m_progAux)->m_program, program.get());

    std::vector<BYTE> bytes = Store([&](CArchive& ar) { obj.Serialize(ar); });
    // Binding flag nonzero after selected (2), "kFormula" (9), box (32), name (1), scheme (2).
    ASSERT_GT(bytes.size(), 50u);
    // The lengths above add up to 46, where the four bytes of the flag begin. They are joined with
    // OR because any nonzero value counts as a binding being present.
    EXPECT_NE(bytes[46] | bytes[47] | bytes[48] | bytes[49], 0);
    CArchive in(bytes, CArchive::load);
    CMyObj back;
    back.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    ASSERT_NE(back.m_progAux, nullptr);
    EXPECT_EQ(static_cast<CProgAux*>(back.m_progAux)->m_program, program.get());
    EXPECT_EQ(static_cast<CProgAux*>(back.m_progAux)->m_functionIndex, 0);
}

TEST_F(ProgAuxTest, AfterItsProgramIsCompiledAgainTheRecordRunsItsFunctionOfTheNewCompile)
{
    const CString square = "double f( double x ) { return x * x; }";
    const CString moved = "double g( double x ) { return x + 1; } double f( double x ) { return 2 * x; }";
    // Retained by hand rather than through HeldProgram, whose functions are all void and return
    // nothing to compare.
    CProgram* program = FindOrCreateProgram("recompiledBinding", square, "");
    RetainProgram(program);
    ASSERT_TRUE(program->Compile());
    CProgAux aux(program, 0);
    aux.SetFunction(0);
    ASSERT_EQ(aux.m_functionName, "f");
    UserFunctionRunner run = GetUserFunctionRunner();
    ASSERT_NE(run, nullptr);
    struct Case {
        const char* what;
        CString text;
        bool compiles;
        int index; // -1: no function
        // The result for the argument 3: x * x gives 9, and 2 * x gives 6.
        double value;
    } cases[] = {
        {"the same text", square, true, 0, 9.0},
        {"the function moved to index 1", moved, true, 1, 6.0},
        {"a text without the function", "double g( double x ) { return x + 1; }", true, -1, 0.0},
        {"a text that does not compile", "double f( double x ) { return }", false, -1, 0.0},
        {"the function back at index 1", moved, true, 1, 6.0},
    };
    // The cases run in order on one record and one program. The last one matters most: after two
    // texts that left the record without a function, it must still find f by its remembered name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program->m_text = c.text;
        // Emptied so that the compile joins the new text instead of using what was joined from the
        // previous one.
        program->m_joinedText.Empty();
        EXPECT_EQ(program->Compile(), c.compiles);
        // Cleared after the compile, which may report errors of its own; the check below concerns
        // only storing and running.
        kvltest::Messages().Clear();
        // Stored before it runs: the record holds the function as it is now.
        const std::vector<BYTE> bytes = Store([&](CArchive& ar) { aux.Save(ar); });
        CVec<CVnt> args;
        args.Add(CVnt(3.0));
        CVnt result;
        EXPECT_EQ(run(&aux, args, result), c.index >= 0);
        EXPECT_TRUE(kvltest::Messages().messages.empty());
        if (c.index < 0) {
            EXPECT_EQ(aux.m_functionNode, nullptr);
            continue;
        }
        EXPECT_DOUBLE_EQ(result.GetReal(), c.value);
        EXPECT_EQ(aux.m_functionNode, program->GetFunctionNode(c.index));
        EXPECT_EQ(aux.m_functionIndex, c.index);
        EXPECT_EQ(aux.m_functionName, "f");
        // The bytes from before the run equal those after it, so storing had already brought the
        // record up to date with the new compile and did not need the run to do it.
        EXPECT_EQ(bytes, Store([&](CArchive& ar) { aux.Save(ar); }));
    }
    // The record lives on to the end of the test, past the release, so it lets go of the program
    // first.
    aux.SetProgram(nullptr);
    ReleaseProgram(program);
}
