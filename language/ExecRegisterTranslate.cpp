// The register form of a function (ExecCode.h): made beside the stack form
// for a function whose parameters and locals are ints, doubles and points,
// and run when the arguments have their declared types. Where the types of
// an operation's operands are known, it is the instruction for those types;
// elsewhere an instruction that takes any values does what the stack form
// does. The function runs as its stack form runs: the same values, steps,
// errors and order of calls.
//
// Types are known for the arguments (checked at the call), for int and
// double locals (every store converts), for point locals that are only ever
// given points, for constants and for what typed operations make. A call of
// the function itself with arguments of its parameters' types returns the
// type its returns give; that type and the point locals' are found by
// making the code again until what it assumed holds.
#include <utility>
#include <vector>

#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinTable.h"
#include "language/ExecRegisterTypes.h"
#include "language/ExecTranslate.h"
#include "language/ExecValues.h"
#include "language/LanguageTables.h"
#include "language/Node.h"
#include "language/ProgramTables.h"
#include "language/TokenCodes.h"

bool s_registerFunctionCode = true;

namespace {

using namespace registercode;

// What the assumptions of one making are, and what it found.
struct Assumptions {
    RType result = RType::None;
    // For each local: a point local given something else than a point.
    std::vector<bool> anyPoint;

    bool operator==(const Assumptions& other) const
    {
        return result == other.result && anyPoint == other.anyPoint;
    }
};

// The function is outside what register code covers.
struct Outside {};

// An operand: a frame slot or a constant, with its type.
struct Operand {
    bool constant = false;
    int index = 0; // slot or constant
    RType type = RType::Any;
};

class RegisterTranslator {
public:
    RegisterTranslator(const CProgramTables& tables, const CNode* definition, CExecCode& code,
                       const Assumptions& assumed)
        : m_tables(tables), m_definition(definition), m_code(code), m_assumed(assumed), m_found(assumed)
    {
        m_found.result = RType::None;
    }

    // False when the function is outside what register code covers.
    bool Make()
    {
        try {
            Function();
            return true;
        } catch (const Outside&) {
            return false;
        }
    }

    // The assumptions joined with what this making found.
    Assumptions Found() const
    {
        Assumptions next = m_found;
        next.result = Join(m_assumed.result, m_found.result);
        return next;
    }

private:
    static constexpr int kSlot = static_cast<int>(sizeof(CVnt));

    static int Offset(int slot) { return slot * kSlot; }

    void Function()
    {
        const int count = DefinitionArgumentCount(m_definition);
        if (count < 0)
            throw Outside();
        CVec<int> signature;
        m_definition->GetSignature(signature);
        for (int i = 0; i < count; ++i) {
            const int type = signature[i + 1];
            if (!IsTyped(TypeOfCode(type)))
                throw Outside();
            m_code.paramTypes.push_back(type);
        }
        m_code.isFunction = true;
        m_code.registers = true;
        m_code.paramCount = count;
        m_code.resultType = m_definition->m_valueType;
        // The locals in the order the stack form makes them.
        std::vector<const CNode*> pending{m_definition->m_right};
        while (!pending.empty()) {
            const CNode* n = pending.back();
            pending.pop_back();
            if (n == nullptr)
                continue;
            if (n->m_type == tokLocal && n->m_index == -1) {
                if (!IsTyped(TypeOfCode(n->m_valueType)))
                    throw Outside();
                m_code.localTypes.push_back(n->m_valueType);
            }
            pending.push_back(n->m_right);
            pending.push_back(n->m_left);
        }
        if (m_assumed.anyPoint.size() != m_code.localTypes.size()) {
            m_found.anyPoint.assign(m_code.localTypes.size(), false);
            m_anyPoint = m_found.anyPoint;
        } else {
            m_anyPoint = m_assumed.anyPoint;
        }
        m_base = count + static_cast<int>(m_code.localTypes.size());
        m_top = m_base;
        m_frameSize = m_base;
        Statements(m_definition->m_right);
        EndOfBody();
        m_code.frameTop = m_frameSize + 2;
        m_code.frameRoom = m_code.frameTop + 2;
        m_code.entryHeight = m_code.frameTop;
        m_code.maxDepth = m_code.frameTop - m_base;
        m_code.dropsOnReturn = m_holdsAny;
        // The returns let go of what the frame holds up to its top.
        for (ExecInstr& in : m_code.ops)
            if (in.op == ExecOp::RReturn || in.op == ExecOp::RReturnInt || in.op == ExecOp::RReturnDouble ||
                in.op == ExecOp::RReturnPoint || in.op == ExecOp::RReturnVoid)
                in.c = m_holdsAny ? m_code.frameTop : 0;
        if (!m_holdsAny)
            MarkTailCalls();
    }

