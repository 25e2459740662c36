// The program generator's walk over the snapshot: the header, the two
// functions of every scheme, the build function of the objects outside
// schemes and the statistics.
#include <algorithm>
#include <map>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/NumberTexts.h"
#include "core/SmallUtilities.h"
#include "document/KorvalineDoc.h"
#include "document/Undo.h"
#include "figures/Poly.h"
#include "language/BuiltinTable.h"
#include "language/LanguageTables.h"
#include "language/ScrGenData.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/MyObj.h"
#include "objects/ProgramText.h"
#include "objects/Scheme.h"
#include "objects/HigherClasses.h"

namespace {

// A scheme with this name gets a generated one instead, since its build function would otherwise
// collide with that of the single objects.
constexpr char kSinglesName[] = "Singles";
constexpr int kGeneratedNameLetters = 3;
constexpr int kGeneratedNameDigits = 2;

// Only ASCII letters pass, whatever the locale, so a Greek name fails here and its object gets a
// generated identifier.
bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9') || c == '_'; }

std::string GeneratedNameKey(const CString& name) { return std::string(name.GetString(), name.GetLength()); }

// Drops a trailing separator from a list built in a loop: count 1 for the " ," of the parameter
// list, count 2 for the ", " of the call. A text shorter than count comes back whole.
CString GeneratedTextWithoutLast(const CString& text, int count)
{
    return text.GetLength() >= count ? text.Left(text.GetLength() - count) : text;
}

// Polygons and lists inside a group write their own statements too.
bool WritesOwnStatementsInGroup(CMyObj* obj)
{
    return dynamic_cast<CPoly*>(obj) != nullptr || IsOfHigherClass(obj, HigherClass::List);
}

} // namespace

bool IsLanguageWord(const CString& name)
{
    return KeywordTable.IndexOf(name) >= 0 || BuiltinTable.IndexOf(name) >= 0 ||
           MathFunctionTable.IndexOf(name) >= 0 || ConstantTable.IndexOf(name) >= 0 || GetKindFromName(name) >= 0;
}

// The empty test must come first, because name[0] is read right after it. "a_1" passes unless it
// is a word of the language; "1a" and "_a" fail on their first character.
bool IsProgramIdentifier(const CString& name)
{
    if (name.IsEmpty() || !IsIdentifierStart(name[0]))
        return false;
    for (int i = 1; i < name.GetLength(); ++i)
        if (!IsIdentifierChar(name[i]))
            return false;
    return !IsLanguageWord(name);
}

// Reserves the name it returns, so asking twice for "A" yields "A" and then a generated name. An
// empty base goes straight to generation. Callers must therefore ask once per variable and keep
// the result.
CString CScrGenData::NewIdentifier(const CString& base)
{
    if (IsProgramIdentifier(base) && m_taken.count(GeneratedNameKey(base)) == 0) {
        m_taken.insert(GeneratedNameKey(base));
        return base;
    }
    // Each try starts from an empty string because AppendRandomId appends. A candidate may happen
    // to be a word of the language or already taken, hence the same two tests as above.
    for (;;) {
        CString name;
        AppendRandomId(kGeneratedNameLetters, kGeneratedNameDigits, name);
        if (IsProgramIdentifier(name) && m_taken.count(GeneratedNameKey(name)) == 0) {
            m_taken.insert(GeneratedNameKey(name));
            return name;
        }
    }
}

CString CScrGenData::Identifier(const CMyObj* obj) const
{
    const auto found = m_identifiers.find(obj);
    return found != m_identifiers.end() ? found->second : CString();
}

