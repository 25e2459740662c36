#pragma once
// Programs of the construction language, as far as the object model needs
// them: the program's name and texts, its compiled flag, its functions, and
// the registry of programs. Parsing, compiling and running come with the
// language.
//
// KVL_STANDIN: the program registry and executor replace this; until then
// Compile and the evaluation entries answer false and set LastErrorText to
// kNotAvailableText, so that they are never taken for a real error.
#include "core/NamedVar.h"
#include "core/StandIn.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "language/Node.h"
#include "platform/CString.h"
#include "platform/ObList.h"
#include "platform/Object.h"

class CProgram : public CObject {
public:
    CProgram() = default;
    CProgram(const CString& text, const CString& name) : m_name(name), m_text(text) {}
    ~CProgram() override;
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // Whether the program compiles; the result is kept in m_compiled.
    bool Compile();
    // The first function (in definition order) with exactly this name.
    bool FindFunctionByName(const CString& name, int& index) const;
    // The definition node of function i; outside the functions message 840
    // and null.
    CFunNode* GetFunctionNode(int i) const;
    int GetFunctionCount() const { return m_functions.GetCount(); }

    BOOL m_compiled = FALSE;
    CString m_name;
    CString m_text;
    CString m_joinedText;
    // The definition nodes of the functions, in definition order; owned.
    CPtrVec<CFunNode> m_functions;
};

// Every registered program, in registration order; programs live until the
// process ends.
extern CTypedPtrList<CObList, CProgram*> ProgramRegistry;

// The first registered program with this name, text and joined text; a
// program of that name with another text ends the search. Otherwise a new
// program is made, given the joined text, registered and returned.
CProgram* FindOrCreateProgram(const CString& name, const CString& text, const CString& joinedText);

// The language's evaluation entries.
bool EvaluateExpression(const CString& text, CVec<CVnt>& out);
bool RunTextWithGlobalProgram(const CString& text, CNamedVarVec<CVnt>& out);