    // A call of the function itself whose result the next instruction
    // returns as it stands becomes a tail call. Only in a frame of numbers
    // and points, which a return need not clear.
    void MarkTailCalls()
    {
        for (size_t i = 0; i + 1 < m_code.ops.size(); ++i) {
            ExecInstr& call = m_code.ops[i];
            const ExecInstr& next = m_code.ops[i + 1];
            const bool returns = next.op == ExecOp::RReturn || next.op == ExecOp::RReturnInt ||
                                 next.op == ExecOp::RReturnDouble || next.op == ExecOp::RReturnPoint;
            if (call.op == ExecOp::RCallSelf && returns && next.a == Offset(call.b))
                call.op = ExecOp::RTailSelf;
        }
    }

    // ---- Code ----

    int Here() const { return static_cast<int>(m_code.ops.size()); }

    int Emit(ExecOp op, int a = 0, int b = 0, int c = 0, ExecOp arith = ExecOp::Halt, int type = 0)
    {
        m_code.ops.push_back(MakeInstr(op, a, b, c, arith, type));
        return Here() - 1;
    }

    // The jump at `jump` lands here.
    void Bind(int jump)
    {
        m_code.ops[static_cast<size_t>(jump)].a = Here() - jump;
        m_reachable = true;
    }

    int Constant(const CVnt& value)
    {
        m_code.constants.push_back(value);
        return static_cast<int>(m_code.constants.size()) - 1;
    }

    Operand ConstantOperand(const CVnt& value)
    {
        Operand o;
        o.constant = true;
        o.index = Constant(value);
        o.type = TypeOfCode(value.GetType());
        return o;
    }

    const CVnt& ValueOf(const Operand& o) const { return m_code.constants[static_cast<size_t>(o.index)]; }

    // A double constant's offset.
    int DoubleConstant(double d) { return Offset(Constant(CVnt(d))); }

    static int Reference(const Operand& o) { return o.constant ? ~Offset(o.index) : Offset(o.index); }

    // A new temporary on top of the frame.
    int Temporary()
    {
        const int slot = m_top++;
        if (m_top > m_frameSize)
            m_frameSize = m_top;
        return slot;
    }

    Operand InSlot(int slot, RType type)
    {
        if (type == RType::Any || type == RType::None)
            m_holdsAny = true;
        Operand o;
        o.index = slot;
        o.type = type;
        return o;
    }

    RType SlotType(int slot) const
    {
        const int count = m_code.paramCount;
        if (slot < count)
            return TypeOfCode(m_code.paramTypes[static_cast<size_t>(slot)]);
        const size_t local = static_cast<size_t>(slot - count);
        const RType declared = TypeOfCode(m_code.localTypes[local]);
        return declared == RType::Point && m_anyPoint[local] ? RType::Any : declared;
    }

    // ---- Statements ----

    void Statements(const CNode* node)
    {
        ForEachStatement(node, [this](const CNode* statement) { Statement(statement); });
    }

