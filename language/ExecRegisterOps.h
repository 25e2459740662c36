// The instructions of register code (ExecCode.h), included once, inside the
// interpreter's loop in ExecRun.cpp, whose locals and macros they use: args
// is the frame's first slot, sp stays at the frame's top. Each computes its
// values as the instructions of the stack form do, with the same results.
// Register code runs only on arguments of its parameters' types, and an int
// or double local always holds its type; so the typed instructions read the
// payloads of their slots as they stand.

// A slot of the frame and a constant, by byte offset; a reference.
#define KVL_AT(offset) (*reinterpret_cast<CVnt*>(reinterpret_cast<char*>(args) + (offset)))
// Offsets into the constants are byte offsets too, made by the translator's Offset(), so reading a
// constant needs no multiplication by the size of a CVnt.
#define KVL_K(offset) (*reinterpret_cast<const CVnt*>(reinterpret_cast<const char*>(konst) + (offset)))
// The complement keeps the two ranges apart: constant 0 is written ~0 = -1 and so cannot be taken
// for slot 0. The macro evaluates r twice, so r must have no side effects.
#define KVL_OPERAND(r) ((r) >= 0 ? &KVL_AT(r) : &KVL_K(~(r)))
#define KVL_I(offset) KVL_AT(offset).GetInt()
#define KVL_D(offset) KVL_AT(offset).GetDouble()
#define KVL_ID(offset) static_cast<double>(KVL_AT(offset).GetInt())
#define KVL_KD(offset) KVL_K(offset).GetDouble()
// The two slots above the frame's own, for the general arithmetic.
#define KVL_SCRATCH() (args + (code->frameTop - 2))
// The value is computed in full before the store, so the destination may be one of the operands,
// as in i = i + 1, where a and b name the same slot.
#define KVL_INT(name, value)                                                                                      \
    KVL_CASE(name): KVL_AT(ip->a).SetIntValue(value);                                                           \
    KVL_NEXT()
#define KVL_DOUBLE(name, value)                                                                                   \
    KVL_CASE(name): KVL_AT(ip->a).SetDoubleValue(value);                                                        \
    KVL_NEXT()

