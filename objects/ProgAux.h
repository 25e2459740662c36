#pragma once
// The program binding record of an object: which program made it, which
// function of that program and the positions of the objects the function
// was given. Owned by the object, cloned with it and stored inside its record.
#include "core/KindIds.h"
#include "core/Vec.h"
#include "platform/CString.h"
#include "platform/ObList.h"

class CArchive;
class CFunNode;
class CProgram;

// The kind of the binding record of a triangle centre made by the centres
// dialog: the record's text is the centre's name, which its description
// shows, and the tool that builds it fills the centre. The files keep it as
// the triangle kind's name.
inline constexpr int kTriangleCentreAuxKind = kTriangle;

class CAuxClass {
public:
    CAuxClass() = default;
    CAuxClass(const CAuxClass&) = default;
    CAuxClass& operator=(const CAuxClass&) = default;
    virtual ~CAuxClass() = default;

    virtual CAuxClass* Clone() const;
    // The kind as its registry name, then the text.
    virtual void Load(CArchive& ar);
    virtual void Save(CArchive& ar) const;

    int m_kind = 0;
    CString m_text;
};

class CProgAux : public CAuxClass {
public:
    // Used before Load: no program.
    CProgAux() = default;
    // The function node is asked of the program (message 840 and none for
    // an index the program does not have).
    CProgAux(CProgram* program, int functionIndex);
    CProgAux(const CProgAux& src);
    CProgAux& operator=(const CProgAux&) = delete;
    // The record stops using its program.
    ~CProgAux() override;

    CAuxClass* Clone() const override;
    void Load(CArchive& ar) override;
    void Save(CArchive& ar) const override;

    // Everything but the kind and the text.
    void CopyFrom(const CProgAux& src);
    // Uses program in place of the one used so far.
    void SetProgram(CProgram* program);
    // The function node of index i and its name.
    void SetFunction(int i);
    // The function node of the program's latest compile. Once the program
    // has been compiled again, the function of the record's function name
    // is taken (of its index when the record has no name), and the index
    // follows it; none while the program does not compile or lacks it, the
    // name and index kept, so that a later compile that has it again finds it.
    CFunNode* CurrentFunctionNode();
    // When all has more objects than distinct: for each object of all, its
    // position in distinct.
    void SetIndexesFromLists(CObList& distinct, CObList& all);

    // Not owned: the record counts as one of the program's users (set it
    // through SetProgram).
    CProgram* m_program = nullptr;
    CFunNode* m_functionNode = nullptr; // not owned
    int m_functionIndex = -1;
    bool m_flag = false;
    CString m_programName;
    CString m_functionName;
    CVec<int> m_objectIndexes;

private:
    struct Function {
        CFunNode* node = nullptr;
        int index = -1;
        CString name;
    };
    // The function as of the program's latest compile.
    Function Resolve() const;
    // The node taken now: the program's compile it belongs to.
    void TakeNode(CFunNode* node);

    unsigned m_compileSeen = 0;
};

void DeleteAux(CAuxClass* p);

// What the binding record asks of the program language, which sits above
// the object model; start-up binds the language's. Unbound, no program is
// found or made, a program has no texts and no function, and none compiles.
class CNode;

struct ProgramTexts {
    CString name;
    CString text;
    CString joinedText;
};
struct ProgramServices {
    // The first registered program with these texts, or a new registered one.
    CProgram* (*findOrCreate)(const CString& name, const CString& text, const CString& joinedText) = nullptr;
    ProgramTexts (*textsOf)(const CProgram* program) = nullptr;
    // Compiled already, or compiles now.
    bool (*compile)(CProgram* program) = nullptr;
    // The definition node of function i (message 840 and null outside the
    // functions); *name := its name when there is one.
    CFunNode* (*functionNode)(CProgram* program, int i, CString* name) = nullptr;
    // The name of a function's definition node; false for any other node.
    bool (*functionName)(const CNode* node, CString* name) = nullptr;
    // The first function with exactly this name: true and index := its position.
    bool (*findFunction)(const CProgram* program, const CString& name, int& index) = nullptr;
    // A record starts or stops using a program.
    void (*retain)(CProgram* program) = nullptr;
    void (*release)(CProgram* program) = nullptr;
    // Calls a function of the compiled program that takes no arguments; a
    // run-time error is reported.
    void (*execute)(CProgram* program, const CFunNode* node) = nullptr;
    // Grows with every compile of the program (its trees are then new).
    unsigned (*compileCount)(const CProgram* program) = nullptr;
    // The functions of the compiled program; 0 when it does not compile.
    int (*functionCount)(const CProgram* program) = nullptr;
};
void SetProgramServices(const ProgramServices& services);
const ProgramServices& GetProgramServices();
