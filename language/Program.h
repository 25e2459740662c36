#pragma once
// Programs of the construction language: a named program with its source,
// the text joined from its includes, the tables compiling fills, and the
// parser and executor that work on them; the registry of programs, the
// global program that evaluates single expressions, and the binding of
// drawing objects to programs.
//
// A registered program lives while something uses it: every object binding,
// tool and open program document that holds it counts as a user
// (RetainProgram, ReleaseProgram). When its last user lets go it leaves the
// registry and is deleted (once it is no longer running). A program that has
// never had a user is removed by the next FindOrCreateProgram, so whoever
// finds or makes a program retains it before asking for another.
#include <memory>
#include <vector>

#include "core/NamedVar.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "language/Executor.h"
#include "language/Node.h"
#include "language/Parser.h"
#include "language/Preprocessor.h"
#include "language/ProgramTables.h"
#include "platform/CString.h"
#include "platform/ObList.h"
#include "platform/Object.h"

class CListBox;
class CMyObj;

class CProgram : public CObject {
    DECLARE_SERIAL(CProgram)

public:
    CProgram();
    CProgram(const CString& text, const CString& name);
    ~CProgram() override;
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // Makes the parser and the executor when there are none; false (with a
    // message) when they cannot be made.
    bool CreateParserExecutor();
    // Joins the includes (when the joined text is empty), compiles the joined
    // text and runs its top-level statements; the result is kept in
    // m_compiled. A running program is not compiled again (false).
    bool Compile(RunLimit limit = RunLimit::StepBudget);
    // Runs one node (a function definition: its body, without arguments); a
    // run-time error is reported. The run is one undo step of the active
    // drawing.
    void Execute(const CNode* node);
    // For each expression of the comma list that reads global variable
    // `variable`: out[i] := its value (out grows as needed).
    void EvaluateList(const CNode* list, int variable, CVec<CVnt>& out);

    // Functions, by their index in definition order.
    bool FindFunctionByName(const CString& name, int& index) const;
    // Message 840 and null outside the functions.
    CFunNode* GetFunctionNode(int i) const;
    int GetFunctionCount() const { return m_tables.m_functions.GetCount(); }
    // types: the result type, then the parameter types.
    bool HasFunctionWithSignature(const CVec<int>& types) const;
    // Adds the signature text of every function with exactly that signature,
    // its node index as item data; the count added. None: one line, prefix
    // followed by the program name, and 0.
    int ListFunctionsWithSignature(CListBox* box, const CVec<int>& types, const CString& prefix) const;
    // The void functions without parameters, the function index as item data.
    void ListScriptFunctions(CListBox* box) const;
    // m_globalDecls and m_signatures from the offsets compiling recorded.
    void BuildFunctionList();
    // The "GLOBALS" rows of the global variables; the number of rows added.
    int ListGlobals(CListBox* box) const;

    // Files of the joined text.
    // 1 for the last entry, 0 for another, -1 outside the table.
    int GetFileEntry(int i, FileAndOff& out) const;
    void ListIncludedFiles(CListBox* box) const;
    // The offset inside its file of a joined-text offset (file := the file's
    // name); -1 beyond the joined text.
    int MapErrorOffset(int& offset, CString& file) const;
    // The next name-like token equal to name after offset in the joined text:
    // its start inside its file; offset := its end in the joined text,
    // fileIndex := its file's entry. -1 (and offset -1) when there is none.
    int FindNameInFiles(const CString& name, int& offset, int& fileIndex);

    // Opens the joined text (or the text) as a new program document titled
    // after the program with "_script" appended.
    void OpenProgramSource();

    // Name, text and joined text as archive strings; the joined text is read
    // only from drawing files of version 4 on. Loading clears m_compiled.
    void Serialize(CArchive& ar) override;

    CParser* GetParser() const { return m_parser.get(); }
    CExecutor* GetExecutor() const { return m_executor.get(); }
    // Compiling, or its executor is running.
    bool IsBusy() const { return m_busy > 0 || (m_executor && m_executor->IsRunning()); }
    int GetUserCount() const { return m_users; }
    // Grows with every compile: whoever keeps a definition node of this
    // program takes its function again once the count has changed, since the
    // compile has retired the trees that node belongs to.
    unsigned GetCompileCount() const { return m_compileCount; }

    BOOL m_compiled = FALSE;
    CString m_name;
    CString m_text;
    CString m_joinedText;
    CVec<FileAndOff> m_fileTable;
    CProgramTables m_tables;
    CVec<CString> m_globalDecls;
    CVec<CString> m_signatures;

private:
    // Compile without its guards: false after a failure it has reported.
    bool CompileAndRun(RunLimit limit);
    // Moves the trees of the last compile out of the tables into
    // m_retiredTrees, before a new compile empties the tables.
    void RetireTrees();

    friend void RetainProgram(CProgram* program);
    friend void ReleaseProgram(CProgram* program);
    friend void RemoveUnusedPrograms();

    // The trees of earlier compiles. Formulas and program bindings keep
    // definition nodes of the compile they were bound after; those stay
    // allocated while the program lives, so that such a node is never freed
    // memory, nor the address of a definition of a later compile (which the
    // executor would then take for it).
    std::vector<std::unique_ptr<CNode>> m_retiredTrees;
    std::unique_ptr<CParser> m_parser;
    std::unique_ptr<CExecutor> m_executor;
    int m_users = 0;
    int m_busy = 0;
    unsigned m_compileCount = 0;
};

// Every registered program, in registration order.
extern CTypedPtrList<CObList, CProgram*> ProgramRegistry;
// The unregistered program of single expressions, made at start-up.
extern CProgram* GlobalProgram;

// The global program, made (with its parser and executor) when missing.
CProgram* GetGlobalProgram();
// A new unregistered program; the caller registers it.
CProgram* NewProgram(const CString& text, const CString& name);
// The first registered program of that name whose text and joined text are
// these; a program of that name with another text ends the search. Otherwise
// a new program is made, given the joined text and registered.
CProgram* FindOrCreateProgram(const CString& name, const CString& text, const CString& joinedText);
// The registry entry at index, null outside the registry.
CProgram* GetProgramAt(int index);
// Empties box and lists every registered program's name, the program as item
// data; the count.
int FillProgramList(CListBox* box);

void RetainProgram(CProgram* program);
void ReleaseProgram(CProgram* program);
// Removes and deletes the registered programs that nothing uses and that are
// not running.
void RemoveUnusedPrograms();

// Evaluates a comma-separated expression list with the global program: out
// := one value per expression. False after a compile or run-time error
// (reported).
bool EvaluateExpression(const CString& text, CVec<CVnt>& out);
// Compiles text as a whole program with the global program and runs its
// top-level statements; out := the program's variables.
bool RunTextWithGlobalProgram(const CString& text, CNamedVarVec<CVnt>& out);

// Binds obj to the compiled program of that name and text (compiled now when
// there is none): mode '$' sets the program of formulas, scripted
// transformations, curves and function graphs; mode '%' attaches a program
// record to any other object.
void BindObjectToProgram(CMyObj* obj, const CString& name, const CString& text, int functionIndex, int extra,
                         char mode);

// Fixes what programs need at start-up: the user folders that must exist and
// the global program.
void InitProgramFolders();
