/*
 * Builds, copies, searches and destroys the syntax trees. Deletion rotates a tree into a
 * right-hand chain, copying works from a list of pending node pairs, and the searches share one
 * pre-order walk that differs only in the test it is given. Lists are chains of comma nodes down
 * the right side, and the signature queries read a function's parameter types from such a chain on
 * its left. The copying and searching code depends on each node having one parent, while deletion
 * depends on nothing else still pointing into the tree.
 */
#include "language/Node.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/ListRows.h"
#include "language/TokenCodes.h"
#include "language/TypeRules.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// Deletes a tree without recursion: the root's left child is rotated up until
// the root has none; then the root goes and its right subtree takes its place.
void DeleteTree(CNode* root)
{
    while (root != nullptr) {
        if (root->m_left != nullptr) {
            CNode* left = root->m_left;
            // Example: for a root R with left child L, L's right subtree becomes R's left one and
            // R becomes L's right child. No node is lost, and each rotation brings one more node
            // onto the right-hand chain, so the loop ends.
            root->m_left = left->m_right;
            left->m_right = root;
            root = left;
        } else {
            CNode* next = root->m_right;
            // The left child is already null here. Cutting the right one too leaves the destructor
            // nothing to descend into.
            root->m_right = nullptr;
            delete root;
            root = next;
        }
    }
}

// Calls visit(node) in pre-order until it answers true; that node, or null.
template <class Node, class Visit>
Node* FindPreOrder(Node* root, Visit visit)
{
    std::vector<Node*> pending;
    for (Node* node = root; node != nullptr;) {
        if (visit(node))
            return node;
        // The right subtree is set aside before going left. As the last one stored is taken first,
        // the nearest unfinished right subtree comes next, which gives pre-order.
        if (node->m_right != nullptr)
            pending.push_back(node->m_right);
        if (node->m_left != nullptr) {
            node = node->m_left;
        } else if (!pending.empty()) {
            node = pending.back();
            pending.pop_back();
        } else {
            node = nullptr;
        }
    }
    return nullptr;
}

} // namespace

CNode::CNode(CNode* left, CNode* right, int type, int index)
    : m_left(left), m_right(right), m_type(type), m_index(index)
{
}

// Detaches the children and passes them to DeleteTree, which deletes nodes only after clearing
// their links. The destructor calls it causes therefore find two null children, and the depth
// stays constant.
CNode::~CNode()
{
    CNode* left = std::exchange(m_left, nullptr);
    CNode* right = std::exchange(m_right, nullptr);
    DeleteTree(left);
    DeleteTree(right);
}

CNode* CNode::CloneNode() const
{
    auto* copy = new CNode(nullptr, nullptr, m_type, m_index);
    // The constructor takes no value type, so it is set by hand along with the value. A derived
    // class with more fields must override this method, or Clone loses them.
    copy->m_valueType = m_valueType;
    copy->m_value = m_value;
    return copy;
}

CNode* CNode::Clone() const
{
    std::unique_ptr<CNode> root(CloneNode());
    // Each pair is a source node and its copy whose children are still to be made. Every new child
    // is hung on its parent at once, so root owns the partial tree if an allocation throws.
    std::vector<std::pair<const CNode*, CNode*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from->m_left != nullptr) {
            to->m_left = from->m_left->CloneNode();
            pending.emplace_back(from->m_left, to->m_left);
        }
        if (from->m_right != nullptr) {
            to->m_right = from->m_right->CloneNode();
            pending.emplace_back(from->m_right, to->m_right);
        }
    }
    return root.release();
}

CString CNode::GetTypeName() const
{
    // The names of the list-building to matrix-initialisation nodes stand one
    // entry further on in the string table.
    if (m_type >= tokBuildList && m_type <= tokSetMatrixInit)
        return LoadResString(static_cast<UINT>(kFirstTokenName + 1 + m_type));
    return TokenName(m_type);
}

bool CNode::ContainsType(int type) const
{
    return FindPreOrder(this, [type](const CNode* n) { return n->m_type == type; }) != nullptr;
}

CNode* CNode::FindNode(int type, int index)
{
    return FindPreOrder(this, [type, index](const CNode* n) { return n->m_type == type && n->m_index == index; });
}

// With n = 2 and three matching nodes, the first two bring n to 0 and the third is returned. With
// only two the answer is null and n is 0, so a further call on another tree takes its first match.
CNode* CNode::FindNthOfType(int type, int& n)
{
    return FindPreOrder(this, [type, &n](const CNode* node) {
        if (node->m_type != type)
            return false;
        if (n == 0)
            return true;
        --n;
        return false;
    });
}

