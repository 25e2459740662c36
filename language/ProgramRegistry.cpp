// The registry of programs, the global program, the evaluation entries and
// the binding of objects to programs.
#include <memory>
#include <new>

#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "language/ExecuteError.h"
#include "language/Program.h"
#include "language/ProgramHooks.h"
#include "objects/MyObj.h"
#include "objects/ProgAux.h"
#include "platform/ListBox.h"

// Programs in the order they were registered, newest at the tail. The registry owns them; m_users
// says how many users still need each one.
CTypedPtrList<CObList, CProgram*> ProgramRegistry(10);
// Stays out of the registry, so no sweep of unused programs can delete it. Null until
// GetGlobalProgram first succeeds.
CProgram* GlobalProgram = nullptr;

namespace {

// The registered programs and the global program are freed when the process ends.
struct ProgramOwner {
    // User counts are ignored here. The owner is defined after the registry in the same file, so
    // it is destroyed first and the list still exists when this runs.
    ~ProgramOwner()
    {
        while (!ProgramRegistry.IsEmpty())
            delete ProgramRegistry.RemoveHead();
        delete GlobalProgram;
        GlobalProgram = nullptr;
    }
} s_programOwner;

// Only a registered program is deleted. One that is not in the list, such as the global program,
// is left alone.
void Unregister(CProgram* program)
{
    const POSITION pos = ProgramRegistry.Find(program);
    if (pos == nullptr)
        return;
    ProgramRegistry.RemoveAt(pos);
    // Cleared before the delete, so that s_currentProgram never points to freed memory.
    if (s_currentProgram == program)
        s_currentProgram = nullptr;
    delete program;
}

// The evaluation context: the global program, or a program of its own for
// an evaluation asked for while the global program is busy (its tables are
// in use and must stay as they are).
class EvaluationProgram {
public:
    // m_own is filled only when a separate program is made, so the destructor frees that one and
    // never the global program. The separate program lasts as long as this object, and its
    // executor must not be used afterwards.
    EvaluationProgram()
    {
        CProgram* global = GetGlobalProgram();
        if (global != nullptr && !global->IsBusy()) {
            m_program = global;
        } else {
            m_own = std::make_unique<CProgram>();
            m_program = m_own.get();
        }
    }
    CProgram* operator->() const { return m_program; }
    CProgram* Get() const { return m_program; }

private:
    std::unique_ptr<CProgram> m_own;
    CProgram* m_program = nullptr;
};

} // namespace

CProgram* GetGlobalProgram()
{
    // GlobalProgram is set only after the parser and executor exist. After a failure it stays
    // null, and the next call tries again.
    if (GlobalProgram == nullptr) {
        auto* program = new CProgram();
        if (!program->CreateParserExecutor()) {
            delete program;
            return nullptr;
        }
        GlobalProgram = program;
    }
    return GlobalProgram;
}

// The program is not registered: the caller owns it and must delete it.
CProgram* NewProgram(const CString& text, const CString& name) { return new CProgram(text, name); }

void RetainProgram(CProgram* program)
{
    if (program == nullptr)
        return;
    ++program->m_users;
}

// A release with no user left to release is ignored. A busy program whose count drops to 0 stays
// registered, because its code is still running; a later RemoveUnusedPrograms deletes it once it
// is idle.
void ReleaseProgram(CProgram* program)
{
    if (program == nullptr || program->m_users <= 0)
        return;
    if (--program->m_users == 0 && !program->IsBusy())
        Unregister(program);
}

void RemoveUnusedPrograms()
{
    for (POSITION pos = ProgramRegistry.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the entry is removed, so the loop never steps from a deleted
        // position.
        CProgram* program = ProgramRegistry.GetNext(pos);
        if (program != nullptr && program->m_users == 0 && !program->IsBusy())
            Unregister(program);
    }
}

// The sweep comes first, so an idle program without users is not found again even if its name and
// text match. An entry that differs only in its joined text does not match, and the search goes
// on. A new program is returned uncompiled and without users: compile it, and retain it before the
// next call here.
CProgram* FindOrCreateProgram(const CString& name, const CString& text, const CString& joinedText)
{
    RemoveUnusedPrograms();
    for (POSITION pos = ProgramRegistry.GetHeadPosition(); pos != nullptr;) {
        CProgram* program = ProgramRegistry.GetNext(pos);
        if (program == nullptr || program->m_name != name)
            continue;
        if (program->m_text != text)
            break;
        // An empty joined text asks for the program made from this text,
        // whatever its includes joined to.
        if (program->m_joinedText == joinedText || joinedText.IsEmpty())
            return program;
    }
    auto* program = new CProgram(text, name);
    program->m_joinedText = joinedText;
    ProgramRegistry.AddTail(program);
    return program;
}