// Fills m_identifiers and m_taken for the whole text. Variables and function names share m_taken,
// so the order of the passes decides who keeps a disputed name: schemes first, then objects in
// drawing order, then generated names.
void CScrGenData::AssignIdentifiers()
{
    m_identifiers.clear();
    m_taken.clear();
    m_taken.insert(GeneratedNameKey(CString("Build_") + kSinglesName));
    // Scheme names first: each also names two functions, which no variable
    // may shadow.
    for (POSITION pos = m_snapshot->m_schemes.GetHeadPosition(); pos != nullptr;) {
        CMyObj* scheme = m_snapshot->m_schemes.GetNext(pos);
        CString name = scheme->m_name;
        // The scheme's own name and both function names must be free together. After a scheme "A"
        // has reserved A, Build_A and Scheme_A, a second scheme "A" fails here and is renamed, and
        // an object called "Build_A" is renamed further down.
        const bool free = IsProgramIdentifier(name) && name != kSinglesName &&
                          m_taken.count(GeneratedNameKey("Build_" + name)) == 0 && m_taken.count(GeneratedNameKey("Scheme_" + name)) == 0;
        name = NewIdentifier(free ? name : CString());
        m_taken.insert(GeneratedNameKey("Build_" + name));
        m_taken.insert(GeneratedNameKey("Scheme_" + name));
        m_identifiers[scheme] = name;
    }
    // Objects keep their names where they can, in drawing order; the others
    // get generated names after every kept name is known.
    std::vector<CMyObj*> renamed;
    for (POSITION pos = m_snapshot->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_snapshot->m_objects.GetNext(pos);
        // Tested here rather than left to NewIdentifier, which would generate a name at once; that
        // name could be one a later object still wants to keep. Of two objects with the same name,
        // the first in drawing order keeps it.
        if (IsProgramIdentifier(obj->m_name) && m_taken.count(GeneratedNameKey(obj->m_name)) == 0)
            m_identifiers[obj] = NewIdentifier(obj->m_name);
        else
            renamed.push_back(obj);
    }
    for (CMyObj* obj : renamed)
        m_identifiers[obj] = NewIdentifier(CString());
}

// Collects the members by level in a std::map, whose ascending keys give the level order. Group
// members are held back in the first loop and follow their group in the second; WriteMember relies
// on this adjacency to know when a group is complete.
void CScrGenData::OrderMembers(CScheme* scheme, std::vector<CMyObj*>& out) const
{
    std::map<int, std::vector<CMyObj*>> byLevel;
    for (CMyObj* member : scheme->MembersInOrder()) {
        const CDepData* record = scheme->GetRecord(member);
        if (record != nullptr && record->m_depKind != kGroupMember)
            byLevel[record->m_level].push_back(member);
    }
    // An object missing from m_drawingOrder counts as -1 and sorts before the others; the stable
    // sort leaves several such objects in the scheme's own order.
    const auto drawingOrder = [this](const CMyObj* a, const CMyObj* b) {
        const auto ia = m_drawingOrder.find(a);
        const auto ib = m_drawingOrder.find(b);
        const int na = ia != m_drawingOrder.end() ? ia->second : -1;
        const int nb = ib != m_drawingOrder.end() ? ib->second : -1;
        return na < nb;
    };
    for (auto& [level, members] : byLevel) {
        std::stable_sort(members.begin(), members.end(), drawingOrder);
        for (CMyObj* member : members) {
            out.push_back(member);
            // Takes just the group members that have a record, the same test by which WriteMember
            // counts m_groupExpected. The two must agree, or the group would be closed too early
            // or not at all.
            if (auto* group = dynamic_cast<CGroupObj*>(member))
                for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
                    if (CMyObj* m = group->m_members.GetNext(pos); m != nullptr && scheme->GetRecord(m) != nullptr)
                        out.push_back(m);
        }
    }
}

