/*
 * Turns the fields of the function definition dialog into a program, runs it, and sets the object
 * it makes on the sheet with a description and parameter lists. Define clears the working state,
 * then checks parameters, formulas, point count and intervals in that order, because later checks
 * use what earlier ones stored; it returns 0 or the field to correct. ReadBackFunDefinition goes
 * the other way, from an object's program text to fields, and ReplaceOld puts a newly made object
 * into the old one's place in its scheme. Both pass implicit curves on to separate functions.
 */
#include "dialogs/FunDefinition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/CmplxPointArrays.h"
#include "core/KindIds.h"
#include "core/Palette.h"
#include "core/SmallUtilities.h"
#include "core/TextScan.h"
#include "core/TextSearch.h"
#include "core/Tolerance.h"
#include "dialogs/FunBuilder.h"
#include "document/KorvalineDoc.h"
#include "figures/MultiPoly.h"
#include "figures/Trans.h"
#include "kinds/FreePlace.h"
#include "language/Executor.h"
#include "language/ScrGenData.h"
#include "language/Program.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/Formula.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

// The description text: Courier New 10 points in palette colour 13.
constexpr int kDescriptionPoints = 10;
constexpr int kDescriptionColor = 13;
// The room the description keeps around it from what is drawn.
constexpr int kDescriptionMargin = 6;
constexpr int kMaxNameTries = 10000;

// A formula may use these names undeclared; CheckFormula refuses any other name that is not a
// parameter. Clear also reserves them, so that generated names keep away from them.
const char* const kFreeVariables[] = {"x", "y", "t", "fi"};
// The names the templates use for themselves.
const char* const kTemplateNames[] = {"z", "zu", "zv", "zp", "zq", "zr", "Draw", "Make"};

bool FunIsFreeVariable(const CString& name)
{
    return std::any_of(std::begin(kFreeVariables), std::end(kFreeVariables),
                       [&](const char* v) { return name == v; });
}

CString FunTrimmedField(const CString& text)
{
    CString t = text;
    t.Trim();
    return t;
}

// Splits at every comma, as the functions field is read.
void FunSplitFormulas(const CString& text, CStringArray& out)
{
    // The loop runs one step past the last character so that the final piece is added as well:
    // "x,x*x" gives "x" and "x*x". The end test must stand before text[i], which would otherwise
    // be read at the text's length.
    int start = 0;
    for (int i = 0; i <= text.GetLength(); ++i)
        if (i == text.GetLength() || text[i] == ',') {
            out.Add(text.Mid(start, i - start));
            start = i + 1;
        }
}

// The names between the parentheses of "double f( double a, double b ) ...".
void FunctionTextParameters(const CString& functionText, CVec<CString>& out)
{
    const int open = functionText.Find('(');
    const int close = functionText.Find(')', open + 1);
    if (open < 0 || close < 0)
        return;
    // For the head in the example above, the list is " double a, double b "; skipping the type
    // word leaves a and b. When a parenthesis is missing, out stays as it was.
    const CString list = functionText.Mid(open + 1, close - open - 1);
    int pos = 0;
    CString word;
    while (NextIdentifier(list, pos, word))
        if (word != "double")
            out.Add(word);
}

// Every word of text (letters, digits, '_') into names.
void FunCollectWords(const CString& text, std::set<CString>& names)
{
    int pos = 0;
    CString word;
    while (NextIdentifier(text, pos, word))
        names.insert(word);
}

// A comment of the user ends the program's comment only where it says so.
CString FunCommentSafe(const CString& text)
{
    CString safe = text;
    while (safe.Replace("*/", "* /") > 0) {
    }
    return safe;
}

// The templates of a kind and the function that is run.
struct FunKindTemplates {
    // The template titles are the prefix with a number from 1 to count, so "grad" with 3 stands
    // for grad1, grad2 and grad3. The function member is the index given to GetFunctionNode after
    // compiling.
    const char* prefix;
    int count;
    int function;
    const char* namePrefix; // null: the object keeps its name
};

const FunKindTemplates* TemplatesOfKind(int kind)
{
    // The row number is the kind, so the rows must keep their order. Kinds 0 and 1 have no
    // numbered templates: BuildGraph names its own and the implicit curve is built elsewhere. The
    // name prefixes also serve ReadBackFunDefinition to tell the transformations apart, so none
    // may be the beginning of another, and a changed prefix would no longer be recognised on
    // objects that carry the earlier one.
    static const FunKindTemplates table[kFunDefinitionKinds] = {
        {"", 0, 1, nullptr},
        {"", 0, 0, nullptr},
        {"trans", 4, 3, nullptr},
        {"transunit", 4, 3, "Unit Vf - "},
        {"grad", 3, 2, "Grad-Trans - "},
        {"gradunit", 3, 2, "Unit-grad Vf - "},
        {"rotgrad", 3, 2, "Rot-grad-Trans - "},
        {"rotgradunit", 3, 2, "Unit-rot-grad Vf - "},
        {"curve", 1, 1, nullptr},
        {"polarcurve", 1, 2, nullptr},
        {"potential", 3, 2, "Potential - "},
    };
    return kind >= 0 && kind < kFunDefinitionKinds ? &table[kind] : nullptr;
}

// Kind 1 needs intervals but no point count, since its intervals are the sides of a frame. Kind 10
// is in none of these groups; PostProcess names it separately where it is laid out like a
// transformation.
bool KindUsesIntervals(int kind) { return kind == 0 || kind == 1 || kind == 8 || kind == 9; }
bool KindUsesPoints(int kind) { return kind == 0 || kind == 8 || kind == 9; }
bool KindIsTransformation(int kind) { return kind >= 2 && kind <= 7; }

