/*
 * Fills the tables of words, functions and constants in which names of the language are looked up,
 * and fetches the related texts from the string resources. Entries are found by position, so the
 * order of each list is part of its meaning: an index serves as token value or as offset into a
 * run of string ids. BuildLanguageTables has to run before LoadLanguageTemplates, which loads one
 * signature for each math function already in the table.
 */
#include "language/LanguageTables.h"

#include <cmath>

#include "core/RealFunctions.h"
#include "language/BuiltinTable.h"
#include "language/TokenCodes.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

CVec<CString> KeywordTable;
CNamedVarVec<MathFunction> MathFunctionTable;
CNamedVarVec<CVnt> ConstantTable;
CVec<CString> LanguageTemplateNames;
CVec<CString> MathFunctionSignatures;

namespace {

constexpr int kTemplateCount = 9;

// The order must match the kw constants, since a word's position is its token value. The array has
// kwCount places, so a word too few would leave a null pointer at the end.
const char* const kKeywords[kwCount] = {
    "int",          "double",       "point",          "shape",
    "string",       "matrix",       "void",           "return",
    "if",           "while",        "else",           "plot",
    "calc",         "CreateTrans",  "list",           "RelMasters",
    "DependenceParameters",         "SetPointList",   "SetMatrix",
    "ObjectParameters",             "stage",          "tool",
    "StageSelects", "StageDefines", "CreateTool",     "BuildList",
    "SetDataEx",    "GetListElmObsolete",             "SetListElm",
    "CopyAllData",  "AddListElements",                "GetLastObject",
    "SetMatrixInit",
};

// The position of a function also selects its signature text: cos is 0 and exp is 1, so a new
// function needs its string at the same offset. Arguments outside the domain raise no error;
// sqrt(-1) gives NaN.
void AddMathFunctions()
{
    const struct {
        const char* name;
        MathFunction function;
    } functions[] = {
        {"cos", [](double x) { return std::cos(x); }},
        {"exp", [](double x) { return std::exp(x); }},
        {"sin", [](double x) { return std::sin(x); }},
        {"log", [](double x) { return std::log(x); }},
        {"atan", [](double x) { return std::atan(x); }},
        {"tan", [](double x) { return std::tan(x); }},
        {"acos", [](double x) { return std::acos(x); }},
        {"asin", [](double x) { return std::asin(x); }},
        {"sqrt", [](double x) { return std::sqrt(x); }},
        {"abs", [](double x) { return std::fabs(x); }},
        {"sinh", [](double x) { return std::sinh(x); }},
        {"cosh", [](double x) { return std::cosh(x); }},
        {"tanh", [](double x) { return std::tanh(x); }},
        {"ceil", [](double x) { return std::ceil(x); }},
        {"floor", [](double x) { return std::floor(x); }},
        {"sign", [](double x) { return Sign(x); }},
    };
    for (const auto& f : functions)
        MathFunctionTable.Add(CVar<MathFunction>(f.name, f.function));
}

// true and false are the ints 1 and 0, the others doubles. infinity is the finite number 1e10, so
// arithmetic with it gives ordinary values.
void AddConstants()
{
    ConstantTable.Add(CVar<CVnt>("pi", CVnt(3.141592653589793)));
    ConstantTable.Add(CVar<CVnt>("euler", CVnt(2.718281828459045)));
    ConstantTable.Add(CVar<CVnt>("gold", CVnt(0.6180339887498949)));
    ConstantTable.Add(CVar<CVnt>("true", CVnt(1)));
    ConstantTable.Add(CVar<CVnt>("false", CVnt(0)));
    ConstantTable.Add(CVar<CVnt>("epsilon", CVnt(1e-8)));
    ConstantTable.Add(CVar<CVnt>("infinity", CVnt(1e10)));
}

} // namespace

void BuildLanguageTables()
{
    // The keywords stand for all the tables here: filled once, they stop a second call from adding
    // every entry twice.
    if (!KeywordTable.IsEmpty())
        return;
    AddMathFunctions();
    AddConstants();
    for (const char* word : kKeywords)
        KeywordTable.Add(CString(word));
    BuildBuiltinTable();
}

// With an empty math table no signature would be loaded, and a later call would not make up for
// it, because the template names already present end it at once.
void LoadLanguageTemplates()
{
    if (!LanguageTemplateNames.IsEmpty())
        return;
    for (int i = 0; i < kTemplateCount; ++i)
        LanguageTemplateNames.Add(LoadResString(kFirstTemplateName + i));
    for (int i = 0; i < MathFunctionTable.GetCount(); ++i)
        MathFunctionSignatures.Add(LoadResString(kFirstSignatureText + i));
}

CString LanguageTemplateText(int i)
{
    return i < 0 || i >= kTemplateCount ? CString() : LoadResString(kFirstTemplateText + i);
}

// The codes from vntInt to kTypeVoid form one unbroken range; the other four named codes are
// tested one by one.
CString TypeCodeName(int code)
{
    const bool named = (code >= vntInt && code <= kTypeVoid) || code == vntList || code == vntStage ||
                       code == vntTool || code == vntSymbolic;
    return named ? LoadResString(kFirstTypeName + code) : CString();
}
