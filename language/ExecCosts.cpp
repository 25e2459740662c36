// What work costs that grows with its operands, so that the step budget
// bounds the time of a run whatever its values hold.
#include "core/Matrix.h"
#include "language/ExecuteError.h"
#include "language/Executor.h"
#include "language/ExecutorLimits.h"

void CExecutor::Charge(std::int64_t work)
{
    if (work <= 0)
        return;
    m_stepsLeft -= (work + kWorkPerStep - 1) / kWorkPerStep;
    if (m_stepsLeft >= 0)
        return;
    if (m_budgeted)
        Fail(execerr::kStepBudgetSpent, execerr::kEndlessLoop);
    // A run without a budget asks its pulse at the next loop or call, where
    // the executor's state is stored and a paint meanwhile is safe.
    m_stepsLeft = 0;
}

void CExecutor::ChargeOperation(ExecOp op, const CVnt& a, const CVnt& b)
{
    const CString* left = a.GetString();
    const CString* right = b.GetString();
    if (left != nullptr) {
        // Only a sum of two strings makes a new one.
        if (op != ExecOp::Add || right == nullptr)
            return;
        const std::int64_t length = static_cast<std::int64_t>(left->GetLength()) + right->GetLength();
        if (length > s_maxStringLength)
            Fail(execerr::kStringTooLong, execerr::kSizeLimit);
        ChargeText(length);
        return;
    }
    const TMatrix<double>* m = a.GetMatrix();
    const TMatrix<double>* n = b.GetMatrix();
    if (m == nullptr || n == nullptr)
        return;
    const std::int64_t rows = m->GetRows(), cols = m->GetCols();
    switch (op) {
    case ExecOp::Add:
    case ExecOp::Subtract:
        Charge(rows * cols);
        break;
    case ExecOp::Multiply:
        Charge(rows * cols * n->GetCols());
        break;
    case ExecOp::Divide: {
        // The inverse of the square right side, then its product.
        const std::int64_t side = n->GetRows();
        Charge(side * side * side + side * side * cols);
        break;
    }
    default:
        break;
    }
}