KVL_CASE(RMove): KVL_AT(ip->a).CopyFrom(*KVL_OPERAND(ip->b));
KVL_NEXT();
// The copy comes first and the conversion works on the destination, since the source may be a
// constant or another local that must keep its own type.
KVL_CASE(RConvert): {
    CVnt& slot = KVL_AT(ip->a);
    slot.CopyFrom(*KVL_OPERAND(ip->b));
    ConvertForStore(slot, ip->type);
    KVL_NEXT();
}
KVL_CASE(RGlobal): KVL_AT(ip->a).CopyFrom(m_tables->m_variables[ip->b].m_value);
KVL_NEXT();
// The conversion happens in a scratch slot: the source stays as it is, and the variable receives
// only the converted value.
KVL_CASE(RStoreGlobal): {
    CVnt& value = *KVL_SCRATCH();
    value.CopyFrom(*KVL_OPERAND(ip->a));
    ConvertForStore(value, ip->type);
    CVar<CVnt>& variable = m_tables->m_variables[ip->b];
    variable.m_value.CopyFrom(value);
    // The scratch slot lies above the frame's own slots, so it is emptied here and no string or
    // matrix stays behind in it.
    Drop(value);
    if (ip->type == vntObject)
        NameObject(variable.m_value, variable.m_name);
    KVL_NEXT();
}
KVL_CASE(RClear): Drop(KVL_AT(ip->a));
KVL_NEXT();
KVL_CASE(RArith): {
    const CVnt* x = KVL_OPERAND(ip->b);
    const CVnt* y = KVL_OPERAND(ip->c);
    // Pairs that NumberArithmetic handles are done here, with the result already in slot a. Only
    // the others pay for the copies and the stored state below.
    if (NumberArithmetic(ip->arith, *x, *y, KVL_AT(ip->a)))
        KVL_NEXT();
    // Any other pair as the stack form computes it, on the two slots on top.
    CVnt* scratch = KVL_SCRATCH();
    scratch[0].CopyFrom(*x);
    scratch[1].CopyFrom(*y);
    KVL_SYNC();
    // StackArithmetic is given the height just above its two operands. With frameTop 6 they are
    // slots 4 and 5, and the height is argBase + 6.
    const bool sound = StackArithmetic(ip->arith, argBase + code->frameTop);
    KVL_RELOAD();
    // The scratch pointer is taken again from args after the reload. The pointers x and y date
    // from before the call and must not be used from here on.
    scratch = KVL_SCRATCH();
    if (!sound)
        KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
    KVL_AT(ip->a).CopyFrom(scratch[0]);
    Drop(scratch[0]);
    KVL_NEXT();
}
KVL_CASE(RPower): {
    CVnt* scratch = KVL_SCRATCH();
    scratch[0].CopyFrom(*KVL_OPERAND(ip->b));
    scratch[1].CopyFrom(*KVL_OPERAND(ip->c));
    // As the stack form's Power.
    const std::int64_t allowed = !m_budgeted || m_stepsLeft >= kMaxPowerProducts / kWorkPerStep
                                     ? kMaxPowerProducts
                                     : m_stepsLeft * kWorkPerStep;
    std::int64_t products = 0;
    const PowerOutcome outcome = Power(scratch[0], scratch[1], allowed, products);
    // The division rounds down, so fewer than kWorkPerStep products cost nothing, whereas Charge
    // rounds up.
    m_stepsLeft -= products / kWorkPerStep;
    // The exponent is dropped before the outcome is looked at, so the failing paths leave it empty
    // as well.
    Drop(scratch[1]);
    if (outcome == PowerOutcome::TooLong)
        KVL_FAIL(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
    if (outcome == PowerOutcome::ZeroDivisor)
        KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
    KVL_AT(ip->a).CopyFrom(scratch[0]);
    Drop(scratch[0]);
    KVL_NEXT();
}
KVL_CASE(RNegate): {
    CVnt& slot = KVL_AT(ip->a);
    slot.CopyFrom(*KVL_OPERAND(ip->b));
    Negate(slot);
    KVL_NEXT();
}
KVL_DOUBLE(RMath, MathFunctionTable[ip->c].m_value(KVL_OPERAND(ip->b)->GetReal()));
// The translator reuses the first temporary as the destination, so slot a may be the slot of x or
// y. Both reals are read before the point is written.
KVL_CASE(RPoint): {
    const double x = KVL_OPERAND(ip->b)->GetReal();
    const double y = KVL_OPERAND(ip->c)->GetReal();
    KVL_AT(ip->a).SetPointValue(x, y);
    KVL_NEXT();
}

KVL_INT(RAddII, WrapAdd(KVL_I(ip->b), KVL_I(ip->c)));
// Subtraction adds the wrapped negation. For 5 - (-2147483648) the negation is again -2147483648,
// and the result is -2147483643, the same as wrapping subtraction gives.
KVL_INT(RSubII, WrapAdd(KVL_I(ip->b), WrapNeg(KVL_I(ip->c))));
KVL_INT(RMulII, WrapMul(KVL_I(ip->b), KVL_I(ip->c)));
KVL_CASE(RRemII): {
    const int y = KVL_I(ip->c);
    if (y == 0)
        KVL_FAIL(execerr::kIntegerDivisionByZero, execerr::kZeroDivisor);
    // A divisor of -1 is answered without %, because the smallest int % -1 overflows, which C++
    // leaves undefined. The remainder is 0 for every left operand anyway. Otherwise the sign
    // follows the left operand: -7 % 3 is -1.
    KVL_AT(ip->a).SetIntValue(y == -1 ? 0 : KVL_I(ip->b) % y);
    KVL_NEXT();
}
// In the IK forms c is the int itself, not an offset. Subtraction of a constant also comes here: x
// - 5 is emitted with c = -5.
KVL_INT(RAddIK, WrapAdd(KVL_I(ip->b), ip->c));
KVL_INT(RMulIK, WrapMul(KVL_I(ip->b), ip->c));
// The divisor needs no test only because WithConstant refuses 0 and -1, which then go through
// RArith. Any other place that emits this instruction must keep that rule.
KVL_INT(RRemIK, KVL_I(ip->b) % ip->c);

// x - y is x + (-y): a double's negation a product by -1, an int's wrapping.
KVL_DOUBLE(RAddDD, KVL_D(ip->b) + KVL_D(ip->c));
KVL_DOUBLE(RSubDD, KVL_D(ip->b) + KVL_D(ip->c) * -1);
KVL_DOUBLE(RMulDD, KVL_D(ip->b) * KVL_D(ip->c));
// Real division has no zero test: with IEEE doubles 1.0 / 0.0 gives infinity and the run goes on,
// unlike the int remainder, which fails.
KVL_DOUBLE(RDivDD, KVL_D(ip->b) / KVL_D(ip->c));
KVL_DOUBLE(RAddDI, KVL_D(ip->b) + KVL_ID(ip->c));
// The int is negated as an int and widened afterwards, so the smallest int stays negative: 0.5 -
// (-2147483648) gives -2147483647.5. WithConstant folds constants by the same rule, and the two
// have to agree.
KVL_DOUBLE(RSubDI, KVL_D(ip->b) + WrapNeg(KVL_I(ip->c)));
KVL_DOUBLE(RMulDI, KVL_D(ip->b) * KVL_ID(ip->c));
KVL_DOUBLE(RDivDI, KVL_D(ip->b) / KVL_ID(ip->c));
KVL_DOUBLE(RAddID, KVL_ID(ip->b) + KVL_D(ip->c));
KVL_DOUBLE(RSubID, KVL_ID(ip->b) + KVL_D(ip->c) * -1);
KVL_DOUBLE(RMulID, KVL_ID(ip->b) * KVL_D(ip->c));
KVL_DOUBLE(RDivID, KVL_ID(ip->b) / KVL_D(ip->c));
// The constant is always a double here: WithConstant widens an int constant beside a double slot
// before it puts it in the list, so KVL_KD may read the payload directly.
KVL_DOUBLE(RAddDK, KVL_D(ip->b) + KVL_KD(ip->c));
KVL_DOUBLE(RMulDK, KVL_D(ip->b) * KVL_KD(ip->c));
KVL_DOUBLE(RDivDK, KVL_D(ip->b) / KVL_KD(ip->c));
KVL_DOUBLE(RAddIDK, KVL_ID(ip->b) + KVL_KD(ip->c));
KVL_DOUBLE(RMulIDK, KVL_ID(ip->b) * KVL_KD(ip->c));
KVL_DOUBLE(RDivIDK, KVL_ID(ip->b) / KVL_KD(ip->c));

// Points as the stack form's point arithmetic takes them.
KVL_CASE(RAddPP): {
    // Both points are copied out first, since the destination may be the slot of either operand.
    const Ccmplx p = KVL_AT(ip->b).GetPoint(), q = KVL_AT(ip->c).GetPoint();
    KVL_AT(ip->a).SetPointValue(p.x + q.x, p.y + q.y);
    KVL_NEXT();
}
KVL_CASE(RSubPP): {
    const Ccmplx p = KVL_AT(ip->b).GetPoint(), q = KVL_AT(ip->c).GetPoint();
    KVL_AT(ip->a).SetPointValue(p.x + q.x * -1, p.y + q.y * -1);
    KVL_NEXT();
}
KVL_CASE(RMulPP): {
    const Ccmplx p = KVL_AT(ip->b).GetPoint(), q = KVL_AT(ip->c).GetPoint();
    // This is the complex product: (1, 2) * (3, 4) gives x = 3 - 8 = -5 and y = 6 + 4 = 10.
    KVL_AT(ip->a).SetPointValue(p.x * q.x - p.y * q.y, p.y * q.x + p.x * q.y);
    KVL_NEXT();
}
#define KVL_POINT_TIMES(name, factor)                                                                             \
    KVL_CASE(name): {                                                                                            \
        const Ccmplx p = KVL_AT(ip->b).GetPoint();                                                                \
        const double k = factor;                                                                                  \
        KVL_AT(ip->a).SetPointValue(p.x * k, p.y * k);                                                            \
        KVL_NEXT();                                                                                               \
    }
// Here the factor is operand b and the point operand c, the reverse of KVL_POINT_TIMES. As there,
// both are read before the store.
#define KVL_TIMES_POINT(name, factor)                                                                             \
    KVL_CASE(name): {                                                                                            \
        const double k = factor;                                                                                  \
        const Ccmplx q = KVL_AT(ip->c).GetPoint();                                                                \
        KVL_AT(ip->a).SetPointValue(k * q.x, k * q.y);                                                            \
        KVL_NEXT();                                                                                               \
    }
KVL_POINT_TIMES(RMulPD, KVL_D(ip->c))
KVL_POINT_TIMES(RMulPI, KVL_ID(ip->c))
KVL_TIMES_POINT(RMulDP, KVL_D(ip->b))
KVL_TIMES_POINT(RMulIP, KVL_ID(ip->b))
KVL_POINT_TIMES(RMulPK, KVL_KD(ip->c))
#undef KVL_POINT_TIMES
#undef KVL_TIMES_POINT

KVL_CASE(RMoveInt): KVL_AT(ip->a).SetIntValue(KVL_OPERAND(ip->b)->GetInt());
KVL_NEXT();
KVL_CASE(RMoveDouble): KVL_AT(ip->a).SetDoubleValue(KVL_OPERAND(ip->b)->GetDouble());
KVL_NEXT();
KVL_CASE(RMovePoint): {
    const Ccmplx p = KVL_OPERAND(ip->b)->GetPoint();
    KVL_AT(ip->a).SetPointValue(p.x, p.y);
    KVL_NEXT();
}

// The target counts from the jump itself, as Bind sets it: a jump at index 4 that lands at 9 has a
// = 5. When the condition holds, pc is left alone.
KVL_CASE(RJumpUnlessTrue): if (!IsTrue(*KVL_OPERAND(ip->b))) pc = ip + ip->a;
KVL_NEXT();
KVL_CASE(RJumpUnlessCompare): {
    const CVnt& x = *KVL_OPERAND(ip->b);
    const CVnt& y = *KVL_OPERAND(ip->c);
    // Equality of any two values goes through CValueEquals; Compare is asked only for the four
    // orderings.
    const bool holds = ip->arith == ExecOp::Equal      ? CValueEquals(x, y)
                       : ip->arith == ExecOp::NotEqual ? !CValueEquals(x, y)
                                                       : Compare(ip->arith, x, y);
    if (!holds)
        pc = ip + ip->a;
    KVL_NEXT();
}
// With n steps left, n more steps pass and the next one calls OutOfSteps. Charge leaves 0 in a run
// without a budget, so such a run arrives there at its next loop step. The state is stored before
// the call and the local pointers are loaded again after it.
#define KVL_REGISTER_STEP()                                                                                       \
    if (--m_stepsLeft < 0) {                                                                                      \
        KVL_SYNC();                                                                                               \
        OutOfSteps();                                                                                             \
        KVL_RELOAD();                                                                                             \
    }
// This closes a while loop whose condition is more than one typed test. The jump goes back to the
// start of the condition, so a is negative: from index 8 to 3 it is -5.
KVL_CASE(RLoop): KVL_REGISTER_STEP();
pc = ip + ip->a;
KVL_NEXT();

// Ints compare as ints, doubles as reals; equality of doubles is that of
// their values.
#define KVL_TEST_Lt(x, y) ((x) < (y))
#define KVL_TEST_Le(x, y) ((x) <= (y))
#define KVL_TEST_Gt(x, y) ((x) > (y))
#define KVL_TEST_Ge(x, y) ((x) >= (y))
#define KVL_TEST_Eq(x, y) ((x) == (y))
#define KVL_TEST_Ne(x, y) (!((x) == (y)))
// The jump depends on the result of the test as written, not on an opposite test: with a NaN both
// x < y and x >= y are false, so one cannot stand for the negation of the other. The step is
// pasted before the test, so the operands are read through args after any reload.
#define KVL_TEST_FORM(prefix, test, form, x, y, step, jumpWhen)                                                  \
    KVL_CASE(prefix##test##form): step if (KVL_TEST_##test(x, y) == (jumpWhen)) pc = ip + ip->a;                \
    KVL_NEXT();
#define KVL_TEST_FORMS(prefix, test, step, jumpWhen)                                                              \
    KVL_TEST_FORM(prefix, test, II, KVL_I(ip->b), KVL_I(ip->c), step, jumpWhen)                                   \
    KVL_TEST_FORM(prefix, test, IK, KVL_I(ip->b), ip->c, step, jumpWhen)                                          \
    KVL_TEST_FORM(prefix, test, DD, KVL_D(ip->b), KVL_D(ip->c), step, jumpWhen)                                   \
    KVL_TEST_FORM(prefix, test, DK, KVL_D(ip->b), KVL_KD(ip->c), step, jumpWhen)
// Six tests in four operand forms make the 24 of kRegisterTestForms. The handlers must cover the
// same names as KVL_REGISTER_TESTS in the enumeration, whose order LoopWhileOf relies on.
#define KVL_TESTS(prefix, step, jumpWhen)                                                                         \
    KVL_TEST_FORMS(prefix, Lt, step, jumpWhen)                                                                    \
    KVL_TEST_FORMS(prefix, Le, step, jumpWhen)                                                                    \
    KVL_TEST_FORMS(prefix, Gt, step, jumpWhen)                                                                    \
    KVL_TEST_FORMS(prefix, Ge, step, jumpWhen)                                                                    \
    KVL_TEST_FORMS(prefix, Eq, step, jumpWhen)                                                                    \
    KVL_TEST_FORMS(prefix, Ne, step, jumpWhen)
// For while (i < 10) on an int local, RJumpUnlessLtIK tests once at the top without taking a step.
// RLoopWhileLtIK at the bottom then takes a step, tests again and jumps to the first instruction
// of the body.
KVL_TESTS(RJumpUnless, , false)
KVL_TESTS(RLoopWhile, KVL_REGISTER_STEP(), true)
#undef KVL_TESTS
#undef KVL_TEST_FORMS
#undef KVL_TEST_FORM
#undef KVL_TEST_Lt
#undef KVL_TEST_Le
#undef KVL_TEST_Gt
#undef KVL_TEST_Ge
#undef KVL_TEST_Eq
#undef KVL_TEST_Ne
#undef KVL_REGISTER_STEP

KVL_CASE(RCall): {
    // Code already made is taken straight from m_rootCode. A negative index becomes a huge size_t,
    // fails the bound and is left to CodeOfRoot, like an index whose code is not made yet.
    callee = static_cast<size_t>(ip->a) < m_rootCode.size() ? m_rootCode[static_cast<size_t>(ip->a)].get() : nullptr;
    if (callee == nullptr) {
        KVL_SYNC();
        callee = CodeOfRoot(ip->a);
    }
    callCount = ip->c;
    // b is a slot index, not a byte offset, so it adds directly to argBase.
    callBase = argBase + ip->b;
    const CExecCode* form = callee->registerForm.get();
    // Type 1 means the translator found that the arguments fit, so the check is skipped. Otherwise
    // their types are compared now, and on a mismatch the stack form of the callee runs.
    if (form != nullptr && (ip->type != 0 || ArgumentsFit(*form, stack + callBase)))
        callee = form;
    callHeight = sp;
    goto enterFunction;
}
// The running code is already the register form and the translator emits this only when the
// arguments fit, so there is neither a look-up nor a type check.
KVL_CASE(RCallSelf): {
    // This code again: the function itself, on arguments of its types.
    callee = code;
    callCount = ip->c;
    callBase = argBase + ip->b;
    callHeight = sp;
    goto enterFunction;
}
KVL_CASE(RBuiltin): {
    KVL_SYNC();
    const BuiltinRoutine routine = GetBuiltinRoutine(ip->a);
    if (routine == nullptr)
        throw CExecuteError(this, execerr::kNotAvailable, BuiltinTable[ip->a].m_name);
    const CVec<int>& signature = BuiltinTable[ip->a].m_value;
    // A built-in's signature ends with its result type, so three entries mean two arguments. A
    // function's signature differs: its parameters start at entry 1.
    const int count = signature.GetCount() - 1;
    const int first = argBase + ip->c;
    // The routine takes its arguments off the top and leaves its value in
    // the place of the first.
    expected = first + (signature[count] == kTypeVoid ? 0 : 1);
    // With first = 13 and two arguments the routine starts at height 15 and must end at 14, or at
    // 13 when it gives no value.
    m_height = first + count;
    if (code->dropsOnReturn)
        RunRoutineInFrame(routine, *code->nodes[static_cast<size_t>(ip->b)], argBase + code->frameTop);
    else
        routine(*this, *code->nodes[static_cast<size_t>(ip->b)]);
    // The routine may have made the stack grow and move, so every pointer into it is taken again
    // before the frame is used.
    stack = m_stack.data();
    args = stack + argBase;
    locals = stack + localBase;
    // A routine that took or left the wrong number of values is an error; the stack is first cut
    // to the lower of the two heights.
    if (m_height != expected) {
        CutBack(expected < m_height ? expected : m_height);
        KVL_FAIL(execerr::kBadParameterOrder, execerr::kUnknownError);
    }
    // The height goes back to the frame's top; the result stays in the first argument's slot,
    // where the translator expects it.
    m_height = sp;
    KVL_NEXT();
}
KVL_CASE(RReturn): {
    // The result is copied to slot 0, the place of the caller's first argument, before anything is
    // dropped, because the reference may name a slot that the loop clears. The loop starts at 1 to
    // keep it.
    args[0].CopyFrom(*KVL_OPERAND(ip->a));
    if (code->dropsOnReturn)
        for (int i = 1; i < code->frameTop; ++i)
            Drop(args[i]);
    goto restoreFrame;
}
// The store may be several statements, as for a point, where the value is copied out before slot 0
// is overwritten; the braces of the case keep its local variable inside.
#define KVL_RETURN_TYPED(name, store)                                                                             \
    KVL_CASE(name): {                                                                                             \
        store;                                                                                                    \
        if (code->dropsOnReturn)                                                                                  \
            for (int i = 1; i < code->frameTop; ++i)                                                              \
                Drop(args[i]);                                                                                    \
        goto restoreFrame;                                                                                        \
    }
KVL_RETURN_TYPED(RReturnInt, args[0].SetIntValue(KVL_OPERAND(ip->a)->GetInt()))
KVL_RETURN_TYPED(RReturnDouble, args[0].SetDoubleValue(KVL_OPERAND(ip->a)->GetDouble()))
KVL_RETURN_TYPED(RReturnPoint, const Ccmplx p = KVL_OPERAND(ip->a)->GetPoint(); args[0].SetPointValue(p.x, p.y))
#undef KVL_RETURN_TYPED
KVL_CASE(RReturnVoid): {
    // There is no result to keep, so the clearing starts at slot 0.
    if (code->dropsOnReturn)
        for (int i = 0; i < code->frameTop; ++i)
            Drop(args[i]);
    goto restoreFrame;
}
KVL_CASE(REndOfBody): {
    // No return on this path: the value on top of the frame's arguments and
    // locals is the result, or an empty value of the result type when there
    // is none.
    int kept = 0;
    if (code->resultType != kTypeVoid) {
        // With two arguments and one local, last is 2 and that local is the result; with neither,
        // last is -1 and an empty value is made. EndOfBody in the translator derives the result's
        // type from the same slot, so both must pick alike.
        const int last = code->paramCount + static_cast<int>(code->localTypes.size()) - 1;
        if (last >= 0)
            args[0].CopyFrom(args[last]);
        else
            MakeEmpty(args[0], code->resultType);
        // Slot 0 now holds the result and is spared by the loop below; a void function clears it
        // too.
        kept = 1;
    }
    if (code->dropsOnReturn)
        for (int i = kept; i < code->frameTop; ++i)
            Drop(args[i]);
    goto restoreFrame;
}

#undef KVL_INT
#undef KVL_DOUBLE
#undef KVL_SCRATCH
#undef KVL_KD
#undef KVL_ID
#undef KVL_D
#undef KVL_I
#undef KVL_OPERAND
#undef KVL_K
#undef KVL_AT