// The order of the steps matters: precision is settled before a coordinate is written, identifiers
// before a function needs one, and the schemes run before the single objects because they fill
// m_written, which decides what is still single.
void CScrGenData::Generate()
{
    m_text.Empty();
    m_statistics.Empty();
    m_singles.clear();
    m_written.clear();
    m_drawingOrder.clear();

    CString title = m_doc != nullptr ? m_doc->GetTitle() : CString("MyScript");
    // A title "Plan *" becomes "Plan" before the time stamp is added.
    if (title.Right(2) == " *")
        title = title.Left(title.GetLength() - 2);
    AppendTimeStamp(title);
    m_title = title;
    Comment(m_title);
    m_text += "\r\n";
    if (m_snapshot == nullptr) {
        m_text += "\r\n\r\n";
        Comment("DocumentStatistics");
        // Appended directly instead of through Comment, so the total appears even with comments
        // switched off.
        m_text += " // total objects : 0 \r\n";
        return;
    }

    m_precision = FigureDecimals();
    int order = 0;
    for (POSITION pos = m_snapshot->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_snapshot->m_objects.GetNext(pos);
        m_singles.push_back(obj);
        m_drawingOrder[obj] = order++;
    }
    AssignIdentifiers();

    for (POSITION pos = m_snapshot->m_schemes.GetHeadPosition(); pos != nullptr;) {
        auto* scheme = dynamic_cast<CScheme*>(m_snapshot->m_schemes.GetNext(pos));
        if (scheme == nullptr)
            continue;
        m_schemeName = Identifier(scheme);
        // Refilled for each scheme; WriteSchemeFunctions then takes the base members out of it.
        m_members.clear();
        OrderMembers(scheme, m_members);
        const int count = scheme->GetMemberCount();
        WriteSchemeFunctions(scheme, m_schemeName);
        m_statistics += "// scheme : " + m_schemeName;
        m_statistics.AppendFormat(" : %d objects\r\n", count);
    }
    m_text += "\r\n";

    // What no scheme function or base list has covered remains here, still in drawing order. Axes
    // are left out.
    std::vector<CMyObj*> singles;
    for (CMyObj* obj : m_singles)
        if (m_written.count(obj) == 0 && obj->m_kind != kAxes)
            singles.push_back(obj);
    // A drawing of nothing but its axes still gets its (empty) build
    // function: a program of comments alone does not compile.
    if (!singles.empty() || m_snapshot->m_schemes.IsEmpty()) {
        m_schemeName = "Single Objects";
        CString line;
        line.Format(" %s ----------------------------------------------------------------", m_schemeName.GetString());
        Comment(line);
        WriteSingles(singles, kSinglesName);
    }

    m_text += "\r\n";
    Comment("DocumentStatistics");
    int total = m_snapshot->m_objects.GetCount();
    // Only the head of the list is checked for axes: five objects with axes at the head are
    // reported as 4.
    if (!m_snapshot->m_objects.IsEmpty() && m_snapshot->m_objects.GetHead()->m_kind == kAxes)
        --total;
    m_statistics.AppendFormat(" // total objects : %d \r\n", total);
    m_text += m_statistics;
}