CKorvalineView* FunFirstViewOf(CKorvalineDoc* doc) { return doc != nullptr ? doc->GetFirstView() : nullptr; }

// The group moved to the first free place of the part of the sheet that the
// first view shows, or of the whole sheet when that part has none, or where
// it covers least of the sheet when no place is free.
void FunPlaceWhereFree(CKorvalineDoc* doc, const std::vector<CMyObj*>& group)
{
    if (CKorvalineView* view = FunFirstViewOf(doc)) {
        // The view's middle point is half its client area from its scroll
        // position.
        Ccmplx middle;
        view->GetCentreWorldPoint(&middle);
        const CPoint scroll = view->GetScrollPosition();
        const CPoint centre = WorldToDevicePoint(middle);
        // The far corner follows from the middle: with a scroll position of 100 and a width of 400
        // the middle is at 300, and 2 * 300 - 100 gives the right edge at 500.
        const CRect shown(scroll, CPoint(2 * centre.x - scroll.x, 2 * centre.y - scroll.y));
        if (!shown.IsRectEmpty() && MoveGroupToFreePlace(group, shown, kDescriptionMargin))
            return;
    }
    if (!MoveGroupToFreePlace(group, VisibleSheetArea(), kDescriptionMargin))
        MoveGroupToLeastCoveredPlace(group, VisibleSheetArea(), kDescriptionMargin);
}

} // namespace

FunDefinitionFields DefaultFunDefinitionFields()
{
    // The five defaults are consecutive string resources in this order, so a resource put between
    // them would shift the fields after it. The comments field gets no default text.
    FunDefinitionFields f;
    f.functions = LoadResString(kFunFirstDefaultField);
    f.intervals = LoadResString(kFunFirstDefaultField + 1);
    f.rparameters = LoadResString(kFunFirstDefaultField + 2);
    f.nparameters = LoadResString(kFunFirstDefaultField + 3);
    f.nrofpoints = LoadResString(kFunFirstDefaultField + 4);
    return f;
}

// Draws random names until one is neither a word of the language nor in taken, with a limit on the
// draws so that the loop ends even when short names run out. The chosen name goes into taken at
// once, which keeps the next call away from it. Names that the program will use must therefore be
// in taken before the first call.
CString FunDefinition::NewIdentifier(int letters, int digits, std::set<CString>& taken)
{
    CString name;
    for (int i = 0; i < kMaxNameTries; ++i) {
        name.Empty();
        AppendRandomId(letters, digits, name);
        if (!IsLanguageWord(name) && taken.count(name) == 0)
            break;
    }
    taken.insert(name);
    return name;
}

// Makes the object ready for another definition; the document pointer stays, and the objects made
// earlier remain in the document, only the pointers to them are dropped. The free variables and
// the templates' own names are reserved right away, because a function named like a template's
// variable would clash with it.
void FunDefinition::Clear()
{
    m_program.Empty();
    m_declarations.Empty();
    m_parameters.RemoveAll();
    m_formulas.RemoveAll();
    m_formulaVariables.RemoveAll();
    m_intervals.RemoveAll();
    m_boundsText.Empty();
    m_boundValues.RemoveAll();
    m_name.Empty();
    m_taken.clear();
    for (const char* name : kFreeVariables)
        m_taken.insert(CString(name));
    for (const char* name : kTemplateNames)
        m_taken.insert(CString(name));
    m_created = nullptr;
    m_description = nullptr;
}

bool FunDefinition::IsParameter(const CString& name) const
{
    for (int i = 0; i < m_parameters.GetCount(); ++i)
        if (m_parameters[i].m_name == name)
            return true;
    return false;
}

// Joins the two fields into declarations and runs them: "a=1,b=2" and "n=5" become "double
// a=1,b=2;" and, on the next line, " int n=5;". The run leaves the names with their values in
// m_parameters. With both fields blank there is nothing to run, and the definition simply has no
// parameters.
bool FunDefinition::CheckParameters(const FunDefinitionFields& fields)
{
    const CString reals = FunTrimmedField(fields.rparameters);
    const CString ints = FunTrimmedField(fields.nparameters);
    if (reals.IsEmpty() && ints.IsEmpty())
        return true;
    CString declarations;
    if (!reals.IsEmpty())
        declarations = "double " + reals + ";";
    if (!ints.IsEmpty())
        declarations += "\n int " + ints + ";";
    if (!RunTextWithGlobalProgram(declarations, m_parameters)) {
        m_parameters.RemoveAll();
        MessageBoxString(kParametersWrong);
        return false;
    }
    // The declarations are kept only once they have run, since they become the head of the
    // generated program and of the text that evaluates the interval bounds.
    m_declarations = declarations + "\n";
    for (int i = 0; i < m_parameters.GetCount(); ++i)
        m_taken.insert(m_parameters[i].m_name);
    return true;
}

bool FunDefinition::CheckFormula(const CString& formula)
{
    CString functionText;
    CNamedVarVec<CVnt> ignored;
    // A formula is one expression: nothing of it may close the function it
    // is put into and add statements or functions to the program.
    if (!IsOneExpressionText(formula) || !BuildFormulaFunctionText(formula, functionText) ||
        !RunTextWithGlobalProgram(functionText, ignored)) {
        MessageBoxFormat(kNotAFormulaText, formula);
        return false;
    }
    // The variables are read from the head of the function text made for the formula. For "a*x"
    // these are a and x: x passes as a free variable, a only when CheckParameters has stored it
    // before.
    CVec<CString> variables;
    FunctionTextParameters(functionText, variables);
    for (int i = 0; i < variables.GetCount(); ++i) {
        const CString& name = variables[i];
        // The list holds each name once, over all formulas; Define uses it to limit an implicit
        // curve to x, y and parameters.
        if (m_formulaVariables.IndexOf(name) < 0)
            m_formulaVariables.Add(name);
        m_taken.insert(name);
        if (!FunIsFreeVariable(name) && !IsParameter(name)) {
            MessageBoxFormat(kUndeclaredParameter, name);
            return false;
        }
    }
    return true;
}

