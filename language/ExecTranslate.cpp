/*
 * Turns a syntax tree into instructions for a stack executor, appended one by one to a CExecCode.
 * TranslateTree starts either a whole function body or a lone expression, and both go through Gen,
 * which returns how many values the generated code leaves; callers compare that count with what
 * they need and throw when it differs. While emitting, short runs of instructions are folded into
 * combined ones, with one set of combinations for function bodies and another for expressions.
 * Folding relies on m_label, the latest jump target, so that a target is not swallowed. Depth
 * keeps the stack height by hand beside the emitted code, and its peak sizes the function's frame.
 */
#include "language/ExecTranslate.h"

#include <vector>

#include "language/BuiltinTable.h"
#include "language/ExecRegisterTypes.h"
#include "language/ExecuteError.h"
#include "language/LanguageTables.h"
#include "language/Node.h"
#include "language/ProgramTables.h"
#include "language/TokenCodes.h"

namespace {

// Trees are nested at most this deep (the parser stops far earlier; chains
// of operators are taken in a loop).
constexpr int kMaxTreeDepth = 20000;

// Nodes with these codes become a single Statement instruction that refers to the node. Gen does
// not descend into them, so operands below them get none of the index and count checks made here.
bool IsStatementCode(int code)
{
    switch (code) {
    case tokPlot:
    case tokRelMasters:
    case tokDependenceParameters:
    case tokSetPointList:
    case tokSetMatrix:
    case tokObjectParameters:
    case tokCreateTrans:
    case tokStageSelects:
    case tokStageDefines:
    case tokCreateTool:
    case tokBuildList:
    case tokSetDataEx:
    case tokSetListElm:
    case tokCopyAllData:
    case tokAddListElements:
    case tokSetMatrixInit:
        return true;
    default:
        return false;
    }
}

// The statements that leave a value: a tool, a list, a matrix.
bool StatementLeavesValue(int code) { return code == tokCreateTool || code == tokBuildList || code == tokSetMatrixInit; }

// Halt doubles as "not a binary operator": Operators stops walking down a chain when it gets Halt
// back.
ExecOp BinaryOp(int code)
{
    const ExecOp arithmetic = registercode::ArithmeticOf(code);
    return arithmetic != ExecOp::Halt ? arithmetic : registercode::TestOf(code);
}

// Uses its own stack instead of recursion, so a deep tree cannot exhaust the call stack. Null
// children are pushed too and skipped when popped.
template <class Visit>
void PreOrder(const CNode* root, Visit visit)
{
    std::vector<const CNode*> pending{root};
    while (!pending.empty()) {
        const CNode* n = pending.back();
        pending.pop_back();
        if (n == nullptr)
            continue;
        visit(n);
        // Right goes on first so that left is popped first, which gives node, left, right order.
        pending.push_back(n->m_right);
        pending.push_back(n->m_left);
    }
}

class Translator {
public:
    Translator(CExecutor* executor, const CProgramTables& tables, CExecCode& code,
               std::unordered_set<const CNode*>* stable)
        : m_executor(executor), m_tables(tables), m_code(code), m_stable(stable)
    {
    }

    // The definition is read at once, so it must not be null. Parameter count and local types have
    // to be filled in before the body is generated, because GenNode checks argument and local
    // indexes against them.
    void Function(const CNode* definition)
    {
        m_code.isFunction = true;
        m_code.resultType = definition->m_valueType;
        m_code.paramCount = DefinitionArgumentCount(definition);
        // A local node with index -1 is a declaration, and each one adds a slot in pre-order. The
        // number of slots found here is the upper bound for local indexes in the body.
        PreOrder(definition->m_right, [this](const CNode* n) {
            if (n->m_type == tokLocal && n->m_index == -1)
                m_code.localTypes.push_back(n->m_valueType);
        });
        m_inFunction = true;
        Statements(definition->m_right);
        // Besides ending a body that runs off its end, this gives a jump bound after the last
        // statement an instruction to land on.
        Emit(ExecOp::EndOfBody);
    }