// A base member has two variables in turn: an argument in the scheme function and its own
// identifier in the build function. m_varNames holds the first until WriteBuiltObjects overwrites
// it, so the two functions must be written in this order.
void CScrGenData::WriteSchemeFunctions(CScheme* scheme, const CString& name)
{
    m_masterList.Empty();
    CString line;
    line.Format("Scheme %s: main function, arguments are absolute masters ------------------------", name.GetString());
    Comment(line);
    Comment("Scheme to create is the shape returned by this function");
    m_varNames.clear();
    std::vector<CMyObj*> base;
    for (POSITION pos = scheme->m_base.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* b = scheme->m_base.GetNext(pos))
            base.push_back(b);

    // The scheme function comes first: the build function calls it, and a
    // function is known only after its definition. Its arguments are the
    // base members.
    CString head;
    head.Format("shape  Scheme_%s(", name.GetString());
    for (CMyObj* b : base) {
        // Base member A becomes argument "Ax", or a generated name when "Ax" is taken. As names
        // stay reserved across schemes, a base member shared by two schemes gets a different
        // argument name in the second.
        const CString var = NewIdentifier(Identifier(b) + "x");
        m_varNames[b] = var;
        head += "shape " + var + " ,";
        m_written.insert(b);
        CString kind;
        GetKindNameNoK(b->m_kind, kind);
        m_masterList.AppendFormat("%s:%s, ", var.GetString(), kind.GetString());
    }
    // Base members arrive as arguments, so declaring and creating them again in the scheme
    // function would replace the shapes passed in.
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                   [scheme](CMyObj* m) { return scheme->IsBaseMember(m); }),
                    m_members.end());
    // "shape Ax ,shape Bx ," loses its last comma. Without base members a blank stands between the
    // parentheses.
    head = base.empty() ? head + " " : GeneratedTextWithoutLast(head, 1);
    head += ")\r\n{\r\n";
    Comment(m_masterList);
    m_text += head;
    Comment("scheme to be constructed followed by members of scheme");
    WriteShapeDecl(scheme, name, m_text);
    m_varNames[scheme] = name;
    // All variables are declared and entered in m_varNames before the first member is written, so
    // that statements naming other members can look them up.
    for (CMyObj* member : m_members) {
        m_written.insert(member);
        m_varNames[member] = Identifier(member);
        WriteShapeDecl(member, m_varNames[member], m_text);
    }
    WriteCreate(name, kScheme, m_text);
    m_text.AppendFormat("  StartScheme( %s );\r\n", name.GetString());
    WriteSchemeBody(scheme, name);
    m_text += "\r\n";

    // The build function makes the base members and calls the scheme function.
    Comment("-- function building masters + scheme --");
    m_text.AppendFormat("void Build_%s( ) \r\n{\r\n", name.GetString());
    WriteShapeDecl(scheme, name, m_text);
    // Passes false because the base members were already counted as written when the argument list
    // was made.
    WriteBuiltObjects(base, false);
    // Built after WriteBuiltObjects, when m_varNames holds the plain identifiers again. It walks
    // base in the same order as the parameter list, so arguments and parameters match by position.
    CString call;
    for (CMyObj* b : base)
        call += m_varNames[b] + ", ";
    m_text += "\r\n";
    m_text.AppendFormat("  %s = Scheme_%s(", name.GetString(), name.GetString());
    m_text += base.empty() ? CString(" ") : GeneratedTextWithoutLast(call, 2);
    m_text += " );\r\n  return;\r\n}\r\n";
    line.Format("End of scheme %s ----------------------------------------------------------------", name.GetString());
    Comment(line);
    m_text += "\r\n";
}

void CScrGenData::WriteSchemeBody(CScheme* scheme, const CString& name)
{
    // The group state is cleared so that nothing of a previous scheme's last group carries over.
    m_openGroup = nullptr;
    m_groupExpected = 0;
    m_groupCount = 0;
    for (CMyObj* member : m_members)
        WriteMember(scheme, member);
    m_text += "\r\n";
    m_text.AppendFormat("  EndScheme( %s );\r\n  return %s ;\r\n", name.GetString(), name.GetString());
    m_text += "}\r\n";
}