    void Statement(const CNode* node)
    {
        if (node == nullptr)
            return;
        m_top = m_base;
        switch (node->m_type) {
        case tokSemicolon:
            Statements(node);
            return;
        case tokLocal:
            if (node->m_index != -1)
                throw Outside();
            return; // a declaration: the slots are made when the function starts
        case tokComma:
            Declarations(node);
            return;
        case tokAssign:
            Assignment(node);
            return;
        case tokIf: {
            const int skip = Condition(node->m_left);
            Statements(node->m_right);
            Bind(skip);
            return;
        }
        case tokWhile:
            While(node);
            return;
        case tokReturn:
            Return(node);
            return;
        case tokCall:
        case tokBuiltin: {
            // A value the statement leaves is let go.
            const int before = m_top;
            if (Call(node) && !IsTyped(m_lastCallType))
                Emit(ExecOp::RClear, Offset(before));
            return;
        }
        default:
            throw Outside();
        }
    }

    // A list of declarations, which makes nothing.
    void Declarations(const CNode* node)
    {
        const CNode* n = node;
        for (; n != nullptr && n->m_type == tokComma && n->m_index != tokParam; n = n->m_right)
            if (n->m_left == nullptr || n->m_left->m_type != tokLocal || n->m_left->m_index != -1)
                throw Outside();
        if (n != nullptr && (n->m_type != tokLocal || n->m_index != -1) &&
            (n->m_type != tokComma || n->m_index != tokParam))
            throw Outside();
    }

    void Assignment(const CNode* node)
    {
        const CNode* target = node->m_left;
        if (target == nullptr)
            throw Outside();
        const int type = node->m_valueType;
        if (target->m_type == tokGlobal) {
            if (target->m_index < 0 || target->m_index >= m_tables.m_variables.GetCount() || type < -128 ||
                type > 127)
                throw Outside();
            const Operand value = Expression(node->m_right);
            Emit(ExecOp::RStoreGlobal, Reference(value), target->m_index, 0, ExecOp::Halt, type);
            return;
        }
        if (target->m_type != tokLocal || target->m_index < 0 ||
            target->m_index >= static_cast<int>(m_code.localTypes.size()) ||
            m_code.localTypes[static_cast<size_t>(target->m_index)] != type)
            throw Outside();
        const int slot = m_code.paramCount + target->m_index;
        const size_t local = static_cast<size_t>(target->m_index);
        const int before = Here();
        const Operand value = Expression(node->m_right);
        const RType declared = TypeOfCode(type);
        if (declared == RType::Point && value.type != RType::Point && value.type != RType::None)
            m_found.anyPoint[local] = true;
        if (declared == RType::Point && m_anyPoint[local])
            m_holdsAny = true;
        // A point is stored as it is; an int or a double is converted unless
        // it has the type already.
        const bool asItIs = declared == RType::Point || value.type == declared;
        if (asItIs && !value.constant && value.index == m_base && Here() > before && Retargets(m_code.ops.back()) &&
            m_code.ops.back().a == Offset(value.index)) {
            m_code.ops.back().a = Offset(slot); // the last operation stores into the local itself
            return;
        }
        if (asItIs) {
            if (value.constant || value.index != slot)
                Emit(MoveOf(value.type), Offset(slot), Reference(value));
            return;
        }
        if (value.constant) {
            CVnt converted = ValueOf(value);
            execvalues::ConvertForStore(converted, type);
            Emit(ExecOp::RMove, Offset(slot), ~Offset(Constant(converted)));
            return;
        }
        Emit(ExecOp::RConvert, Offset(slot), Reference(value), 0, ExecOp::Halt, type);
    }

    // Instructions that compute into slot a from their operands alone.
    static bool Retargets(const ExecInstr& in)
    {
        return (in.op >= ExecOp::RMove && in.op <= ExecOp::RMulPK && in.op != ExecOp::RStoreGlobal &&
                in.op != ExecOp::RClear);
    }

