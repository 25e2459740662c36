/*
 * Keeps an object's binding to a function of a program and stores it in an archive. The program is
 * reached through the table s_programs, whose wrappers give an empty, null, zero or false answer
 * when a service or the program is absent. A CProgAux retains its program and caches the
 * function's node with the compile count at that time; Resolve compares the counts and looks the
 * function up again after a new compile.
 */
#include "objects/ProgAux.h"

#include "core/KindNames.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "platform/Archive.h"
#include "platform/Hooks.h"

namespace {
// Files up to this version hold no joined program text in a binding.
constexpr int kLastVersionWithoutJoinedText = 3;

ProgramServices s_programs;
const ListedHook kProgramServicesHookListed("SetProgramServices", "objects/ProgAux.h", s_programs, [](const auto& h) {
    // compileCount and functionCount are not asked for here; without them their wrappers return 0.
    return h.findOrCreate != nullptr && h.textsOf != nullptr && h.compile != nullptr && h.functionNode != nullptr &&
           h.findFunction != nullptr && h.retain != nullptr && h.release != nullptr;
});

ProgramTexts TextsOf(const CProgram* program)
{
    return program != nullptr && s_programs.textsOf != nullptr ? s_programs.textsOf(program) : ProgramTexts();
}

CFunNode* FunctionNode(CProgram* program, int i, CString* name)
{
    return program != nullptr && s_programs.functionNode != nullptr ? s_programs.functionNode(program, i, name)
                                                                     : nullptr;
}

bool Compiled(CProgram* program)
{
    return program != nullptr && s_programs.compile != nullptr && s_programs.compile(program);
}

bool FindFunction(const CProgram* program, const CString& name, int& index)
{
    return program != nullptr && s_programs.findFunction != nullptr && s_programs.findFunction(program, name, index);
}

unsigned CompileCount(const CProgram* program)
{
    return program != nullptr && s_programs.compileCount != nullptr ? s_programs.compileCount(program) : 0;
}

int FunctionCount(const CProgram* program)
{
    return program != nullptr && s_programs.functionCount != nullptr ? s_programs.functionCount(program) : 0;
}
} // namespace

// Set the table before any binding takes a program: one taken while retain was empty would still
// be released later.
void SetProgramServices(const ProgramServices& services) { s_programs = services; }

const ProgramServices& GetProgramServices() { return s_programs; }

CAuxClass* CAuxClass::Clone() const { return new CAuxClass(*this); }

void CAuxClass::Load(CArchive& ar)
{
    m_kind = GetKindFromName(ar.ReadCString());
    ar >> m_text;
}

void CAuxClass::Save(CArchive& ar) const
{
    ar << GetKindNameOrNotFound(m_kind);
    ar << m_text;
}

CProgAux::CProgAux(CProgram* program, int functionIndex) : m_functionIndex(functionIndex)
{
    SetProgram(program);
    if (program != nullptr) {
        // SetProgram must come first, because TakeNode reads the compile count from m_program. No
        // name is fetched here, so a later Resolve goes by the index unless a name has been set.
        TakeNode(FunctionNode(program, functionIndex, nullptr));
        m_programName = TextsOf(program).name;
    }
}

CProgAux::CProgAux(const CProgAux& src) : CAuxClass(src) { CopyFrom(src); }

CProgAux::~CProgAux() { SetProgram(nullptr); }

// Changes the reference alone; node, index and compile count still belong to the old program until
// the caller sets them.
void CProgAux::SetProgram(CProgram* program)
{
    if (program == m_program)
        return;
    // The new program is taken first: releasing the old one may free it.
    if (program != nullptr && s_programs.retain != nullptr)
        s_programs.retain(program);
    CProgram* old = m_program;
    m_program = program;
    if (old != nullptr && s_programs.release != nullptr)
        s_programs.release(old);
}

CAuxClass* CProgAux::Clone() const { return new CProgAux(*this); }

// Copies the fields of this class but not the kind and text of the base, which the copy
// constructor passes on separately. Each copy retains the program for itself.
void CProgAux::CopyFrom(const CProgAux& src)
{
    SetProgram(src.m_program);
    m_functionNode = src.m_functionNode;
    // Copied with the node, so a node that was out of date in src is recognised as such in the
    // copy too.
    m_compileSeen = src.m_compileSeen;
    m_functionIndex = src.m_functionIndex;
    if (&src != this)
        m_objectIndexes = src.m_objectIndexes;
    m_flag = src.m_flag;
    m_programName = src.m_programName;
    m_functionName = src.m_functionName;
}