    // Without a frame localTypes stays empty, so a read of a local is refused. m_inFunction stays
    // false, which refuses return nodes and selects the other set of combined instructions. The
    // number of values left is not checked here.
    void Expression(const CNode* node, const CExecCode* frame)
    {
        if (frame != nullptr) {
            m_code.paramCount = frame->paramCount;
            m_code.localTypes = frame->localTypes;
            m_code.resultType = frame->resultType;
        }
        Gen(node);
        Emit(ExecOp::Halt);
    }

private:
    // Abandons the translation: the exception leaves TranslateTree, whose unique_ptr frees the
    // half-built code, so counters such as m_nesting need no restoring.
    [[noreturn]] void Unrunnable() const
    {
        throw CExecuteError(m_executor, execerr::kBadParameterOrder, execerr::kUnknownError);
    }

    // Returns the index of the new entry. Equal values are not merged, so each call adds one.
    int Constant(const CVnt& value)
    {
        m_code.constants.push_back(value);
        return static_cast<int>(m_code.constants.size()) - 1;
    }

    // Stores the pointer, not a copy of the tree, so the tree has to outlive the code that refers
    // to it.
    int Node(const CNode* node)
    {
        m_code.nodes.push_back(node);
        return static_cast<int>(m_code.nodes.size()) - 1;
    }

    int Here() const { return static_cast<int>(m_code.ops.size()); }
    // Each conditional jump form keeps its target in a and its operands elsewhere, so one patch
    // suits them all. Marking the label also stops the next instruction from being fused backwards
    // across the target.
    void Bind(int jump) { m_code.ops[static_cast<size_t>(jump)].a = Here(), m_label = Here(); }
    // Marks the coming instruction as a jump target before anything is emitted there, as a loop
    // top needs.
    int Label() { return m_label = Here(); }
    // The last instruction may be fused with the next one: no jump lands
    // between them.
    bool CanFuse(ExecOp last) const
    {
        // Example: with five instructions and a jump bound to 5, folding the next instruction into
        // number 4 would make that jump skip it, so the answer is false.
        return !m_code.ops.empty() && m_label != Here() && m_code.ops.back().op == last;
    }

    // Has to accompany each emit that changes the stack height, since Emit does not count. Fusing
    // does not lower the recorded peak: a + b counts two pushes even when they end as one
    // ArithPush, so maxDepth may be higher than the fused code needs.
    void Depth(int delta)
    {
        m_depth += delta;
        if (m_depth > m_code.maxDepth)
            m_code.maxDepth = m_depth;
    }

    // The returned index is what a caller keeps to Bind a jump later.
    int Emit(ExecOp op, int a = 0, int b = 0, int c = 0)
    {
        m_code.ops.push_back(MakeInstr(op, a, b, c));
        return Here() - 1;
    }

    // In function code the push stays plain, because TrailingPushes recognises only plain pushes.
    // Elsewhere it joins a preceding local or argument push: local 2 followed by constant 5
    // becomes PushLocalConst with a = 2, b = 5.
    void EmitPushConst(const CVnt& value)
    {
        const int k = Constant(value);
        Depth(1);
        if (m_inFunction) {
            Emit(ExecOp::PushConst, k);
        } else if (CanFuse(ExecOp::PushLocal)) {
            m_code.ops.back() = MakeInstr(ExecOp::PushLocalConst, m_code.ops.back().a, k, 0);
        } else if (CanFuse(ExecOp::PushArg)) {
            m_code.ops.back() = MakeInstr(ExecOp::PushArgConst, m_code.ops.back().a, k, 0);
        } else {
            Emit(ExecOp::PushConst, k);
        }
    }

    // Power is left out, so it is emitted as an instruction of its own and not combined with its
    // operands.
    static bool IsArithmetic(ExecOp op)
    {
        return op == ExecOp::Add || op == ExecOp::Subtract || op == ExecOp::Multiply || op == ExecOp::Divide ||
               op == ExecOp::Remainder;
    }

    // No jump lands on the instructions after the one at from: they may be
    // taken together with it.
    bool Unlabelled(size_t from) const { return m_label <= static_cast<int>(from); }

    // The operand that the plain push at i stands for, in function code.
    bool PushedRef(size_t i, int& ref) const
    {
        // One integer names three kinds of operand: arguments from 0, locals after them, and
        // constants as the complement of their index, hence negative. With two parameters,
        // argument 1 is 1, local 1 is 3, and constant 3 is -4.
        const ExecInstr& in = m_code.ops[i];
        switch (in.op) {
        case ExecOp::PushArg: ref = in.a; return true;
        case ExecOp::PushLocal: ref = m_code.paramCount + in.a; return true;
        case ExecOp::PushConst: ref = ~in.a; return true;
        default: return false;
        }
    }