    void While(const CNode* node)
    {
        const int top = Here();
        const int exit = Condition(node->m_left);
        const ExecInstr test = m_code.ops[static_cast<size_t>(exit)];
        Statements(node->m_right);
        if (exit == top && IsTypedTest(test.op)) {
            // The test alone at the top: taken again at the bottom, a round
            // is one jump.
            const int loop = Emit(LoopWhileOf(test.op), 0, test.b, test.c);
            m_code.ops[static_cast<size_t>(loop)].a = top + 1 - loop;
        } else {
            const int loop = Emit(ExecOp::RLoop);
            m_code.ops[static_cast<size_t>(loop)].a = top - loop;
        }
        Bind(exit);
    }

    // The jump taken when the condition fails; its target is bound later.
    int Condition(const CNode* node)
    {
        if (node == nullptr)
            throw Outside();
        m_top = m_base;
        const ExecOp test = TestOf(node->m_type);
        if (test == ExecOp::Halt) {
            const Operand value = Expression(node);
            return Emit(ExecOp::RJumpUnlessTrue, 0, Reference(value));
        }
        Operand x = Expression(node->m_left);
        Operand y = Expression(node->m_right);
        ExecOp op = test;
        if (x.constant && !y.constant) {
            std::swap(x, y);
            op = Mirrored(op);
        }
        const bool ordering = op != ExecOp::Equal && op != ExecOp::NotEqual;
        if (!x.constant && IsNumber(x.type) && IsNumber(y.type)) {
            const ExecOp first = JumpOfTest(op);
            if (!y.constant && x.type == y.type)
                return Emit(WithForm(first, x.type == RType::Int ? kFormII : kFormDD), 0, Offset(x.index),
                            Offset(y.index));
            if (y.constant && x.type == RType::Int && y.type == RType::Int)
                return Emit(WithForm(first, kFormIK), 0, Offset(x.index), ValueOf(y).GetInt());
            // Both compare as reals; a double equals no int.
            if (y.constant && x.type == RType::Double && (y.type == RType::Double || ordering))
                return Emit(WithForm(first, kFormDK), 0, Offset(x.index), DoubleConstant(ValueOf(y).GetReal()));
        }
        return Emit(ExecOp::RJumpUnlessCompare, 0, Reference(x), Reference(y), op);
    }

    void Return(const CNode* node)
    {
        if (m_code.resultType == kTypeVoid) {
            Statement(node->m_left);
            Emit(ExecOp::RReturnVoid);
            m_reachable = false;
            return;
        }
        const Operand value = Expression(node->m_left);
        m_found.result = Join(m_found.result, value.type);
        Emit(ReturnOf(value.type), Reference(value));
        m_reachable = false;
    }

    void EndOfBody()
    {
        if (m_code.resultType != kTypeVoid && m_reachable) {
            // The value on top of the frame is the result, or an empty value
            // of the result type when there is none.
            const RType type = m_base > 0 ? SlotType(m_base - 1) : TypeOfCode(m_code.resultType);
            if (type == RType::Any)
                m_holdsAny = true;
            m_found.result = Join(m_found.result, type);
        }
        Emit(ExecOp::REndOfBody);
    }

    // ---- Expressions ----

    // Code that leaves the node's one value in the temporary on top, unless
    // the value is a slot or a constant as it stands.
    Operand Expression(const CNode* node)
    {
        if (node == nullptr || ++m_nesting > kMaxNesting)
            throw Outside();
        const Operand value = ExpressionNode(node);
        --m_nesting;
        return value;
    }

