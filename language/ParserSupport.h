#pragma once
// What the parts of the parser share: the compile-error messages, node
// making, the chains of lists and sequences, and the nesting guard.
#include <memory>
#include <new>
#include <utility>

#include "core/Vnt.h"
#include "language/Node.h"
#include "language/Parser.h"
#include "platform/NonCopyable.h"

namespace parsing {

inline constexpr int kUnexpectedLeftParen = 816;
inline constexpr int kMissingOperator = 817;      // "έλλειψη διαδικού τελεστή"
inline constexpr int kBadSymbol = 818;            // "λανθασμένο σύμβολο"
inline constexpr int kExpectedRightParen = 819;   // "Αναμενόταν δεξιά παρένθεση !"
inline constexpr int kExpectedFactor = 820;       // "Αναμενόταν πρώτος"
inline constexpr int kExpectedStatement = 833;    // "Αναμενόταν εντολή ."
// 840, a function's wrong result type: kBadFunctionText (platform/StringIds.h).
inline constexpr int kExpectedParenOrEquals = 843;
inline constexpr int kBadParameterList = 858;
inline constexpr int kBadFunctionBody = 859;
inline constexpr int kObjectTypeGlobal = 874;
inline constexpr int kExpectedSemicolon = 875;
inline constexpr int kUnterminatedComment = 876;
inline constexpr int kTextAfterExpression = 889;
inline constexpr int kExpectedRightBrace = 1006;
inline constexpr int kDeclarationAfterStatement = 1008;
inline constexpr int kNoExecutableStatement = 1009;
inline constexpr int kNoReturn = 1011;
inline constexpr int kBadPlotCount = 1012;
inline constexpr int kBadPlotFunction = 1013;
inline constexpr int kNonVoidCall = 1022;
inline constexpr int kExpectedNumber = 1023;
inline constexpr int kSignatureMismatch = 1024;
inline constexpr int kAssignmentMismatch = 1026;
inline constexpr int kBadPlotArguments = 1027;
inline constexpr int kExpectedIntegers = 1032;

// The list hint of lists that have none.
inline constexpr int kNoHint = -1;

inline bool IsIntOrDouble(int type) { return type == vntInt || type == vntDouble; }

using NodePtr = std::unique_ptr<CNode>;

inline NodePtr MakeNode(NodePtr left, NodePtr right, int type, int index, int valueType = -1)
{
    CNode* node = NewNode(nullptr, nullptr, type, index);
    if (node == nullptr)
        throw std::bad_alloc(); // the out-of-memory message has been shown
    node->m_left = left.release();
    node->m_right = right.release();
    node->m_valueType = valueType;
    return NodePtr(node);
}

// Elements joined down the right spine by nodes of one code, as lists and
// statement sequences are.
class NodeChain : private CNonCopyable {
public:
    NodeChain() = default;
    ~NodeChain() { delete m_head; }

    // Appends element; with more, under a joining node (code, index) whose
    // right side takes what comes next. Returns more.
    bool Add(NodePtr element, bool more, int code, int index)
    {
        CNode* raw = more ? MakeNode(std::move(element), nullptr, code, index).release() : element.release();
        *m_end = raw;
        m_end = &raw->m_right;
        return more;
    }
    std::unique_ptr<CNode> Release()
    {
        m_end = &m_head;
        return std::unique_ptr<CNode>(std::exchange(m_head, nullptr));
    }

private:
    CNode* m_head = nullptr;
    CNode** m_end = &m_head;
};

} // namespace parsing

// Counts one level of nesting while it lives (an expression, a factor, a
// statement: the routines that recurse for parentheses, arguments and
// blocks); past the limit the compile fails with a clear message instead of
// running out of stack.
class CParser::NestingGuard : private CNonCopyable {
public:
    explicit NestingGuard(CParser& parser) : m_parser(parser)
    {
        if (m_parser.m_nesting >= kMaxNesting)
            m_parser.Fail(kNestingTooDeep);
        ++m_parser.m_nesting;
    }
    ~NestingGuard() { --m_parser.m_nesting; }

private:
    CParser& m_parser;
};

// While it lives, the parser reads a statement that began at paren depth,
// so that the lexer can tell a missing ';' from a missing operator (or, with
// CParser::kNoStatement, a part of a statement that no new statement may
// follow, such as the condition of an if).
class CParser::StatementScope : private CNonCopyable {
public:
    StatementScope(CParser& parser, int depth) : m_parser(parser), m_saved(parser.m_statementDepth)
    {
        m_parser.m_statementDepth = depth;
    }
    ~StatementScope() { m_parser.m_statementDepth = m_saved; }

private:
    CParser& m_parser;
    int m_saved;
};