    // The last `count` instructions are plain pushes that may be taken
    // together: their operands in refs.
    bool TrailingPushes(size_t count, int* refs) const
    {
        // The operands come back in push order, so refs[0] is the left one. On false, refs may be
        // partly overwritten and must not be used.
        const size_t n = m_code.ops.size();
        if (!m_inFunction || n < count || !Unlabelled(n - count))
            return false;
        for (size_t i = 0; i < count; ++i)
            if (!PushedRef(n - count + i, refs[i]))
                return false;
        return true;
    }

    // The caller must already have checked that no jump lands inside the removed run. Stack depth
    // is left alone, as it was counted when the parts were emitted.
    void Replace(size_t count, const ExecInstr& in)
    {
        m_code.ops.resize(m_code.ops.size() - count);
        m_code.ops.push_back(in);
    }

    // The last instruction, when it may be fused with the next one in
    // function code; null otherwise.
    ExecInstr* FusableLast()
    {
        // The pointer goes into the ops vector, so it is good only until another instruction is
        // appended or removed.
        const size_t n = m_code.ops.size();
        return m_inFunction && n > 0 && Unlabelled(n - 1) ? &m_code.ops.back() : nullptr;
    }

    void EmitBinary(ExecOp op)
    {
        // In function code with plain operands, a + b becomes one ArithPush. For (a + b) * c the
        // left side is no longer a plain push, so only c is absorbed, into ArithTop. The two-push
        // case must be tried first, since the one-push case would match it as well.
        Depth(-1);
        int refs[2];
        const size_t n = m_code.ops.size();
        if (IsArithmetic(op) && TrailingPushes(2, refs)) {
            Replace(2, MakeInstr(ExecOp::ArithPush, refs[0], refs[1], 0, op));
        } else if (IsArithmetic(op) && TrailingPushes(1, refs)) {
            Replace(1, MakeInstr(ExecOp::ArithTop, refs[0], 0, 0, op));
        } else if (IsArithmetic(op) && m_inFunction && n >= 2 && m_code.ops[n - 1].op == ExecOp::ArithPush &&
                   Unlabelled(n - 2) && PushedRef(n - 2, refs[0])) {
            // x op (y op' z): x is read after y op' z rather than before, which
            // reads only and stores nothing.
            const ExecInstr inner = m_code.ops[n - 1];
            // For x * (y + z) the code is a push of x, then ArithPush y z. The ArithPush moves
            // down over the push of x, and its old place becomes RefArithTop with x, which
            // supplies the left operand.
            m_code.ops[n - 2] = inner;
            Replace(1, MakeInstr(ExecOp::RefArithTop, refs[0], 0, 0, op));
        } else if (m_inFunction) {
            Emit(op);
        } else if (IsArithmetic(op) && CanFuse(ExecOp::PushLocalConst)) {
            // The operator goes into c as a number; EmitStoreLocal looks there for Add to
            // recognise an increment.
            ExecInstr& last = m_code.ops.back();
            last = MakeInstr(ExecOp::LocalConstArith, last.a, last.b, static_cast<int>(op));
        } else if (IsArithmetic(op) && CanFuse(ExecOp::PushArgConst)) {
            ExecInstr& last = m_code.ops.back();
            last = MakeInstr(ExecOp::ArgConstArith, last.a, last.b, static_cast<int>(op));
        } else {
            Emit(op);
        }
    }