    Operand ExpressionNode(const CNode* node)
    {
        switch (node->m_type) {
        case tokReal:
        case tokInteger:
        case tokString: {
            const bool pooled = node->m_index >= 0 && node->m_index < m_tables.m_constants.GetCount();
            return ConstantOperand(pooled ? m_tables.m_constants[node->m_index] : node->m_value);
        }
        case tokConstant:
        case tokKindName:
            return ConstantOperand(node->m_value);
        case tokGlobal: {
            if (node->m_index < 0 || node->m_index >= m_tables.m_variables.GetCount())
                throw Outside();
            const int slot = Temporary();
            Emit(ExecOp::RGlobal, Offset(slot), node->m_index);
            return InSlot(slot, RType::Any);
        }
        case tokParam:
            if (node->m_index < 0 || node->m_index >= m_code.paramCount)
                throw Outside();
            return InSlot(node->m_index, SlotType(node->m_index));
        case tokLocal: {
            if (node->m_index < 0 || node->m_index >= static_cast<int>(m_code.localTypes.size()))
                throw Outside();
            const int slot = m_code.paramCount + node->m_index;
            return InSlot(slot, SlotType(slot));
        }
        case tokBuiltin:
            if (MakesItsOwnPoint(node))
                return Point(node);
            [[fallthrough]];
        case tokCall: {
            const int slot = m_top;
            if (!Call(node))
                throw Outside(); // no value
            return InSlot(slot, m_lastCallType);
        }
        case tokMath: {
            if (node->m_index < 0 || node->m_index >= MathFunctionTable.GetCount())
                throw Outside();
            const int slot = m_top;
            const Operand x = Expression(node->m_left);
            m_top = slot;
            Emit(ExecOp::RMath, Offset(Temporary()), Reference(x), node->m_index);
            return InSlot(slot, RType::Double);
        }
        case tokNegate: {
            const int slot = m_top;
            const Operand x = Expression(node->m_left);
            m_top = slot;
            Emit(ExecOp::RNegate, Offset(Temporary()), Reference(x));
            return InSlot(slot, IsNumber(x.type) || x.type == RType::None ? x.type : RType::Any);
        }
        default:
            break;
        }
        if (ArithmeticOf(node->m_type) != ExecOp::Halt)
            return Operators(node);
        throw Outside();
    }

    // An operator and the operators down its left side, taken in a loop as
    // the stack form takes them.
    Operand Operators(const CNode* node)
    {
        std::vector<const CNode*> chain;
        for (const CNode* n = node; n != nullptr && ArithmeticOf(n->m_type) != ExecOp::Halt; n = n->m_left)
            chain.push_back(n);
        const int slot = m_top;
        Operand value = Expression(chain.back()->m_left);
        for (auto op = chain.rbegin(); op != chain.rend(); ++op) {
            const Operand right = Expression((*op)->m_right);
            m_top = slot;
            value = Arithmetic(ArithmeticOf((*op)->m_type), value, right, Temporary());
        }
        return value;
    }

    Operand Arithmetic(ExecOp op, Operand x, Operand y, int slot)
    {
        const RType type = ResultOf(op, x.type, y.type);
        const int dst = Offset(slot);
        if (op == ExecOp::Power) {
            Emit(ExecOp::RPower, dst, Reference(x), Reference(y));
            return InSlot(slot, type);
        }
        if (x.constant && !y.constant && (op == ExecOp::Add || op == ExecOp::Multiply))
            std::swap(x, y); // both are exact either way round
        if (IsTyped(x.type) && IsTyped(y.type) && !x.constant) {
            if (!y.constant) {
                const ExecOp instruction = SlotsInstruction(op, x.type, y.type);
                if (instruction != ExecOp::Halt) {
                    Emit(instruction, dst, Offset(x.index), Offset(y.index));
                    return InSlot(slot, type);
                }
            } else if (WithConstant(op, x, ValueOf(y), dst)) {
                return InSlot(slot, type);
            }
        }
        Emit(ExecOp::RArith, dst, Reference(x), Reference(y), op);
        return InSlot(slot, type);
    }

