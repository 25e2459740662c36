#pragma once
// The texts of expression fields (dialog fields, real values typed as text,
// settings typed at the command-line bar) evaluate as one expression list of
// the program language. The language knows the constant as the name pi, while
// users write π, so a field reads every π outside quotes as pi first; the
// language itself is not changed.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

using FieldEvaluator = bool (*)(const CString& text, CVec<CVnt>& out);

// The language's evaluation entry, bound at start-up; unbound, no text
// evaluates.
void BindFieldEvaluator(FieldEvaluator evaluator);
// Tests put their own evaluator in place; null restores the bound one.
void SetFieldEvaluator(FieldEvaluator evaluator);

// text with each π (outside double quotes) written as " pi ": the blanks keep
// it from joining a neighbouring name or number.
CString ReadPiAsName(const CString& text);

// Evaluates the field text (π read as pi); out receives the values in order.
// False when the text does not evaluate.
bool EvaluateFieldExpression(const CString& text, CVec<CVnt>& out);