// Accepts a positive number or the name of a parameter. Printing the number back and comparing it
// with the text refuses anything but plain digits: "100" passes, while "100a", "0100" or a number
// too large for an int does not print back the same. The field must come trimmed, because a blank
// would fail the comparison too.
bool FunDefinition::CheckPointCount(const CString& text) const
{
    int n = 0;
    ParseInt(text.GetString(), n);
    CString back;
    back.Format("%d", n);
    if (n > 0 && back == text)
        return true;
    return n == 0 && !text.IsEmpty() && IsParameter(text);
}

// Parses the intervals, then gets the values of their bounds by running a program made of the
// parameter declarations and one declaration for the bounds, so that a bound may use parameters.
// ResolveIntervalBounds takes the results into m_boundValues and writes m_boundsText, which the
// plot templates receive later.
bool FunDefinition::CheckIntervals(const FunDefinitionFields& fields)
{
    if (!ParseIntervalList(m_intervals, fields.intervals)) {
        MessageBoxString(kIntervalsUnreadableText);
        return false;
    }
    // Kinds 8 and 9 run over a single interval however many formulas they have. Otherwise each
    // formula needs its own: three formulas with two intervals are refused, while two formulas
    // with three intervals pass, and BuildGraph uses the last formula again.
    const int needed = fields.kind == 8 || fields.kind == 9 ? 1 : m_formulas.GetCount();
    if (m_intervals.GetCount() < needed) {
        MessageBoxString(kFewerIntervals);
        return false;
    }
    bool ok = true;
    // A bound is written into a program just as a formula is, so it too must be a single
    // expression. An empty bound is let through here and left to the steps that follow.
    for (int i = 0; ok && i < m_intervals.GetCount(); ++i)
        for (const CString* bound : {&m_intervals[i].lower.m_name, &m_intervals[i].upper.m_name})
            ok = ok && (bound->IsEmpty() || IsOneExpressionText(*bound));
    CVec<double>& values = m_boundValues;
    values.RemoveAll();
    if (ok) {
        CString text = m_declarations;
        BoundDeclarationsText(m_intervals, text);
        CNamedVarVec<CVnt> variables;
        ok = RunTextWithGlobalProgram(text, variables) &&
             ResolveIntervalBounds(m_intervals, variables, m_boundsText, values);
    }
    if (!ok) {
        MessageBoxString(kBoundParameterText);
        return false;
    }
    // The two intervals of kind 1 bound a frame in two directions and do not follow each other on
    // one axis: 0 to 5 with -3 to 3 is a proper pair there, although the second starts below the
    // first.
    if (fields.kind != 1 && !CheckIntervalOrder(values))
        return false;
    if (fields.kind == 1 && m_intervals.GetCount() != 2) {
        MessageBoxString(kImplicitTwoIntervals);
        return false;
    }
    // A frame without finite sides would be swept without end.
    for (int i = 0; fields.kind == 1 && i < values.GetCount(); ++i)
        if (!std::isfinite(values[i])) {
            MessageBoxString(kBoundParameterText);
            return false;
        }
    return true;
}

int FunDefinition::Define(const FunDefinitionFields& fields, bool shift)
{
    Clear();
    if (m_doc == nullptr || fields.kind < 0 || fields.kind >= kFunDefinitionKinds)
        return kFunFunctionsField;
    m_doc->DeselectAll();
    if (!CheckParameters(fields))
        return kFunRealParametersField;
    // Splitting gives at least one piece even for an empty field, so the builders can rely on
    // m_formulas[0]. That empty piece goes through CheckFormula like the others.
    FunSplitFormulas(fields.functions, m_formulas);
    for (int i = 0; i < m_formulas.GetCount(); ++i)
        if (!CheckFormula(m_formulas[i]))
            return kFunFunctionsField;
    if (fields.kind == 1 && m_formulas.GetCount() > 1) {
        MessageBoxString(kOneImplicitOnly);
        return kFunFunctionsField;
    }
    // An implicit curve has the plane's x and y only: t and fi would be
    // values that nothing in the drawing gives.
    for (int i = 0; fields.kind == 1 && i < m_formulaVariables.GetCount(); ++i)
        if (const CString& name = m_formulaVariables[i]; name != "x" && name != "y" && !IsParameter(name)) {
            MessageBoxFormat(kUndeclaredParameter, name);
            return kFunFunctionsField;
        }
    // These kinds put two formulas into their templates; without this test BuildFromTemplates
    // would fill in an empty second one.
    if ((fields.kind == 2 || fields.kind == 3 || fields.kind == 8) && m_formulas.GetCount() < 2) {
        MessageBoxString(kTwoFormulasNeeded);
        return kFunFunctionsField;
    }
    if (KindUsesPoints(fields.kind) && !CheckPointCount(FunTrimmedField(fields.nrofpoints))) {
        MessageBoxString(kBadPointCountText);
        return kFunPointsField;
    }
    if (KindUsesIntervals(fields.kind) && !CheckIntervals(fields))
        return kFunIntervalsField;
    // Reserves every word of the declarations, including those in the initial values: "a=sin(1)"
    // reserves sin besides a. This must come before the builders, which draw their names from
    // outside m_taken.
    FunCollectWords(m_declarations, m_taken);
    if (fields.kind == 1)
        return BuildImplicitCurve(fields) ? 0 : kFunFunctionsField;
    const bool built = fields.kind == 0 ? BuildGraph(fields) : BuildFromTemplates(fields);
    if (!built || !PostProcess(fields, shift))
        return kFunFunctionsField;
    return 0;
}

