#pragma once
// The vocabulary of the construction language: reserved words, math
// functions, symbolic constants, the template and signature texts shown by
// the editor's bars, and the names of the type codes. Built once at start-up
// and only read afterwards.
#include "core/NamedVar.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

using MathFunction = double (*)(double);

// The reserved words; a word's index is its token value (KeywordIndex).
extern CVec<CString> KeywordTable;
// The one-argument math functions, cos to sign.
extern CNamedVarVec<MathFunction> MathFunctionTable;
// pi, euler, gold, true, false, epsilon, infinity.
extern CNamedVarVec<CVnt> ConstantTable;
// The names of the nine language templates (strings 401 to 409).
extern CVec<CString> LanguageTemplateNames;
// One signature text per math function (string 201 + index).
extern CVec<CString> MathFunctionSignatures;

// Fills the math functions, the constants, the reserved words and the
// built-in table, in that order; a second call changes nothing.
void BuildLanguageTables();
// Fills the template names and the math-function signatures; a second call
// changes nothing.
void LoadLanguageTemplates();

// The text inserted for language template i (string 301 + i).
CString LanguageTemplateText(int i);
// The name of a type code (string 721 + code): "int" ... "tool", "symbolic"
// for the construction kind; empty for codes without a name.
CString TypeCodeName(int code);