// Indexes follow registration order and shift down when an earlier program is removed, so they
// should not be stored.
CProgram* GetProgramAt(int index)
{
    if (index < 0 || index >= ProgramRegistry.GetCount())
        return nullptr;
    return ProgramRegistry.GetAt(ProgramRegistry.FindIndex(index));
}

int FillProgramList(CListBox* box)
{
    if (box == nullptr)
        return 0;
    box->ResetContent();
    for (POSITION pos = ProgramRegistry.GetHeadPosition(); pos != nullptr;) {
        CProgram* program = ProgramRegistry.GetNext(pos);
        // The row comes from AddString because a sorted box may insert the name anywhere. The
        // stored pointer does not retain the program, so the list must be filled again after
        // programs are removed.
        const int row = box->AddString(program->m_name);
        box->SetItemData(row, reinterpret_cast<DWORD_PTR>(program));
    }
    return box->GetCount();
}

bool EvaluateExpression(const CString& text, CVec<CVnt>& out)
{
    const EvaluationProgram program;
    if (program.Get() == nullptr || !program->CreateParserExecutor())
        return false;
    CExecutor* executor = program->GetExecutor();
    try {
        // The tree belongs to this function, not to the program's tables, and is freed even when
        // the evaluation throws.
        std::unique_ptr<CNode> list(program->GetParser()->CompileExpression(text));
        if (!list)
            return false;
        executor->EvaluateValues(list.get(), out);
    } catch (CExecuteError& error) {
        CExecuteError copy(error);
        copy.Report();
        return false;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(executor);
        return false;
    }
    // An error can be recorded in the executor without an exception, so a normal return is not yet
    // success.
    return executor->m_errorKind == 0;
}

// The variables are copied out only after both the compile and the run have succeeded; when either
// fails, out keeps its old content.
bool RunTextWithGlobalProgram(const CString& text, CNamedVarVec<CVnt>& out)
{
    const EvaluationProgram program;
    if (program.Get() == nullptr || !program->CreateParserExecutor())
        return false;
    try {
        program->GetParser()->Reset();
        if (!program->GetParser()->CompileProgram(text) || !program->GetExecutor()->RunAll())
            return false;
        out = program->m_tables.m_variables;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(program->GetExecutor());
        return false;
    }
    return true;
}

// The mode must fit the kind of object: '$' gives a formula, transcript, curve or function graph
// its program, '%' attaches one to any other kind. Any other pairing changes nothing in the
// object, and neither does a failed compile.
void BindObjectToProgram(CMyObj* obj, const CString& name, const CString& text, int functionIndex, int extra,
                         char mode)
{
    if (obj == nullptr)
        return;
    // The compiled program of that name and text is used again.
    CProgram* program = FindOrCreateProgram(name, text, CString());
    if (!program->m_compiled && !program->Compile()) {
        if (program->GetUserCount() == 0)
            RemoveUnusedPrograms();
        return;
    }
    switch (obj->m_kind) {
    case kFormula:
    case kTranScript:
        if (mode == '$')
            obj->SetProgram(program, functionIndex, extra);
        break;
    case kCurve:
    case kFunction:
        if (mode == '$') {
            obj->SetProgram(program, functionIndex, extra);
            // Only a program without global variables has its curve recomputed at once.
            if (program->m_tables.m_variables.IsEmpty())
                RecomputeProgramCurve(obj);
        }
        break;
    default:
        if (mode == '%') {
            obj->AttachProgAux(program, functionIndex, extra);
            // The attachment may leave the object without its auxiliary record, so the record is
            // checked before it is filled.
            if (obj->m_progAux != nullptr) {
                obj->m_progAux->m_text = name;
                obj->m_progAux->SetFunction(functionIndex);
            }
        }
        break;
    }
}

// Making the global program here moves the cost of its parser and executor to start-up; if that
// fails, later calls of GetGlobalProgram try again.
void InitProgramFolders()
{
    const CVec<CString> folders = GetStartFolders();
    for (int i = 0; i < folders.GetCount(); ++i)
        EnsureFolderExists(folders[i]);
    GetGlobalProgram();
}