// Gives an empty text for a blank comment and otherwise starts with its own line feed, so callers
// append the result without a test. ReadBackFunDefinition finds the comment again by its marks.
CString FunDefinition::CommentPart(const FunDefinitionFields& fields) const
{
    if (FunTrimmedField(fields.comments).IsEmpty())
        return CString();
    return "\n/* " + FunCommentSafe(fields.comments) + " */";
}

// A single formula fills the template "function". Several formulas make a piecewise function:
// "function3" opens it, an "if" line follows for each interval, and "end" closes it with the
// default value 0.0. The "plot" line comes last and uses the point count and the bounds text that
// CheckIntervals prepared.
bool FunDefinition::BuildGraph(const FunDefinitionFields& fields)
{
    FunBuilder builder;
    if (!builder.Open(kFunctionTemplateFile))
        return false;
    // The tag at the head marks the program as made by the dialog; ReadBackFunDefinition refuses a
    // program without it.
    m_program = CString(kFromDialogTag) + "\n" + m_declarations;
    m_name = NewIdentifier(3, 0, m_taken);
    CString filled;
    if (m_formulas.GetCount() == 1) {
        CStringArray args;
        args.Add(m_name);
        args.Add(m_formulas[0]);
        if (!builder.Fill("function", args, filled))
            return false;
        m_program += filled + "\n";
    } else {
        CStringArray head;
        head.Add(m_name);
        if (!builder.Fill("function3", head, filled))
            return false;
        m_program += filled + "\n";
        for (int i = 0; i < m_intervals.GetCount(); ++i) {
            CStringArray piece;
            piece.Add(m_intervals[i].lower.m_name);
            piece.Add(m_intervals[i].upper.m_name);
            // With two formulas and three intervals, i = 0, 1, 2 picks formulas 0, 1, 1.
            // ReadBackFormulas drops such repeats at the end again.
            piece.Add(m_formulas[std::min(i, m_formulas.GetCount() - 1)]);
            if (!builder.Fill("if", piece, filled))
                return false;
            m_program += filled + "\n";
        }
        CStringArray end;
        end.Add(CString("0.0"));
        if (!builder.Fill("end", end, filled))
            return false;
        m_program += filled + "\n";
    }
    CStringArray plot;
    plot.Add(m_name);
    plot.Add(FunTrimmedField(fields.nrofpoints));
    plot.Add(m_boundsText);
    if (!builder.Fill("plot", plot, filled))
        return false;
    m_program += filled;
    m_program += CommentPart(fields);
    return RunFunction(TemplatesOfKind(0)->function);
}

// Handles the kinds that have numbered templates: loads all of them, fills them with one argument
// list and runs the function the table names. The formulas and, where used, the point count and
// bounds must have passed their checks in Define.
bool FunDefinition::BuildFromTemplates(const FunDefinitionFields& fields)
{
    const FunKindTemplates* kind = TemplatesOfKind(fields.kind);
    if (kind == nullptr || kind->count == 0)
        return false; // the implicit curve has no templates of its own
    m_program = CString(kFromDialogTag) + "\n" + m_declarations;
    m_name = NewIdentifier(3, 0, m_taken);
    // Helper names for the templates, drawn one after the other through m_taken to keep them apart
    // from each other, the parameters and the formulas' variables. Not every kind uses all three.
    const CString a = NewIdentifier(2, 1, m_taken);
    const CString b = NewIdentifier(3, 0, m_taken);
    const CString c = NewIdentifier(0, 3, m_taken);
    const CString f1 = m_formulas[0];
    const CString f2 = m_formulas.GetCount() > 1 ? m_formulas[1] : CString();
    const CString n = FunTrimmedField(fields.nrofpoints);
    CStringArray args;
    auto add = [&](std::initializer_list<CString> values) {
        for (const CString& v : values)
            args.Add(v);
    };
    // The order of the values is the numbering of the placeholders. For kind 8, #1 is the
    // function's name, #2 and #3 are the formulas, #4 is a helper name, #5 the point count and #6
    // the bounds. A change here needs the same change in the template file.
    switch (fields.kind) {
    case 2:
    case 3:
        add({m_name, f1, a, f2, b, c});
        break;
    case 8:
        add({m_name, f1, f2, b, n, m_boundsText});
        break;
    case 9:
        add({m_name, f1, b, a, n, m_boundsText});
        break;
    default:
        add({m_name, f1, b, c});
        break;
    }
    FunBuilder builder;
    if (!builder.Open(kFunctionTemplateFile))
        return false;
    CString templates;
    for (int i = 1; i <= kind->count; ++i) {
        CString title;
        title.Format("%s%d", kind->prefix, i);
        CString text;
        if (!builder.FindTemplate(title, text))
            return false;
        templates += text + "\n";
    }
    // Filling happens after all templates are joined, so a number such as #1 means the same name
    // in each of them and the functions can call one another.
    FillNumberedPlaceholders(templates, args);
    m_program += templates + CommentPart(fields);
    if (!RunFunction(kind->function))
        return false;
    // The prefix in the name is what later tells this transformation from a plain one, since the
    // program text alone reads back as kind 2.
    if (kind->namePrefix != nullptr)
        if (auto* trans = dynamic_cast<CTrans*>(m_created))
            trans->SetNameAndLabel(CString(kind->namePrefix) + m_name);
    return true;
}