    // Takes one value off the stack. A name of -1 means none; otherwise it is the index of a
    // constant holding the name, and the store is then kept as a separate StoreLocal.
    void EmitStoreLocal(int slot, int type, int name)
    {
        Depth(-1);
        if (m_inFunction) {
            ExecInstr* last = FusableLast();
            // The combined stores use the same numbering as PushedRef, with locals after the
            // arguments. With two parameters a and b and local 0 as c, c = a + b ends as one
            // ArithStore with operands 0 and 1 and destination 2.
            const int dst = m_code.paramCount + slot;
            const bool plain = name < 0 && (type == vntInt || type == vntDouble || type == vntPoint);
            if (last != nullptr && plain) {
                switch (last->op) {
                case ExecOp::ArithPush:
                    *last = MakeInstr(ExecOp::ArithStore, last->a, last->b, dst, last->arith, type);
                    return;
                case ExecOp::ArithTop:
                    *last = MakeInstr(ExecOp::TopArithStore, last->a, 0, dst, last->arith, type);
                    return;
                case ExecOp::RefArithTop:
                    *last = MakeInstr(ExecOp::RefTopArithStore, last->a, 0, dst, last->arith, type);
                    return;
                default:
                    // Reached when neither operand could be absorbed, as in (a + b) * (c + d),
                    // where a bare Multiply is last. The operator moves into the store.
                    if (IsArithmetic(last->op)) {
                        *last = MakeInstr(ExecOp::OpStore, 0, 0, dst, last->op, type);
                        return;
                    }
                    break;
                }
            }
            Emit(ExecOp::StoreLocal, slot, type, name);
            return;
        }
        // Matches i = i + k where source and destination are the same slot. 1 + i is not matched,
        // because only a constant pushed after the local forms LocalConstArith; nor is i - 1,
        // whose operator is not Add.
        const bool increment = name < 0 && (type == vntInt || type == vntDouble) &&
                               CanFuse(ExecOp::LocalConstArith) && m_code.ops.back().a == slot &&
                               m_code.ops.back().c == static_cast<int>(ExecOp::Add);
        if (increment) {
            ExecInstr& last = m_code.ops.back();
            last = MakeInstr(ExecOp::IncrementLocal, slot, last.b, type);
            return;
        }
        Emit(ExecOp::StoreLocal, slot, type, name);
    }

    static bool IsOrdering(ExecOp op)
    {
        return op == ExecOp::Less || op == ExecOp::Greater || op == ExecOp::LessEqual || op == ExecOp::GreaterEqual;
    }

    // Takes the condition off the stack and returns the index of the jump. Its target is still 0,
    // so the caller must Bind it.
    int EmitJumpUnlessTrue()
    {
        Depth(-1);
        const size_t n = m_code.ops.size();
        if (m_inFunction) {
            int refs[2];
            // Two plain pushes and an ordering test become one instruction. A label on the first
            // push is allowed, since the jump then lands on the combined instruction; this is what
            // lets a loop's test shrink to a single instruction at its top. Equality tests are not
            // covered and keep a separate JumpUnlessTrue.
            if (n >= 3 && IsOrdering(m_code.ops[n - 1].op) && Unlabelled(n - 3) && PushedRef(n - 3, refs[0]) &&
                PushedRef(n - 2, refs[1])) {
                const ExecOp compare = m_code.ops[n - 1].op;
                Replace(3, MakeInstr(ExecOp::JumpUnlessCompare, 0, refs[0], refs[1], compare));
                return Here() - 1;
            }
            return Emit(ExecOp::JumpUnlessTrue);
        }
        // The second label test guards the comparison itself: a jump landing on Less would lose
        // its target when Less is removed.
        if (CanFuse(ExecOp::Less) && n >= 2 && m_label != Here() - 1 && m_code.ops[n - 2].op == ExecOp::PushArgConst) {
            const ExecInstr push = m_code.ops[n - 2];
            m_code.ops.pop_back();
            m_code.ops.back() = MakeInstr(ExecOp::JumpUnlessArgLess, 0, push.a, push.b);
            return Here() - 1;
        }
        // A loop's test of a local against an argument or a local: the
        // three instructions before it hold no jump target but the first.
        if (CanFuse(ExecOp::Less) && n >= 3 && m_label != Here() - 1 && m_label != Here() - 2 &&
            m_code.ops[n - 3].op == ExecOp::PushLocal &&
            (m_code.ops[n - 2].op == ExecOp::PushArg || m_code.ops[n - 2].op == ExecOp::PushLocal)) {
            const ExecOp fused = m_code.ops[n - 2].op == ExecOp::PushArg ? ExecOp::JumpUnlessLocalLessArg
                                                                         : ExecOp::JumpUnlessLocalLessLocal;
            // These are plain slot and argument numbers, not the combined numbering of function
            // code; the opcode tells which kind the right one is. They are read before the resize
            // drops the second push.
            const int left = m_code.ops[n - 3].a;
            const int right = m_code.ops[n - 2].a;
            m_code.ops.resize(n - 2);
            m_code.ops.back() = MakeInstr(fused, 0, left, right);
            return Here() - 1;
        }
        // With other operands the values stay on the stack and the comparison is turned into the
        // jump in place.
        if (CanFuse(ExecOp::Less)) {
            m_code.ops.back().op = ExecOp::JumpUnlessLess;
            return Here() - 1;
        }
        if (CanFuse(ExecOp::Greater)) {
            m_code.ops.back().op = ExecOp::JumpUnlessGreater;
            return Here() - 1;
        }
        return Emit(ExecOp::JumpUnlessTrue);
    }