    // x op k for a typed slot x and a number or point constant k; false when
    // no typed instruction does it.
    bool WithConstant(ExecOp op, const Operand& x, const CVnt& k, int dst)
    {
        const bool intK = k.GetType() == vntInt, doubleK = k.GetType() == vntDouble;
        if (!intK && !doubleK)
            return false;
        const int from = Offset(x.index);
        // x - k is x + (-k) as the stack form computes it: an int's negation
        // wraps, a double's is a product by -1.
        const double real = intK ? static_cast<double>(k.GetInt()) : k.GetDouble();
        const double negated = intK ? static_cast<double>(WrapNeg(k.GetInt())) : k.GetDouble() * -1;
        if (x.type == RType::Int && intK) {
            const int i = k.GetInt();
            switch (op) {
            case ExecOp::Add: Emit(ExecOp::RAddIK, dst, from, i); return true;
            case ExecOp::Subtract: Emit(ExecOp::RAddIK, dst, from, WrapNeg(i)); return true;
            case ExecOp::Multiply: Emit(ExecOp::RMulIK, dst, from, i); return true;
            case ExecOp::Remainder:
                if (i == 0 || i == -1)
                    return false;
                Emit(ExecOp::RRemIK, dst, from, i);
                return true;
            default: return false;
            }
        }
        if (x.type == RType::Double || (x.type == RType::Int && doubleK)) {
            const bool fromInt = x.type == RType::Int;
            switch (op) {
            case ExecOp::Add:
                Emit(fromInt ? ExecOp::RAddIDK : ExecOp::RAddDK, dst, from, DoubleConstant(real));
                return true;
            case ExecOp::Subtract:
                Emit(fromInt ? ExecOp::RAddIDK : ExecOp::RAddDK, dst, from, DoubleConstant(negated));
                return true;
            case ExecOp::Multiply:
                Emit(fromInt ? ExecOp::RMulIDK : ExecOp::RMulDK, dst, from, DoubleConstant(real));
                return true;
            case ExecOp::Divide:
                Emit(fromInt ? ExecOp::RDivIDK : ExecOp::RDivDK, dst, from, DoubleConstant(real));
                return true;
            default: return false;
            }
        }
        if (x.type == RType::Point && op == ExecOp::Multiply) {
            Emit(ExecOp::RMulPK, dst, from, DoubleConstant(real));
            return true;
        }
        return false;
    }

    // A call of a function or built-in: the arguments in the temporaries from
    // the one on top, where the value it gives is left. False when it gives
    // none; m_lastCallType is the type of what it gives.
    bool Call(const CNode* node)
    {
        std::vector<const CNode*> arguments;
        const CNode* n = node->m_left;
        for (; n != nullptr && n->m_type == tokComma && n->m_index != tokParam; n = n->m_right)
            arguments.push_back(n->m_left);
        if (n != nullptr)
            arguments.push_back(n);
        const bool builtin = node->m_type == tokBuiltin;
        int expected = 0;
        bool gives = false;
        const CNode* definition = nullptr;
        if (builtin) {
            if (node->m_index < 0 || node->m_index >= BuiltinTable.GetCount())
                throw Outside();
            const CVec<int>& signature = BuiltinTable[node->m_index].m_value;
            expected = signature.GetCount() - 1;
            gives = signature[expected] != kTypeVoid;
        } else {
            definition = m_tables.m_nodes.GetAt(node->m_index);
            expected = DefinitionArgumentCount(definition);
            gives = definition != nullptr && definition->m_valueType != kTypeVoid;
        }
        if (expected < 0 || static_cast<int>(arguments.size()) != expected)
            throw Outside();
        const int first = m_top;
        CVec<int> signature;
        if (!builtin)
            definition->GetSignature(signature);
        bool fits = true;
        // The int move of the argument before, when it is the last
        // instruction: a move of the next argument that follows it at once
        // joins it, one instruction fewer to dispatch.
        int intMove = -1;
        for (int i = 0; i < expected; ++i) {
            const int slot = first + i;
            m_top = slot;
            const int before = Here();
            const Operand value = Expression(arguments[static_cast<size_t>(i)]);
            m_top = slot;
            Temporary();
            const bool moves = value.constant || value.index != slot;
            const ExecOp move = MoveOf(value.type);
            if (moves && move == ExecOp::RMoveInt && intMove >= 0 && intMove == before - 1 && Here() == before) {
                ExecInstr& pair = m_code.ops[static_cast<size_t>(intMove)];
                pair.op = ExecOp::RMoveIntPair;
                pair.c = Reference(value);
                intMove = -1;
            } else if (moves) {
                const int at = Emit(move, Offset(slot), Reference(value));
                intMove = move == ExecOp::RMoveInt ? at : -1;
            } else {
                intMove = -1;
            }
            if (value.type == RType::Any || value.type == RType::None)
                m_holdsAny = true;
            // Not known yet counts as fitting: the last round knows.
            if (!builtin && value.type != RType::None && TypeOfCode(signature[i + 1]) != value.type)
                fits = false;
        }
        m_top = first;
        if (gives)
            Temporary();
        if (builtin) {
            Emit(ExecOp::RBuiltin, node->m_index, NodeIndex(node), first);
            m_lastCallType = RType::Any;
        } else {
            // The function itself, on arguments of its parameters' types,
            // runs this code and returns what it returns.
            const bool itself = definition == m_definition && fits;
            if (itself)
                Emit(ExecOp::RCallSelf, -Here(), first, expected, ExecOp::Halt, m_code.localTypes.empty() ? 0 : 1);
            else
                Emit(ExecOp::RCall, node->m_index, first, expected, ExecOp::Halt, fits ? 1 : 0);
            m_lastCallType = itself ? m_assumed.result : RType::Any;
        }
        if (gives && (m_lastCallType == RType::Any || m_lastCallType == RType::None))
            m_holdsAny = true;
        return gives;
    }