// Runs function k of the program and finds the object it made by comparing the document's objects
// before and after. The program is retained for the whole run and released once below; there is no
// return between the two, and a new one would have to release it as well.
bool FunDefinition::RunFunction(int k)
{
    CProgram* program = FindOrCreateProgram(m_name, m_program, m_program);
    if (program == nullptr)
        return false;
    RetainProgram(program);
    const std::vector<CMyObj*> before = ObjectListToVector(m_doc->m_objects);
    // A program found again from an equal earlier definition may be compiled already and is then
    // run as it is.
    bool ran = program->m_compiled || program->Compile();
    if (ran) {
        s_currentProgram = program;
        const CFunNode* node = program->GetFunctionNode(k);
        ran = node != nullptr;
        if (ran)
            program->Execute(node);
    }
    // The object made is the last one the run added, never one that was there.
    m_created = nullptr;
    if (ran)
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (std::find(before.begin(), before.end(), obj) == before.end())
                m_created = obj;
    ReleaseProgram(program);
    // Only a run that added nothing is reported here; a failed compile or a missing function just
    // gives false.
    if (ran && m_created == nullptr)
        MessageBoxString(kNothingMadeText);
    return m_created != nullptr;
}

// Writes the kind, the formulas and the other filled fields into a text object.
// DeleteOldDescription recognises such a text by its formulas, so they have to appear in it
// exactly as they were entered.
bool FunDefinition::MakeDescription(const FunDefinitionFields& fields)
{
    CKorvalineView* view = FunFirstViewOf(m_doc);
    if (view == nullptr)
        return false;
    CString text = LoadResString(kFunFirstDescriptionHead) + LoadResString(kFunFirstKindText + fields.kind) + "\r\n";
    text += LoadResString(kFunFirstDescriptionHead + 1);
    for (int i = 0; i < m_formulas.GetCount(); ++i) {
        CString piece;
        // Formulas x and x*x give "y1 = x ,  y2 = x*x    "; the number starts at 1.
        piece.Format("y%d = ", i + 1);
        text += piece + m_formulas[i] + (i + 1 < m_formulas.GetCount() ? " ,  " : "    ");
    }
    text += "\r\n";
    // The order must match the string resources: the first two heads belong to the kind and the
    // formulas, and entry i here takes head 2 + i. A blank field leaves out its head as well.
    const CString* rest[] = {&fields.intervals, &fields.rparameters, &fields.nparameters, &fields.nrofpoints,
                             &fields.comments};
    for (int i = 0; i < 5; ++i)
        if (!FunTrimmedField(*rest[i]).IsEmpty())
            text += LoadResString(kFunFirstDescriptionHead + 2 + i) + *rest[i] + "\r\n";
    CTextObj* description = CreateTextObject(view, text, kDescriptionPoints, view->GetScrollPosition(), FALSE);
    if (description == nullptr)
        return false;
    description->m_style.m_face = "Courier New";
    description->m_style.m_size = kDescriptionPoints;
    description->m_style.m_bold = 0;
    description->m_style.m_italic = 0;
    description->m_style.m_underline = 0;
    description->m_style.m_strikeOut = 0;
    description->m_style.m_textColor = GetPaletteColor(kDescriptionColor);
    // The box is fitted only after the style is set, because the room the text needs depends on
    // its face and size.
    description->FitBox(view, text, 2, 2, FALSE);
    description->Update(false);
    // From the top-left of the view it goes on to the first free place, so
    // that it is not written over an earlier definition or the figure.
    FunPlaceWhereFree(m_doc, {description});
    m_description = description;
    return true;
}

// Gives each parameter a list, sets the lists in a column and joins them as masters to the created
// object, so that the object depends on the parameters. With shift, a list that FindParameterList
// returns for the name and value is used again instead of a new one.
bool FunDefinition::MakeParameterLists(CMyObj* anchor, bool shift, int kind)
{
    CObList masters;
    // The lists stand in a column below the anchor, each new one below the
    // one placed before it.
    CMyObj* below = anchor;
    std::vector<CMyObj*> placed;
    for (int i = 0; i < m_parameters.GetCount(); ++i) {
        const CVar<CVnt>& parameter = m_parameters[i];
        CMyList* list = shift ? FindParameterList(m_doc, parameter.m_name, parameter.m_value) : nullptr;
        const bool made = list == nullptr;
        if (made)
            list = CreateParameterList(parameter.m_name, parameter.m_value, anchor->m_a);
        if (list == nullptr)
            return false;
        // The first list is placed even when it is used again, so that the column starts at the
        // anchor. After that only new lists are placed: with a used again, b new and c used again,
        // a and b form the column and c stays where it is.
        if (masters.IsEmpty() || made) {
            AlignObjectBelow(list, below, false, false);
            placed.push_back(list);
            below = list;
        }
        masters.AddTail(list);
    }
    // The description and its column go together to a free place of the
    // view, so that they are written over nothing; below a transformation
    // the lists only keep off the shown texts.
    if (anchor == m_description) {
        placed.insert(placed.begin(), anchor);
        FunPlaceWhereFree(m_doc, placed);
    } else {
        for (CMyObj* list : placed)
            MoveOffShownTexts(list);
    }
    CVec<CVnt> params;
    params.Add(CVnt(kind));
    return JoinSchemeMany(masters, m_created, kFunctionPara, &params) != nullptr;
}