// Writes one of three forms: a group's opening, which leaves the group open for the members that
// follow; a group member, which has no masters or parameters of its own; or an ordinary member
// with its full set of statements and a Recalc.
void CScrGenData::WriteMember(CScheme* scheme, CMyObj* member)
{
    const CDepData* record = scheme->GetRecord(member);
    if (record == nullptr)
        return;
    CString var = m_varNames[member];
    CString line;
    line.Format("Level = %d", record->m_level);
    Comment(line);
    const bool groupMember = record->m_depKind == kGroupMember;
    // Both texts need the group's variable, so they are made before m_openGroup is reset.
    const auto closeGroup = [this]() {
        m_text.AppendFormat("  Recalc( %s );\r\n", VariableOf(m_openGroup).GetString());
        CString end;
        end.Format("End Group ... %s ... definition", VariableOf(m_openGroup).GetString());
        m_openGroup = nullptr;
        m_groupExpected = 0;
        m_groupCount = 0;
        Comment(end);
    };
    if (auto* group = dynamic_cast<CGroupObj*>(member); group != nullptr && member->m_kind == kGroup) {
        line.Format("Start Group ... %s ... definition", var.GetString());
        Comment(line);
        WriteCreate(var, kGroup, m_text);
        WriteObjectName(member, var, m_text);
        WriteDepKind(record->m_depKind, m_text);
        if (!groupMember) {
            WriteRelMasters(record->m_masters, m_text);
            WriteDependenceParameters(var, record->m_params);
        }
        m_openGroup = group;
        m_groupCount = 0;
        m_groupExpected = 0;
        for (POSITION pos = group->m_members.GetHeadPosition(); pos != nullptr;)
            if (CMyObj* m = group->m_members.GetNext(pos); m != nullptr && scheme->GetRecord(m) != nullptr)
                ++m_groupExpected;
        // Without recorded members no later call would close the group, so it is closed at once.
        if (m_groupExpected == 0)
            closeGroup();
        return;
    }
    WriteCreate(var, member->m_kind, m_text);
    WriteObjectName(member, var, m_text);
    WriteDepKind(record->m_depKind, m_text);
    if (groupMember) {
        if (WritesOwnStatementsInGroup(member)) {
            CString own;
            member->WriteCode(this, var, own);
            m_text += own;
        }
        // With three members expected, the third raises the count to 3 and the group's Recalc
        // follows it, after all its members exist.
        if (m_openGroup != nullptr && ++m_groupCount >= m_groupExpected)
            closeGroup();
        return;
    }
    WriteRelMasters(record->m_masters, m_text);
    WriteDependenceParameters(var, record->m_params);
    WriteSetDependProgram(var, member, m_text);
    CString own;
    member->WriteCode(this, var, own);
    m_text += own;
    // Comes last, so that the recalculation finds masters, parameters, program and the member's
    // own statements in place.
    m_text.AppendFormat("  Recalc( %s );\r\n", var.GetString());
}

// The whole list is checked before anything is written, so one value without a literal never
// leaves a partial list in the text.
void CScrGenData::WriteDependenceParameters(const CString& var, const CVec<CVnt>& params)
{
    for (int i = 0; i < params.GetCount(); ++i) {
        if (!HasProgramLiteral(params[i])) {
            CString line;
            line.Format("the parameters of %s have no literal: its Recalc computes them", var.GetString());
            Comment(line);
            return;
        }
    }
    WriteObjectParameters(params, true, m_text);
}

// Clears m_varNames first, since variables of the last scheme's functions do not exist in this
// one.
void CScrGenData::WriteSingles(std::vector<CMyObj*>& objects, const CString& name)
{
    m_varNames.clear();
    m_text.AppendFormat("void Build_%s( ) \r\n{\r\n", name.GetString());
    WriteBuiltObjects(objects, true);
    m_text += "  return;\r\n}\r\n\r\n";
    m_statistics.AppendFormat("// single objects : %d\r\n", static_cast<int>(objects.size()));
}

// Declaring in a first pass gives each object its variable before any WriteCode runs, so an
// object's code can refer to one that is created later in the list.
void CScrGenData::WriteBuiltObjects(const std::vector<CMyObj*>& objects, bool markWritten)
{
    for (CMyObj* obj : objects) {
        m_varNames[obj] = Identifier(obj);
        WriteShapeDecl(obj, m_varNames[obj], m_text);
    }
    m_text += "\r\n";
    for (CMyObj* obj : objects) {
        CString var = m_varNames[obj];
        WriteCreate(var, obj->m_kind, m_text);
        WriteObjectName(obj, var, m_text);
        CString own;
        obj->WriteCode(this, var, own);
        m_text += own;
        if (markWritten)
            m_written.insert(obj);
    }
}
