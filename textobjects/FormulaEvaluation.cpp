// Lists that show the value of a formula at the values of other lists.
#include <cmath>
#include <vector>

#include "core/KindIds.h"
#include "objects/DepData.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/Formula.h"
#include "textobjects/FormulaLanguage.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"

void CMyList::InitEvaluation(const Ccmplx& at, BOOL dms)
{
    m_a = at;
    m_anchor = at;
    m_text = LoadResString(kEvaluationCaptionText) + " = ";
    m_listKind = kEvaluation;
    m_valueKind = kReal;
    m_valueWidth = 1;
    m_factor = GetListDefinitionKind(0).factor;
    m_values.Add(CVnt(1.0));
    m_dms = dms ? 1 : 0;
    if (m_scheme != nullptr)
        if (CDepData* record = m_scheme->GetRecord(this))
            EvaluateFormulaValue(record);
}

void CMyList::EvaluateFormulaValue(CDepData* rec)
{
    FormulaLanguage* language = GetFormulaLanguage();
    if (rec == nullptr || rec->m_masters.IsEmpty() || language == nullptr)
        return;
    auto* formula = dynamic_cast<CFormula*>(rec->m_masters.GetHead());
    const CNode* function = formula != nullptr && formula->m_program != nullptr ? formula->CurrentFunction() : nullptr;
    if (function == nullptr)
        return;
    const int count = formula->m_argCount;
    if (count < 0)
        return;
    // Each argument is value 0 of its list, a table's first value too. The
    // formula's parameters are reals: a list whose value 0 is no real number
    // (a complex value, no value) leaves the result as it was.
    std::vector<double> args(static_cast<size_t>(count), 0.0);
    for (int i = 0; i < count; ++i) {
        if (!ListRealValueZero(rec->GetMasterAtParam(i), &args[static_cast<size_t>(i)]))
            return;
    }
    double result = 0.0;
    if (!language->Evaluate(formula->m_program, function, args.data(), count, &result) ||
        std::isnan(result))
        return;
    ValueAt(0) = CVnt(result);
    SetValueText(result);
}