// The counterpart of FindNthOfType: starting from count 0, the result is the n that finds this
// node again from the same root. When the node is not in the tree, count has still grown by every
// match.
bool CNode::OrdinalOfType(const CNode* root, int& count) const
{
    const int type = m_type;
    return FindPreOrder(root, [this, type, &count](const CNode* node) {
               if (node == this)
                   return true;
               if (node->m_type == type)
                   ++count;
               return false;
           }) != nullptr;
}

// The list a, b, c is stored as comma(a, comma(b, c)) and gives 2. A node that is no comma gives
// 0, being a list of one element.
int CNode::CountCommas() const
{
    int commas = 0;
    for (const CNode* n = this; n != nullptr && n->m_type == tokComma; n = n->m_right)
        ++commas;
    return commas;
}

void CNode::CollectValueTypes(CVec<int>& out) const
{
    const CNode* n = this;
    // A comma without a left child still adds -1, so later elements keep their positions.
    for (; n != nullptr && n->m_type == tokComma; n = n->m_right)
        out.Add(n->m_left != nullptr ? n->m_left->m_valueType : -1);
    if (n != nullptr)
        out.Add(n->m_valueType);
}

void CNode::GetSignature(CVec<int>& out) const
{
    // The list is emptied first because CollectValueTypes only appends. An int function of two
    // doubles gives int, double, double.
    out.RemoveAll();
    out.Add(m_valueType);
    if (m_left != nullptr)
        m_left->CollectValueTypes(out);
}

bool CNode::HasSignature(const CVec<int>& types) const
{
    CVec<int> signature;
    GetSignature(signature);
    return SameTypeLists(signature, types);
}

bool CNode::IsDoubleFunction(int& nArgs) const
{
    CVec<int> signature;
    GetSignature(signature);
    // The count is set even when the answer is false. It leaves out the result type, so three
    // entries give 2.
    nArgs = signature.GetCount() - 1;
    for (int i = 0; i < signature.GetCount(); ++i)
        if (signature[i] != vntDouble)
            return false;
    return true;
}

bool CNode::IsVoidNoParams(CVec<int>& out) const
{
    GetSignature(out);
    return out.GetCount() == 2 && out[0] == kTypeVoid && out[1] == kTypeNoParameters;
}

int CNode::ListPlotData(CListBox* box, const CVec<CVnt>& values) const
{
    const CNode* list = m_type == tokPlot ? m_right : this;
    int elements = 0;
    for (const CNode* rest = list; rest != nullptr; ++elements) {
        const bool comma = rest->m_type == tokComma;
        const CNode* element = comma ? rest->m_left : rest;
        // The walk moves on before the test below, so skipped elements are still counted and a
        // null box merely counts.
        rest = comma ? rest->m_right : nullptr;
        if (box == nullptr || element == nullptr || elements >= values.GetCount())
            continue;
        const int t = element->m_type;
        const char sep = t == tokReal || t == tokInteger || t == tokNegate ? '=' : ':';
        const CVnt& v = values[elements];
        int row = -1;
        if (v.GetType() == vntInt) {
            row = box->AddString(ListRowIntText("InterPnts ", sep, v.GetInt()));
        } else if (v.GetType() == vntDouble) {
            CString label;
            // Elements 1 and 2 are labelled "interv-0 a" and "interv-0 b", elements 3 and 4
            // "interv-1 a" and "interv-1 b".
            label.Format("interv-%d", (elements - 1) / 2);
            label += elements % 2 == 1 ? " a" : " b";
            row = box->AddString(ListRowDoubleText(label, sep, v.GetDouble()));
        }
        // The row carries its element number, since elements of other types get no row and row and
        // element numbers can differ.
        if (row >= 0)
            box->SetItemData(row, static_cast<DWORD_PTR>(elements));
    }
    return elements + 1;
}

CFunNode::CFunNode(int resultType, const CString& name)
    : CNode(nullptr, nullptr, tokFunctionDef, 0), m_name(name)
{
    m_valueType = resultType;
}

CString CFunNode::GetTypeName() const { return m_name; }

CNode* CFunNode::CloneNode() const
{
    auto* copy = new CFunNode(m_valueType, m_name);
    // The constructor sets the index to 0, so the original's index is restored here.
    copy->m_index = m_index;
    copy->m_value = m_value;
    copy->m_paramCount = m_paramCount;
    return copy;
}

CNode* NewNode(CNode* left, CNode* right, int type, int index)
{
    auto* node = new (std::nothrow) CNode(left, right, type, index);
    if (node == nullptr)
        ErrorOutOfMemory(kNewNodeText);
    return node;
}

CFunNode* NewFunNode(int resultType, const CString& name)
{
    CFunNode* node = nullptr;
    // Unlike a nothrow allocation, the catch also covers a bad_alloc thrown while the node is
    // being constructed.
    try {
        node = new CFunNode(resultType, name);
    } catch (const std::bad_alloc&) {
        node = nullptr;
    }
    if (node == nullptr)
        ErrorOutOfMemory(kNewNodeText);
    return node;
}
