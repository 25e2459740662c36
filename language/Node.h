#pragma once
// The syntax trees of the construction language. A node owns its two
// children; its code is a token code (TokenCode), its index the variable,
// parameter, local, function, literal or built-in it stands for, and its value
// type the static type the parser gave it. Literal, kind-name and constant
// leaves also carry their value, so that running a tree needs no table look-up
// for them.
//
// Every walk over a tree (deletion, copy, the queries) runs in a loop of its
// own, so a long statement sequence or argument list cannot exhaust the stack.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "language/TokenCodes.h"
#include "platform/CString.h"

class CListBox;

class CNode {
public:
    CNode(CNode* left, CNode* right, int type, int index);
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;
    // Deletes both subtrees.
    virtual ~CNode();

    // A deep copy, both subtrees included.
    CNode* Clone() const;
    // The display name of the node's code; a function definition's name.
    virtual CString GetTypeName() const;

    // Pre-order queries: the node, then its left subtree, then its right one.
    bool ContainsType(int type) const;
    // The first node with this code and index; null when none.
    CNode* FindNode(int type, int index);
    // The node of this code met when n, counted down at each node of the
    // code, is 0; null when there are fewer. n keeps what is left of it.
    CNode* FindNthOfType(int type, int& n);
    // Adds to count the nodes of this node's code met, from root, before this
    // node; true when this node lies in root's tree.
    bool OrdinalOfType(const CNode* root, int& count) const;

    // Lists: the comma nodes down the right spine (k elements give k - 1),
    // and the value type of every element, appended in order.
    int CountCommas() const;
    void CollectValueTypes(CVec<int>& out) const;

    // Signatures of function definitions: the result type, then the type of
    // each parameter (kTypeNoParameters for a function without any).
    void GetSignature(CVec<int>& out) const;
    bool HasSignature(const CVec<int>& types) const;
    // Every entry of the signature is double; nArgs := the parameter count.
    bool IsDoubleFunction(int& nArgs) const;
    // The signature is exactly void without parameters; out := the signature.
    bool IsVoidNoParams(CVec<int>& out) const;

    // The "PLOTDATA" rows of a program curve: one row per int or double
    // element of the plot node's argument list (this node's own list when it
    // is no plot node), with values[e] as the value of element e. Returns the
    // number of elements + 1.
    int ListPlotData(CListBox* box, const CVec<CVnt>& values) const;

    CNode* m_left = nullptr;
    CNode* m_right = nullptr;
    int m_type;
    int m_index;
    int m_valueType = -1;
    // Literals, kind names and symbolic constants: the value itself.
    CVnt m_value;

protected:
    // A copy of this node alone, without children.
    virtual CNode* CloneNode() const;
};

// The node of a function definition: parameter list on the left, body on the
// right, the result type as value type, its own index in the node list as index.
class CFunNode : public CNode {
public:
    CFunNode(int resultType, const CString& name);

    CString GetTypeName() const override;

    int m_paramCount = 0;
    CString m_name;

protected:
    CNode* CloneNode() const override;
};

// A new node (value type -1); an allocation failure shows the out-of-memory
// message and gives null, the children then still belonging to the caller.
CNode* NewNode(CNode* left, CNode* right, int type, int index);
CFunNode* NewFunNode(int resultType, const CString& name);

// Calls statement for each statement of a sequence: the left sides of its
// chain of ';' nodes, then the last right side (which may be null).
template <class Statement>
void ForEachStatement(const CNode* sequence, Statement&& statement)
{
    const CNode* n = sequence;
    for (; n != nullptr && n->m_type == tokSemicolon; n = n->m_right)
        statement(n->m_left);
    statement(n);
}