// Sets a point on both ends of each piece, filled black where the interval is closed, and ties it
// to the graph. Component i must belong to interval i; PostProcess makes sure that the counts
// agree before it calls this.
bool FunDefinition::MakeEndPoints(CMultiPoly* graph)
{
    const COLORREF black = GetPaletteColor(0);
    for (int i = 0; i < m_intervals.GetCount(); ++i) {
        for (int end = 0; end < 2; ++end) {
            int count = 0;
            int closedCompo = 0;
            const Ccmplx* pts = graph->GetCompoPoints(i, &count, &closedCompo);
            // End 0 takes the component's first point and end 1 its last. A component without
            // points makes no object, and the function stops with the message below.
            const Ccmplx at = pts != nullptr && count > 0 ? pts[end == 0 ? 0 : count - 1] : Ccmplx();
            auto* point = pts != nullptr && count > 0 ? dynamic_cast<CShapeObj*>(CreateObjectOfKind(kPoint, &at, 0))
                                                      : nullptr;
            if (point == nullptr) {
                MessageBoxString(kNoEndPoints);
                return false;
            }
            const bool closed = (end == 0 ? m_intervals[i].lowerClosed : m_intervals[i].upperClosed) != 0;
            CObList& objects = m_doc->m_objects;
            // Read before the new point is added, while the tail is still the object that came
            // before it.
            CMyObj* previous = objects.IsEmpty() ? nullptr : static_cast<CMyObj*>(objects.GetTail());
            point->AddToDocument();
            if (closed) {
                point->SetFillColor(black);
            } else if (auto* shape = dynamic_cast<CShapeObj*>(previous);
                       shape != nullptr && shape->m_kind == kPoint && shape->m_hasFill != 0 &&
                       shape->m_brush.lbColor == black) {
                // The closed end of the piece before stays drawn above this open one.
                if (POSITION pos = objects.Find(shape); pos != nullptr) {
                    // For pieces 0 to 1 closed and 1 to 2 open at 1, both points lie on x = 1 when
                    // the graph has no jump. Moving the black point to the tail draws it after the
                    // open one, so the closed end remains visible.
                    objects.RemoveAt(pos);
                    objects.AddTail(shape);
                }
            }
            // The parameters name the component and, for its last point, add a 0. With i = 2 the
            // start gets just 2 and the end gets 2 and 0.
            CVec<CVnt> params;
            params.Add(CVnt(i));
            if (end == 1)
                params.Add(CVnt(0));
            if (JoinScheme(graph, point, kCompoEnd, &params) == nullptr) {
                MessageBoxString(kNoEndPoints);
                return false;
            }
            point->Update(true);
        }
    }
    return true;
}

// The order matters: the description comes first because the rest is placed from it. A
// transformation goes below the description and the lists below the transformation; for other
// kinds the lists stand directly below the description. End points are added last.
bool FunDefinition::PostProcess(const FunDefinitionFields& fields, bool shift)
{
    if (m_created == nullptr || !MakeDescription(fields))
        return false;
    const bool transformation = KindIsTransformation(fields.kind) || fields.kind == 10;
    if (transformation)
        AlignObjectBelow(m_created, m_description, false, false);
    if (!m_parameters.IsEmpty() && !MakeParameterLists(transformation ? m_created : m_description, shift, fields.kind))
        return false;
    // End points need one component for each interval. If two intervals gave three components, the
    // pieces could not be matched by index, so the graph stays without end points and the
    // definition still succeeds.
    if (fields.kind == 0)
        if (auto* graph = dynamic_cast<CMultiPoly*>(m_created);
            graph != nullptr && m_intervals.GetCount() > 0 && m_intervals.GetCount() == graph->GetCompoCount())
            return MakeEndPoints(graph);
    return true;
}

// --- Reading back ---------------------------------------------------------------

namespace {

// Where the word that NextIdentifier read before pos ends.
int FunWordEndBefore(const CString& text, int pos)
{
    // NextIdentifier steps over the character that ended the word: in "double a" pos is 7 after
    // the first word, which ends at 6. At the end of the text there is nothing left to step over.
    if (pos >= text.GetLength())
        return text.GetLength();
    return pos - 1;
}

// The text from the first whole word word up to the next ';' (exclusive);
// false when there is no such word or no ';' after it.
bool FunTextAfterWord(const CString& text, const CString& word, CString& out)
{
    int pos = 0;
    CString found;
    while (NextIdentifier(text, pos, found)) {
        if (found != word)
            continue;
        // From "double a=1,b=2;" and the word double the result is " a=1,b=2"; the leading blank
        // is kept and the callers trim it. Only the first occurrence of the word is tried.
        const int wordEnd = FunWordEndBefore(text, pos);
        const int end = text.Find(';', wordEnd);
        if (end < 0)
            return false;
        out = text.Mid(wordEnd, end - wordEnd);
        return true;
    }
    return false;
}

// The position of the top-level comma of an argument text, -1 when none.
int FunTopLevelComma(const CString& text, int from)
{
    // Commas within parentheses belong to an inner call and are passed over: in "f(a,b),c" the
    // result is 6, not 3. Starting after a found comma gives the next argument's end.
    int depth = 0;
    for (int i = from; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '(')
            ++depth;
        else if (ch == ')')
            --depth;
        else if (ch == ',' && depth == 0)
            return i;
    }
    return -1;
}

// The names of the functions the program defines (a type word, a name, '(').
void DefinedFunctionNames(const CString& text, std::set<CString>& names)
{
    int pos = 0;
    CString word;
    CString previous;
    while (NextIdentifier(text, pos, word)) {
        int next = FunWordEndBefore(text, pos);
        while (next < text.GetLength() && text[next] == ' ')
            ++next;
        // The word before tells a definition from a call: "double f(" defines f, while in "return
        // f(" the word before is no type.
        const bool typeWord = previous == "double" || previous == "point" || previous == "void";
        if (typeWord && next < text.GetLength() && text[next] == '(')
            names.insert(word);
        previous = word;
    }
}