    // Pnt with the routine it has at start-up makes a point of its two
    // arguments read as reals: register code makes it itself.
    static bool MakesItsOwnPoint(const CNode* node)
    {
        return node->m_index == biPnt && GetBuiltinRoutine(biPnt) == PointRoutine() && node->m_left != nullptr &&
               node->m_left->m_type == tokComma && node->m_left->m_index != tokParam &&
               node->m_left->m_right != nullptr && node->m_left->m_right->m_type != tokComma;
    }

    Operand Point(const CNode* node)
    {
        const int slot = m_top;
        const Operand x = Expression(node->m_left->m_left);
        const Operand y = Expression(node->m_left->m_right);
        m_top = slot;
        Emit(ExecOp::RPoint, Offset(Temporary()), Reference(x), Reference(y));
        return InSlot(slot, RType::Point);
    }

    int NodeIndex(const CNode* node)
    {
        m_code.nodes.push_back(node);
        return static_cast<int>(m_code.nodes.size()) - 1;
    }

    // The parser stops far earlier; chains of operators are taken in a loop.
    static constexpr int kMaxNesting = 20000;

    const CProgramTables& m_tables;
    const CNode* m_definition;
    CExecCode& m_code;
    const Assumptions& m_assumed;
    Assumptions m_found;
    std::vector<bool> m_anyPoint;
    int m_base = 0;      // the first temporary
    int m_top = 0;       // the next free temporary
    int m_frameSize = 0; // the slots used
    int m_nesting = 0;
    bool m_holdsAny = false;
    // Whether the code may reach the place of the next instruction.
    bool m_reachable = true;
    RType m_lastCallType = RType::Any;
};

} // namespace

std::unique_ptr<CExecCode> TranslateToRegisters(const CProgramTables& tables, const CNode* definition)
{
    if (!s_registerFunctionCode || definition == nullptr || definition->m_type != tokFunctionDef)
        return nullptr;
    Assumptions assumed;
    // Each round that finds more changes the result's type or a point local's
    // for good, so a few rounds find all.
    for (int round = 0; round < 64; ++round) {
        auto code = std::make_unique<CExecCode>();
        RegisterTranslator translator(tables, definition, *code, assumed);
        if (!translator.Make())
            return nullptr;
        Assumptions found = translator.Found();
        if (found == assumed) {
            if (found.result != RType::None)
                return code;
            // No return gives a value of a known type (each path recurses or
            // ends with an error): what the calls give is taken as any value.
            found.result = RType::Any;
        }
        assumed = found;
    }
    return nullptr;
}