    // Code for node that leaves exactly one value.
    void Value(const CNode* node)
    {
        // A missing operand counts 0 and so does a call to a void function, so both are refused
        // here.
        if (Gen(node) != 1)
            Unrunnable();
    }

    // Statements leave nothing behind: a value a statement leaves is dropped.
    void Statements(const CNode* node)
    {
        ForEachStatement(node, [this](const CNode* statement) { Statement(statement); });
    }

    void Statement(const CNode* node)
    {
        // A call used as a statement, for instance, leaves one value if its function is not void,
        // and one Pop follows it.
        for (int left = Gen(node); left > 0; --left) {
            Depth(-1);
            Emit(ExecOp::Pop);
        }
    }

    // The values a comma list leaves, element by element.
    int List(const CNode* node)
    {
        // Counts values, not elements: an element that leaves nothing adds 0. The walk goes along
        // the right side in a loop, so a long list adds no nesting. A comma node indexed tokParam
        // ends it and counts 0 in the final Gen.
        int values = 0;
        const CNode* n = node;
        for (; n != nullptr && n->m_type == tokComma && n->m_index != tokParam; n = n->m_right)
            values += Gen(n->m_left);
        return values + Gen(n);
    }

    // Null is a valid input and leaves no value; whether that is acceptable is up to the caller.
    // The nesting count bounds the recursion through GenNode.
    int Gen(const CNode* node)
    {
        if (node == nullptr)
            return 0;
        if (++m_nesting > kMaxTreeDepth)
            Unrunnable();
        const int values = GenNode(node);
        --m_nesting;
        return values;
    }