void CProgAux::SetFunction(int i)
{
    if (m_program == nullptr)
        return;
    CString name;
    TakeNode(FunctionNode(m_program, i, &name));
    // Without a node the earlier name stays.
    if (m_functionNode != nullptr)
        m_functionName = name;
}

// Node and count are set together. The caller has fetched the node by then, so a compile during
// that fetch is already in the count.
void CProgAux::TakeNode(CFunNode* node)
{
    m_functionNode = node;
    m_compileSeen = CompileCount(m_program);
}

CProgAux::Function CProgAux::Resolve() const
{
    Function current{m_functionNode, m_functionIndex, m_functionName};
    if (m_program == nullptr || CompileCount(m_program) == m_compileSeen)
        return current;
    // The node kept is of retired trees: never run it again.
    current.node = nullptr;
    int index = m_functionIndex;
    // The name goes before the index: a function that moved from index 2 to 3 is found at 3. A
    // name no longer found gives a null node but keeps index and name, so a later compile can
    // bring the function back. An empty name leaves the stored index in use.
    if (!m_functionName.IsEmpty() && !FindFunction(m_program, m_functionName, index))
        return current;
    if (index < 0 || index >= FunctionCount(m_program))
        return current;
    CString name;
    current.node = FunctionNode(m_program, index, &name);
    if (current.node != nullptr) {
        current.index = index;
        current.name = name;
    }
    return current;
}

CFunNode* CProgAux::CurrentFunctionNode()
{
    if (m_program == nullptr)
        return m_functionNode;
    const Function current = Resolve();
    m_functionIndex = current.index;
    m_functionName = current.name;
    // Also records the count for a null node, so a failed search is not repeated until the next
    // compile.
    TakeNode(current.node);
    return m_functionNode;
}

void CProgAux::SetIndexesFromLists(CObList& distinct, CObList& all)
{
    // A longer all means that objects occur more than once. For distinct A, B and all A, B, A the
    // indexes become 0, 1, 0; otherwise the present indexes stay.
    if (all.GetCount() <= distinct.GetCount())
        return;
    m_objectIndexes.RemoveAll();
    for (POSITION pos = all.GetHeadPosition(); pos != nullptr;)
        m_objectIndexes.Add(IndexOfObject(distinct, static_cast<CMyObj*>(all.GetNext(pos))));
}

void CProgAux::Save(CArchive& ar) const
{
    CAuxClass::Save(ar);
    // A record always has a program; should one be missing, empty program
    // fields keep the record readable.
    const ProgramTexts texts = TextsOf(m_program);
    // The function as the program's latest compile has it.
    const Function function = Resolve();
    // Load reads these fields in the same order, so a change here needs the same change there.
    ar << texts.name;
    ar << texts.text;
    ar << function.index;
    ar << static_cast<BYTE>(m_flag ? 1 : 0);
    ar << m_programName;
    ar << function.name;
    ar << texts.joinedText;
    m_objectIndexes.Store(ar);
}

void CProgAux::Load(CArchive& ar)
{
    CAuxClass::Load(ar);
    const CString name = ar.ReadCString();
    const CString text = ar.ReadCString();
    int storedIndex = 0;
    ar >> storedIndex;
    BYTE flag = 0;
    ar >> flag;
    m_flag = flag != 0;
    ar >> m_programName;
    ar >> m_functionName;
    CString joinedText;
    // Older records lack this field; reading it there would swallow the start of the object
    // indexes.
    if (GetArchiveFileVersion(ar) > kLastVersionWithoutJoinedText)
        ar >> joinedText;

    CProgram* program =
        s_programs.findOrCreate != nullptr ? s_programs.findOrCreate(name, text, joinedText) : nullptr;
    SetProgram(program);
    if (Compiled(program)) {
        m_functionIndex = storedIndex;
        TakeNode(FunctionNode(program, storedIndex, nullptr));
        int byName = -1;
        // The stored index is the fallback: with index 2 stored and the name now found at 4, the
        // binding takes 4.
        if (FindFunction(program, m_functionName, byName)) {
            m_functionIndex = byName;
            TakeNode(FunctionNode(program, byName, nullptr));
        }
    } else {
        // The loaded name is kept, so Resolve can still find the function once the program
        // compiles.
        m_functionIndex = -1;
        TakeNode(nullptr);
    }
    // Read even when the program did not compile, so that the archive stands at the end of the
    // record.
    m_objectIndexes.Load(ar);
}

void DeleteAux(CAuxClass* p) { delete p; }