bool FunCallsAnyOf(const CString& expression, const std::set<CString>& names)
{
    // Whole words are compared, so a function f is not found in a word such as f1.
    std::set<CString> words;
    FunCollectWords(expression, words);
    return std::any_of(words.begin(), words.end(), [&](const CString& w) { return names.count(w) > 0; });
}

// The formulas of the return statements (see ReadBackFunDefinition).
CString ReadBackFormulas(const CString& text, int& kind)
{
    // Collects the expressions of the return statements and derives the kind from their form:
    // CreateTrans in the text gives 2, a Pnt of two plain expressions 8, a Pnt that calls a
    // function of the program 9, anything else 0. Kinds with the same form as 2 are told apart
    // later by the object's name.
    std::set<CString> functions;
    DefinedFunctionNames(text, functions);
    CStringArray formulas;
    bool piecewise = false;
    bool polar = false;
    bool parametric = false;
    // A transformation's formulas are the returns of its functions of x and
    // y; its point functions only put them together.
    const bool transformation = text.Find("CreateTrans") >= 0;
    for (int at = text.Find("return"); at >= 0; at = text.Find("return", at + 6)) {
        const int end = text.Find(';', at);
        if (end < 0)
            break;
        CString expression = text.Mid(at + 6, end - at - 6);
        expression.Trim();
        if (expression.IsEmpty())
            continue;
        if (transformation && (expression.Left(4) == "Pnt(" || FunCallsAnyOf(expression, functions)))
            continue;
        // An "if (" anywhere before the return marks a piecewise graph, whose last return is the
        // default value and not a formula.
        if (!transformation && text.Left(at).Find("if (") >= 0)
            piecewise = true;
        if (expression.Left(4) == "Pnt(") {
            // Takes off "Pnt(" and the closing parenthesis, five characters in all.
            // "Pnt(cos(t),sin(t))" has 18 characters, and the 13 left are "cos(t),sin(t)", which
            // the comma at 6 splits into the two formulas.
            CString inner = expression.Mid(4, expression.GetLength() - 5);
            // In a polar curve the point only calls the radius function; the formula itself comes
            // from that function's own return.
            if (FunCallsAnyOf(inner, functions)) {
                polar = true;
                continue;
            }
            const int comma = FunTopLevelComma(inner, 0);
            if (comma < 0)
                continue;
            CString f = inner.Left(comma);
            CString g = inner.Mid(comma + 1);
            f.Trim();
            g.Trim();
            formulas.Add(f);
            formulas.Add(g);
            parametric = true;
            continue;
        }
        formulas.Add(expression);
    }
    // The piecewise function ends with its default value; pieces beyond the
    // formulas repeat the last one.
    if (piecewise && formulas.GetCount() > 1)
        formulas.RemoveAt(formulas.GetCount() - 1);
    // Formulas x and 1 over three intervals return x, 1, 1 and 0.0. The default is already gone,
    // and this loop takes off the second 1, leaving x and 1; one formula is always kept.
    while (piecewise && formulas.GetCount() > 1 &&
           formulas[formulas.GetCount() - 1] == formulas[formulas.GetCount() - 2])
        formulas.RemoveAt(formulas.GetCount() - 1);
    kind = transformation ? 2 : parametric ? 8 : polar ? 9 : 0;
    CString joined;
    for (int i = 0; i < formulas.GetCount(); ++i)
        joined += (i > 0 ? ", " : "") + formulas[i];
    return joined;
}

// The plot statement's number of points and intervals.
void ReadBackPlot(const CString& text, FunDefinitionFields& fields)
{
    int pos = 0;
    CString word;
    while (NextIdentifier(text, pos, word)) {
        if (word != "plot")
            continue;
        // The search starts one character back, because a parenthesis right after the word has
        // already been stepped over.
        const int open = text.Find('(', pos - 1);
        const int semicolon = open < 0 ? -1 : text.Find(';', open);
        int close = -1;
        // The last closing parenthesis before the semicolon ends the arguments, so parentheses
        // inside a bound do not cut them short.
        for (int i = open; i >= 0 && i < (semicolon < 0 ? text.GetLength() : semicolon); ++i)
            if (text[i] == ')')
                close = i;
        if (open < 0 || close < 0)
            return;
        const CString args = text.Mid(open + 1, close - open - 1);
        // The first argument is passed over, the second is the number of points, and all that
        // follows the second top-level comma is the bounds text. With fewer than two such commas
        // the fields stay as they are.
        const int first = FunTopLevelComma(args, 0);
        const int second = first < 0 ? -1 : FunTopLevelComma(args, first + 1);
        if (second < 0)
            return;
        fields.nrofpoints = args.Mid(first + 1, second - first - 1);
        fields.nrofpoints.Trim();
        CVec<CInterv> list;
        CString bounds = args.Mid(second + 1);
        bounds.Remove(' ');
        ParseResolvedIntervals(list, bounds);
        fields.intervals.Empty();
        for (int i = 0; i < list.GetCount(); ++i)
            fields.intervals += (i > 0 ? ", " : "") + list[i].lower.m_name + ", " + list[i].upper.m_name;
        return;
    }
}

} // namespace