    int GenNode(const CNode* node)
    {
        const int code = node->m_type;
        switch (code) {
        case tokReal:
        case tokInteger:
        case tokString: {
            // An index inside the constant table selects the table's value; any other index falls
            // back to the value held in the node.
            const bool pooled = node->m_index >= 0 && node->m_index < m_tables.m_constants.GetCount();
            EmitPushConst(pooled ? m_tables.m_constants[node->m_index] : node->m_value);
            return 1;
        }
        case tokConstant:
        case tokKindName:
            EmitPushConst(node->m_value);
            return 1;
        case tokComma:
            return node->m_index == tokParam ? 0 : List(node);
        case tokGlobal:
            if (node->m_index < 0 || node->m_index >= m_tables.m_variables.GetCount())
                Unrunnable();
            Depth(1);
            Emit(ExecOp::PushGlobal, node->m_index);
            return 1;
        case tokParam:
            if (node->m_index < 0 || node->m_index >= m_code.paramCount)
                Unrunnable();
            Depth(1);
            Emit(ExecOp::PushArg, node->m_index);
            return 1;
        case tokLocal:
            if (node->m_index == -1)
                return 0; // a declaration: the slots are made when the function starts
            if (node->m_index < 0 || node->m_index >= static_cast<int>(m_code.localTypes.size()))
                Unrunnable();
            Depth(1);
            Emit(ExecOp::PushLocal, node->m_index);
            return 1;
        case tokCall:
            return Call(node);
        case tokMath:
            if (node->m_index < 0 || node->m_index >= MathFunctionTable.GetCount())
                Unrunnable();
            // One value is taken and one left, so the depth does not change. Negate works the same
            // way.
            Value(node->m_left);
            Emit(ExecOp::Math, node->m_index);
            return 1;
        case tokPlus:
        case tokMinus:
        case tokTimes:
        case tokDivide:
        case tokModulo:
        case tokPower:
        case tokLess:
        case tokGreater:
        case tokLessEqual:
        case tokGreaterEqual:
        case tokEqual:
        case tokNotEqual:
            Operators(node);
            return 1;
        case tokNegate:
            Value(node->m_left);
            Emit(ExecOp::Negate);
            return 1;
        case tokSemicolon:
            Statements(node);
            return 0;
        case tokAssign:
            Assignment(node);
            return 0;
        case tokIf: {
            Value(node->m_left);
            const int skip = EmitJumpUnlessTrue();
            Statements(node->m_right);
            // With the jump at 4 and the body at 5 to 7, the jump gets target 8. The label also
            // keeps the following statement from merging with the body's last instruction, which a
            // skipped body would not run.
            Bind(skip);
            return 0;
        }
        case tokWhile: {
            // Has to be marked before the test is generated, or the test could be fused with the
            // statement in front of the loop.
            const int top = Label();
            Value(node->m_left);
            const int exit = EmitJumpUnlessTrue();
            Statements(node->m_right);
            const ExecInstr test = m_code.ops[static_cast<size_t>(exit)];
            // Equal indexes mean that the whole test is the one instruction at the top. With top 5
            // and a body at 6 to 9, LoopWhileCompare sits at 10 and goes back to 6, and the exit
            // is bound to 11. A longer test leaves exit above top and is repeated through Loop.
            if (exit == top && test.op == ExecOp::JumpUnlessCompare) {
                // The test alone at the top: taken again at the bottom, a
                // round is one jump.
                m_code.ops.push_back(MakeInstr(ExecOp::LoopWhileCompare, top + 1, test.b, test.c, test.arith));
            } else {
                Emit(ExecOp::Loop, top);
            }
            Bind(exit);
            return 0;
        }
        case tokReturn:
            Return(node);
            return 0;
        case tokCalc:
            Emit(ExecOp::CalcBegin);
            // The operand may leave several values. They are counted off between the two markers
            // and no Pop is emitted for them.
            Depth(-Gen(node->m_left));
            Emit(ExecOp::CalcEnd);
            return 0;
        case tokBuiltin:
            return Builtin(node);
        case tokGetLastObject:
            Depth(1);
            Emit(ExecOp::LastObject);
            return 1;
        default:
            break;
        }
        if (IsStatementCode(code)) {
            // The set receives the statement node itself as well as all nodes below it. A null set
            // means that the caller does not want them.
            if (m_stable != nullptr)
                PreOrder(node, [this](const CNode* n) { m_stable->insert(n); });
            const int leaves = StatementLeavesValue(code) ? 1 : 0;
            Depth(leaves);
            Emit(ExecOp::Statement, Node(node), leaves);
            return leaves;
        }
        return 0; // parentheses, type words and the other nodes that do nothing
    }

    // An operator and the operators down its left side, as a flat sum or
    // product nests them: taken in a loop, so that a long chain needs no
    // deep recursion. The code is that of each operator over its operands.
    void Operators(const CNode* node)
    {
        // For a - b + c the chain is collected as +, then -, and is run backwards: a, b, Subtract,
        // c, Add. The node passed in must be an operator known to BinaryOp, or the chain would be
        // empty and back() invalid.
        std::vector<const CNode*> chain;
        for (const CNode* n = node; n != nullptr && BinaryOp(n->m_type) != ExecOp::Halt; n = n->m_left)
            chain.push_back(n);
        Value(chain.back()->m_left);
        for (auto op = chain.rbegin(); op != chain.rend(); ++op) {
            Value((*op)->m_right);
            EmitBinary(BinaryOp((*op)->m_type));
        }
    }

    int Call(const CNode* node)
    {
        const CNode* definition = m_tables.m_nodes.GetAt(node->m_index);
        // Gives -1 for a null node or one that is not a function definition, so a bad call target
        // is refused before its value type is read.
        const int expected = DefinitionArgumentCount(definition);
        if (expected < 0)
            Unrunnable();
        const int count = Gen(node->m_left);
        if (count != expected)
            Unrunnable();
        const int result = definition->m_valueType == kTypeVoid ? 0 : 1;
        // The arguments give way to the result: three arguments and a result lower the depth by 2,
        // two arguments and no result also by 2.
        Depth(result - count);
        Emit(ExecOp::Call, node->m_index, count);
        return result;
    }

