#pragma once
// The working half of the function definition dialog: the fields checked in
// their order, the program of the chosen kind assembled from the text
// templates, run, and the objects it made completed with a description
// text, parameter lists that drive them and, for graphs, the end points of
// their pieces; a dialog-made object read back into the fields, and an
// edited object replaced by its redefinition. No widget here: the dialog
// gives the field texts and focuses the field a failure names.
#include <set>

#include "core/Interval.h"
#include "core/NamedVar.h"
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"

class CKorvalineDoc;
class CMyObj;
class CMultiPoly;
class CProgram;
class CTextObj;

// The activities of the selector, 0 to 10.
inline constexpr int kFunDefinitionKinds = 11;
// The first line of every program the dialog makes.
inline constexpr char kFromDialogTag[] = "/*fromdialog*/";

// The controls of the fields (the dialog's template uses them too).
inline constexpr int kFunFunctionsField = 3111;
inline constexpr int kFunIntervalsField = 3112;
inline constexpr int kFunRealParametersField = 3113;
inline constexpr int kFunIntParametersField = 3114;
inline constexpr int kFunPointsField = 3115;
inline constexpr int kFunCommentsField = 3116;

struct FunDefinitionFields {
    CString functions;
    CString intervals;
    CString rparameters;
    CString nparameters;
    CString nrofpoints;
    CString comments;
    int kind = 0;
};

// The default fields (texts 501 to 505), kind 0.
FunDefinitionFields DefaultFunDefinitionFields();

class FunDefinition {
public:
    explicit FunDefinition(CKorvalineDoc* doc) : m_doc(doc) {}

    // Checks the fields in their order and builds the object of the kind;
    // 0 when it was made, else the field to focus (a message has been shown).
    // With shift, parameter lists already in the drawing are used again.
    int Define(const FunDefinitionFields& fields, bool shift);

    // The object the run made (null before a successful run).
    CMyObj* GetCreated() const { return m_created; }
    CTextObj* GetDescription() const { return m_description; }
    const CString& GetProgramText() const { return m_program; }
    const CString& GetName() const { return m_name; }
    const CNamedVarVec<CVnt>& GetParameters() const { return m_parameters; }
    const CStringArray& GetFormulas() const { return m_formulas; }

    // The old object replaced by the new one made by the last Define: both
    // exist, their records list as many masters, the new one has at least as
    // many pieces. False, with both kept, otherwise. readFunctions: the
    // functions text that was read back from the old object (its
    // description text is found by it).
    bool ReplaceOld(CMyObj* oldObj, const CString& readFunctions);

    // A name of letters random lower-case letters and digits digits that is
    // no word of the language and none that taken holds; added to taken.
    static CString NewIdentifier(int letters, int digits, std::set<CString>& taken);

private:
    void Clear();
    bool CheckParameters(const FunDefinitionFields& fields);
    bool CheckFormula(const CString& formula);
    bool CheckPointCount(const CString& text) const;
    bool CheckIntervals(const FunDefinitionFields& fields);
    bool IsParameter(const CString& name) const;

    bool BuildGraph(const FunDefinitionFields& fields);
    // Kind 1: the frame, its centre and the centre's coordinates, the
    // formula and its value at them, the curve restricted to the frame;
    // on failure everything it made is taken out again (FunDefinitionImplicit.cpp).
    bool BuildImplicitCurve(const FunDefinitionFields& fields);
    bool MakeImplicitParts(const FunDefinitionFields& fields);
    CMyObj* MakeImplicitFormula(const FunDefinitionFields& fields);
    bool ReplaceOldImplicit(CMyObj* oldObj, const CString& readFunctions);
    void DeleteOldDescription(const CString& readFunctions);
    bool BuildFromTemplates(const FunDefinitionFields& fields);
    bool RunFunction(int k);
    bool PostProcess(const FunDefinitionFields& fields, bool shift);
    bool MakeDescription(const FunDefinitionFields& fields);
    // The record that joins the object to its lists keeps the kind of the
    // definition as its parameter.
    bool MakeParameterLists(CMyObj* anchor, bool shift, int kind);
    bool MakeEndPoints(CMultiPoly* graph);
    CString CommentPart(const FunDefinitionFields& fields) const;

    CKorvalineDoc* m_doc;
    CString m_program;
    CString m_declarations;
    CNamedVarVec<CVnt> m_parameters;
    CStringArray m_formulas;
    CVec<CString> m_formulaVariables;
    CVec<CInterv> m_intervals;
    CString m_boundsText;
    // lower 1, upper 1, lower 2, upper 2, ... with open ends moved inward.
    CVec<double> m_boundValues;
    CString m_name;
    std::set<CString> m_taken;
    CMyObj* m_created = nullptr;
    CTextObj* m_description = nullptr;
};

// Reads a dialog-made object back into the fields: the program bound to obj
// begins with the tag; false for any other object (fields unchanged).
bool ReadBackFunDefinition(CMyObj* obj, FunDefinitionFields& fields);
// An implicit curve made by the dialog: the formula its value is computed
// by, the parameter lists among the masters, the frame as the intervals;
// false for a curve without that formula (fields unchanged).
bool ReadBackImplicitDefinition(CMyObj* obj, FunDefinitionFields& fields);