bool ReadBackFunDefinition(CMyObj* obj, FunDefinitionFields& fields)
{
    // Rebuilds the dialog's fields from the text of the object's program. Outside the implicit
    // branch they are gathered in a fresh record and assigned at the end, so a false result leaves
    // the caller's fields untouched.
    if (obj != nullptr && obj->m_kind == kImplicit)
        return ReadBackImplicitDefinition(obj, fields);
    CProgram* program = obj != nullptr ? obj->GetProgram() : nullptr;
    if (program == nullptr || program->m_text.Find(kFromDialogTag) < 0)
        return false;
    const CString& text = program->m_text;
    FunDefinitionFields read;
    CString reals;
    // Without real parameters the first "double" belongs to a function's head, such as "double f(
    // double x )". The parenthesis and the second type word keep that from being taken for
    // declarations.
    if (FunTextAfterWord(text, "double", reals) && reals.Find("double") < 0 && reals.Find('(') < 0) {
        reals.Trim();
        read.rparameters = reals;
    }
    CString ints;
    if (FunTextAfterWord(text, "int", ints) && ints.Find('(') < 0) {
        ints.Trim();
        read.nparameters = ints;
    }
    read.functions = ReadBackFormulas(text, read.kind);
    // The transformations but the plain one are told apart by their names.
    for (int kind = 3; read.kind == 2 && kind < kFunDefinitionKinds; ++kind)
        if (const char* prefix = TemplatesOfKind(kind)->namePrefix;
            prefix != nullptr && obj->m_name.Left(static_cast<int>(std::strlen(prefix))) == prefix)
            read.kind = kind;
    ReadBackPlot(text, read);
    const int open = text.Find("/*", 13);
    if (open >= 0) {
        // CommentPart has broken up any end mark within the user's text, so the first one found
        // closes the comment. Such a mark comes back with the blank in it.
        const int close = text.Find("*/", open + 2);
        if (close > open) {
            read.comments = text.Mid(open + 2, close - open - 2);
            read.comments.Trim();
        }
    }
    fields = read;
    return true;
}

// --- Redefinition ----------------------------------------------------------------

bool FunDefinition::ReplaceOld(CMyObj* oldObj, const CString& readFunctions)
{
    if (oldObj != nullptr && oldObj->m_kind == kImplicit)
        return ReplaceOldImplicit(oldObj, readFunctions);
    CMyObj* newObj = m_created;
    // Both objects need a scheme, and not the same one, because the new object's scheme is deleted
    // below. All tests stand before the first change, so a refusal leaves both objects in place.
    if (oldObj == nullptr || newObj == nullptr || oldObj == newObj || oldObj->m_scheme == nullptr ||
        newObj->m_scheme == nullptr || oldObj->m_scheme == newObj->m_scheme)
        return false;
    const CDepData* oldRecord = oldObj->m_scheme->GetRecord(oldObj);
    const CDepData* newRecord = newObj->m_scheme->GetRecord(newObj);
    auto* oldCurve = dynamic_cast<CMultiPoly*>(oldObj);
    auto* newCurve = dynamic_cast<CMultiPoly*>(newObj);
    // The masters are exchanged by position, hence the equal counts. Dependents such as end points
    // name a component of the curve by its index, so the new curve must have at least as many
    // components as the old one.
    if (oldRecord == nullptr || newRecord == nullptr ||
        oldRecord->m_masters.GetCount() != newRecord->m_masters.GetCount() ||
        (oldCurve != nullptr && (newCurve == nullptr || newCurve->GetCompoCount() < oldCurve->GetCompoCount())))
        return false;
    m_doc->DeselectAll();
    oldObj->Update(false);
    // The lists are copied because the records do not last: newRecord goes with the scheme deleted
    // below, and the old record changes as its members are replaced. Neither may be used after
    // that.
    const std::vector<CMyObj*> oldMasters = ObjectListToVector(oldRecord->m_masters);
    const std::vector<CMyObj*> newMasters = ObjectListToVector(newRecord->m_masters);
    // The scheme the new definition made goes: what it made besides the new
    // object and its masters (the end points) is deleted with it.
    CScheme* made = newObj->m_scheme;
    for (CMyObj* member : made->MembersInOrder())
        if (member != newObj && std::find(newMasters.begin(), newMasters.end(), member) == newMasters.end())
            made->RemoveMember(member);
    m_doc->RemoveScheme(made);
    delete made;
    // In the old scheme the new masters and the new object take the old
    // ones' records, so what depended on the old object follows the new one.
    CScheme* scheme = oldObj->m_scheme;
    for (size_t i = 0; i < oldMasters.size(); ++i) {
        if (oldMasters[i] == newMasters[i])
            continue; // a list used again
        // The new list takes the place in the scheme first, and only then is the old one deleted,
        // when the scheme no longer refers to it. The same order holds for the object itself
        // below.
        scheme->ReplaceMember(oldMasters[i], newMasters[i]);
        m_doc->DeleteObject(oldMasters[i]);
    }
    scheme->ReplaceMember(oldObj, newObj);
    m_doc->DeleteObject(oldObj);
    DeleteOldDescription(readFunctions);
    CRect dirty;
    scheme->UpdateDependents(&dirty, newObj);
    return true;
}

// Looks for the old definition's text by its content, as no pointer to it is kept. The new
// description is passed over, since it may hold the same formulas, and at most one text is
// deleted.
void FunDefinition::DeleteOldDescription(const CString& readFunctions)
{
    // The first text that holds every read-back formula.
    CStringArray pieces;
    FunSplitFormulas(readFunctions, pieces);
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
        auto* text = dynamic_cast<CTextObj*>(obj);
        if (text == nullptr || obj->m_kind != kText || text == m_description || pieces.IsEmpty())
            continue;
        bool all = true;
        for (int i = 0; all && i < pieces.GetCount(); ++i)
            all = text->m_text.Find(FunTrimmedField(pieces[i])) >= 0;
        if (all) {
            m_doc->DeleteObject(obj);
            break;
        }
    }
}