    int Builtin(const CNode* node)
    {
        if (node->m_index < 0 || node->m_index >= BuiltinTable.GetCount())
            Unrunnable();
        const CVec<int>& signature = BuiltinTable[node->m_index].m_value;
        // The last entry of a built-in's signature is its result type, so the arguments number one
        // less than the entries.
        const int expected = signature.GetCount() - 1;
        const int count = Gen(node->m_left);
        if (count != expected)
            Unrunnable();
        const int result = signature[expected] == kTypeVoid ? 0 : 1;
        Depth(result - count);
        Emit(ExecOp::Builtin, node->m_index, Node(node), count);
        return result;
    }

    void Assignment(const CNode* node)
    {
        const CNode* target = node->m_left;
        if (target == nullptr)
            Unrunnable();
        Value(node->m_right);
        // The type comes from the assignment node, not from its target, and is passed on to the
        // store.
        const int type = node->m_valueType;
        if (target->m_type == tokGlobal) {
            if (target->m_index < 0 || target->m_index >= m_tables.m_variables.GetCount())
                Unrunnable();
            Depth(-1);
            Emit(ExecOp::StoreGlobal, target->m_index, type);
        } else if (target->m_type == tokLocal) {
            if (target->m_index < 0 || target->m_index >= static_cast<int>(m_code.localTypes.size()))
                Unrunnable();
            int name = -1;
            // Only object values stored in locals carry a name, and only if the target node has an
            // entry in m_nodeNames.
            if (type == vntObject) {
                const auto found = m_tables.m_nodeNames.find(target);
                if (found != m_tables.m_nodeNames.end())
                    name = Constant(CVnt(found->second));
            }
            EmitStoreLocal(target->m_index, type, name);
        } else {
            Unrunnable();
        }
    }

    void Return(const CNode* node)
    {
        if (!m_inFunction)
            Unrunnable();
        // An expression after return in a void function is still run for its effects, and what it
        // leaves is dropped. In other functions a missing expression is refused by Value.
        if (m_code.resultType == kTypeVoid) {
            Statement(node->m_left);
            Emit(ExecOp::ReturnVoid);
            return;
        }
        Value(node->m_left);
        Depth(-1);
        int ref = 0;
        // A returned plain operand needs no push: returning constant 0 becomes ReturnRef with
        // operand -1.
        if (TrailingPushes(1, &ref))
            Replace(1, MakeInstr(ExecOp::ReturnRef, ref));
        else if (CanFuse(ExecOp::PushArg))
            m_code.ops.back().op = ExecOp::ReturnArg;
        else
            Emit(ExecOp::Return);
    }

    CExecutor* m_executor;
    const CProgramTables& m_tables;
    CExecCode& m_code;
    // Not owned, and may be null.
    std::unordered_set<const CNode*>* m_stable;
    // Chooses between the two sets of combined instructions, and decides whether return is
    // allowed.
    bool m_inFunction = false;
    int m_depth = 0;
    int m_nesting = 0;
    // The latest jump target, or -1 before the first one. One value is enough, because targets are
    // marked at the end of the code as it grows.
    int m_label = -1;
};

} // namespace

// A signature has one entry more than there are arguments: three entries mean 2. Two entries mean
// 1, unless the second is the no-parameter marker, which means 0.
int DefinitionArgumentCount(const CNode* definition)
{
    if (definition == nullptr || definition->m_type != tokFunctionDef)
        return -1;
    CVec<int> signature;
    definition->GetSignature(signature);
    if (signature.GetCount() == 2 && signature[1] == kTypeNoParameters)
        return 0;
    return signature.GetCount() - 1;
}

std::unique_ptr<CExecCode> TranslateTree(CExecutor* executor, const CProgramTables& tables,
                                         const ExecTranslation& what,
                                         std::unordered_set<const CNode*>* stableNodes)
{
    auto code = std::make_unique<CExecCode>();
    Translator translator(executor, tables, *code, stableNodes);
    if (what.asFunction) {
        translator.Function(what.node);
        // These sums need the finished body, as maxDepth is final only then. With 2 arguments, 3
        // locals and a peak depth of 4, entryHeight is 5 and frameRoom 11.
        const int frame = code->paramCount + static_cast<int>(code->localTypes.size());
        code->entryHeight = frame;
        code->frameRoom = frame + code->maxDepth + 2;
        // Comes last on purpose: a tree that cannot run has already thrown while the stack form
        // was made.
        code->registerForm = TranslateToRegisters(tables, what.node);
    } else {
        translator.Expression(what.node, what.frame);
    }
    return code;
}
