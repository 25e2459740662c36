/*
 * Writes a readable account of a drawing's construction and places it on the sheet as a text
 * object. DescribeDocument loads the description lines, lets the analyser go through the schemes,
 * the unlabelled base members and the free objects, and joins the result. For each object a
 * variant number selects one line of its kind, which the parser expands into a heading and a text.
 * The string system gathers texts under shared headings, level by level, and moves them from its
 * tables to the output; each scheme must be flushed, finished and reset in that order.
 */
#include "language/ConstructionDescription.h"

#include <cstdlib>

#include "core/KeyedBlocks.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/MenuProfile.h"
#include "core/TextScan.h"
#include "core/TextFile.h"
#include "document/KorvalineDoc.h"
#include "figures/Bezier.h"
#include "kinds/FreePlace.h"
#include "kinds/KindMenuCommand.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/ObjectLists.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "objects/TextStyle.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCreation.h"

namespace {

constexpr int kShortestDescriptionLine = 4;

bool IsDescListObject(const CMyObj* obj) { return dynamic_cast<const CMyList*>(obj) != nullptr; }

// Gives 0 for an object that is not a list, so the switches in ChooseVariant fall to their
// default.
int DescListKind(const CMyObj* obj)
{
    const auto* list = dynamic_cast<const CMyList*>(obj);
    return list != nullptr ? list->m_listKind : 0;
}

int DescKindOf(const CMyObj* obj) { return obj != nullptr ? obj->m_kind : 0; }

// A menu text as it reads: its mnemonic marks dropped ("&&" is an '&').
CString WithoutMnemonicMarks(const CString& text)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        if (text[i] != '&')
            out += text[i];
        else if (i + 1 < n && text[i + 1] == '&')
            out += text[i++];
    }
    return out;
}

// The heading of a group as the account shows it: the menu path of the
// tool, popup and item, without the menu record's number that the
// profile's path ends in; false when the menus do not hold the command.
bool AccountMenuPath(int command, CString& out)
{
    CString path;
    // On failure out is left untouched, and the caller then falls back on the kind's name.
    if (command == 0 || !GetMenuPathText(command, path))
        return false;
    // Cuts a closing bracketed part: "Lines, Parallel (12)" becomes "Lines, Parallel" once the
    // blank is trimmed. A path that starts with its last bracket is kept, since cutting there
    // would leave nothing.
    const int open = path.ReverseFind('(');
    if (open > 0 && path.Right(1) == ")")
        path = path.Left(open);
    path.TrimRight();
    out = WithoutMnemonicMarks(path);
    return true;
}

// The readable name of a kind: its Greek name, its file name without the
// leading k when it has none.
CString AccountKindName(int kind)
{
    CString name;
    GetKindGreekName(kind, name);
    if (name.IsEmpty())
        GetKindNameNoK(kind, name);
    return name;
}

// Where the account goes: the first free place of the sheet (its own
// place, when nothing is drawn there), a little apart from the figure.
constexpr int kAccountMargin = 6;

} // namespace

// --- Collecting ---------------------------------------------------------

void CDesStringSystem::Add(std::vector<CPairAndStringList>& table, const DescKey& key, const CString& text,
                           bool onlyNew)
{
    // One entry per key, in order of first use. Headings come with onlyNew set and are stored
    // once; texts come without it and are appended. Heading H, text A, heading H, text B under one
    // key therefore give H, A, B.
    for (CPairAndStringList& entry : table) {
        if (entry.m_key == key) {
            if (!onlyNew)
                entry.m_strings.push_back(text);
            return;
        }
    }
    if (onlyNew) {
        // The group flushed last had this same key, so its heading still stands directly above and
        // is not repeated; the text that follows opens an entry without a heading. Once a
        // different heading is stored the memory is cleared, because the old heading no longer
        // stands directly above.
        if (key == m_lastFlushed)
            return;
        m_lastFlushed = {0, 0};
    }
    table.push_back({key, {text}});
}

void CDesStringSystem::AddBaseDescription(int kind, const CString& text, int variant, bool onlyNew)
{
    Add(m_baseTable, {kind, variant}, text, onlyNew);
}

void CDesStringSystem::AddKindDescription(int objKind, int depKind, int level, const CString& text, int variant,
                                          bool onlyNew)
{
    // The table holds one level at a time. A change of level moves the finished groups out first,
    // so objects of different levels are never mixed under one heading.
    if (level != m_level)
        FlushKindTable(level);
    // A kPointMatch dependence is grouped by the object's own kind, the same choice DescribeObject
    // makes when it looks up the line.
    Add(m_kindTable, {depKind == kPointMatch ? objKind : depKind, variant}, text, onlyNew);
}

// Moves the groups to the level lines in order of first use and remembers the key of the last one,
// which lets Add continue it on the next level. An empty table leaves that memory as it was, but
// the new level is still recorded.
void CDesStringSystem::FlushKindTable(int newLevel)
{
    for (const CPairAndStringList& entry : m_kindTable)
        m_levelLines.insert(m_levelLines.end(), entry.m_strings.begin(), entry.m_strings.end());
    if (!m_kindTable.empty())
        m_lastFlushed = m_kindTable.back().m_key;
    m_kindTable.clear();
    m_level = newLevel;
}

void CDesStringSystem::FlushBaseTable()
{
    for (const CPairAndStringList& entry : m_baseTable)
        m_output.insert(m_output.end(), entry.m_strings.begin(), entry.m_strings.end());
    m_baseTable.clear();
}

// Puts the base descriptions ahead of the level lines, between the two markers. The kind table is
// not looked at here, so the caller must flush it first or the last level would be missing.
void CDesStringSystem::FinishScheme()
{
    CString marker;
    marker.Format("      <-- %s --><br>", LoadResString(kSchemeStartText).GetString());
    m_output.push_back(marker);
    FlushBaseTable();
    m_output.insert(m_output.end(), m_levelLines.begin(), m_levelLines.end());
    marker.Format("      <-- %s -->", LoadResString(kSchemeEndText).GetString());
    m_output.push_back(marker);
    m_output.push_back(CString());
}

// Clears the state of one scheme but not the output, which keeps growing from scheme to scheme.
void CDesStringSystem::Reset()
{
    m_level = 0;
    m_lastFlushed = {0, 0};
    m_baseTable.clear();
    m_kindTable.clear();
    m_first.clear();
    m_levelLines.clear();
}

// --- The analyser -------------------------------------------------------

CDocAnalyser::CDocAnalyser(CKorvalineDoc* doc) : m_doc(doc)
{
    if (m_doc == nullptr)
        return;
    const CMyObj* axes = m_doc->GetSheetAxes();
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_doc->m_objects.GetNext(pos);
        // An object is free when it belongs to no scheme; the sheet's axes are left out as they
        // are not part of the construction.
        if (obj != nullptr && obj != axes && obj->m_scheme == nullptr)
            m_free.AddTail(obj);
    }
    for (POSITION pos = m_doc->m_schemes.GetHeadPosition(); pos != nullptr;)
        m_schemes.AddTail(m_doc->m_schemes.GetNext(pos));
}

void CDocAnalyser::SetDescriptionLines(const std::vector<CString>& lines)
{
    m_lines.clear();
    for (CString line : lines) {
        if (line.GetLength() > 0 && line[line.GetLength() - 1] == '\r')
            line = line.Left(line.GetLength() - 1);
        // The first line shorter than four characters ends the table, and whatever follows it is
        // ignored. The carriage return is removed before this test so that it does not count
        // towards the length.
        if (line.GetLength() < kShortestDescriptionLine)
            break;
        // The description follows the name and the one character that ends it.
        int pos = 0;
        CString name;
        NextAlnumWord(line, pos, name);
        // Lines with the same name pile up in file order, and that position is the variant number:
        // the third line of a name is variant 2. Reordering them in the file changes which case
        // each one describes.
        m_lines[name].push_back(line.Mid(pos));
    }
}

bool CDocAnalyser::LoadDescriptions()
{
    CTextFile file;
    if (!OpenPreferencesFile(file, CString(kToolDescriptionsFile), false))
        return false;
    std::vector<CString> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line);
    SetDescriptionLines(lines);
    return true;
}

bool CDocAnalyser::FindDescriptionLine(int kind, CString& line, int n) const
{
    const auto found = m_lines.find(GetKindNameOrNotFound(kind));
    // Accepts any n, negative ones included, so ChooseVariant may return a number for which there
    // is no line; the object is then left out of the account.
    if (found == m_lines.end() || n < 0 || n >= static_cast<int>(found->second.size()))
        return false;
    line = found->second[static_cast<size_t>(n)];
    return true;
}

// Returns the position of the fitting line among those of the kind, with 0 as the general case.
// The numbers are tied to the order of the lines in the descriptions file, so both must be changed
// together.
int CDocAnalyser::ChooseVariant(CScheme* scheme, CMyObj* obj, int kind) const
{
    if (obj == nullptr)
        return 0;
    const CDepData* record = scheme != nullptr ? scheme->GetRecord(obj) : nullptr;
    // Without a record the object is a base or free one, and only Bezier curves have a second
    // line, for the closed form.
    if (record == nullptr) {
        const auto* curve = dynamic_cast<const CBezObj*>(obj);
        return (kind == kBezier || kind == kBezierQuad) && curve != nullptr && curve->IsClosedCurve() ? 1 : 0;
    }
    CObList& masters = const_cast<CDepData*>(record)->m_masters;
    const int count = masters.GetCount();
    const int n = record->m_params.GetSize();
    // A missing parameter reads as 0, so a short record needs no separate test in the cases below.
    auto param = [&](int k) { return k >= 0 && k < n ? record->m_params[k].GetInt() : 0; };
    CMyObj* first = count > 0 ? static_cast<CMyObj*>(masters.GetHead()) : nullptr;
    CMyObj* last = count > 0 ? static_cast<CMyObj*>(masters.GetTail()) : nullptr;
    // A row that reads master 1 or 2 of a shorter record takes the last one.
    auto master = [&](int i) { return count > 0 ? GetObjectAtClamped(masters, i) : nullptr; };
    const int own = obj->m_kind;
    switch (kind) {
    case kRange: {
        const auto* list = dynamic_cast<const CMyList*>(obj);
        // The type of the first value separates two series of lines: with two masters, an integer
        // first value gives 4 and anything else gives 1.
        if (list != nullptr && !list->m_values.IsEmpty() && list->m_values[0].GetType() == vntInt)
            return count + 2;
        return count - 1;
    }
    case kOperation:
        switch (DescListKind(obj)) {
        case kAddition:
            return 0;
        case kDifference:
            return 1;
        case kProduct:
            return 2;
        case kDivision:
            return 3;
        case kPercent:
            return 4;
        default:
            return own == kCircle ? 5 : 0;
        }
    case kOperation2:
        return DescListKind(obj) == kProduct ? 1 : 0;
    case kSimilarityCenter:
        return n > 2 && record->m_params[2].GetReal() < 0 ? 1 : 0;
    case kLengthGauge:
        if (DescKindOf(first) != kSegment)
            return 0;
        // Reached only when the first master is a segment: 1 without parameters, 2 with at least
        // one.
        return n < 1 ? 1 : 2;
    case kSimson:
    case kTrilinearPolar:
    case kArcLength:
        return own == kPoint ? 1 : 0;
    case kGeoLocus:
    case kEnvelope:
        if (count < 3)
            return 0;
        // With three or more masters, the line depends on how the first master was itself built: 2
        // if it is a kMoving dependence, 1 otherwise.
        return first != nullptr && first->m_scheme != nullptr && first->GetDepKind() == kMoving ? 2 : 1;
    case kDerivative:
    case kDerivative2:
    case kCircleRad:
    case kApplyFunction:
        return IsDescListObject(last) ? 1 : 0;
    case kFunctionPara:
    case kHyperbolaR:
        // The stored parameter is itself the line number; one out of range is refused by
        // FindDescriptionLine.
        return n < 1 ? 0 : param(0);
    // The list kind is tested before the value kind, so an arc, list or data object takes its own
    // line whatever value kind it carries.
    case kListDependence: {
        const int listKind = DescListKind(obj);
        if (listKind == kArc)
            return 9;
        if (listKind == kList)
            return 8;
        if (listKind == kData)
            return 7;
        const auto* list = dynamic_cast<const CMyList*>(obj);
        switch (list != nullptr ? list->m_valueKind : 0) {
        case kSlope:
            return 10;
        case kAngle:
        case kAngleLabel:
            return 4;
        case kAngleLabelBig:
            return 11;
        case kRatio:
            return 3;
        case kLength:
            return 2;
        case kPerimeter:
            return 1;
        case kPointDistance:
            return 6;
        case kAngle2Lines:
            return 5;
        default:
            return 0;
        }
    }
    case kRatio:
    case kHomothety:
        return count == 2 ? 1 : 0;
    case kCommon:
    case kTangentAt:
        if (own == kHalfLine)
            return 2;
        if (own == kLine)
            return 1;
        if (GroupFirstMemberKind(obj) == kLine)
            return kind == kCommon ? 1 : 0;
        return 0;
    case kRatio1:
        return count == 3 ? 1 : 0;
    case kAngleDivision:
    case kAngleDivision2: {
        if (own == kSegment)
            return 1;
        if (own == kHalfLine)
            return 2;
        // A single segment or half-line has been dealt with above; from here the first member of a
        // group decides: 3 for lines, 4 for segments, 5 for half-lines.
        const int member = GroupFirstMemberKind(obj);
        if (member == kSegment)
            return 4;
        if (member == kHalfLine)
            return 5;
        return member == kLine ? 3 : 0;
    }
    case kFixed:
        return DescKindOf(first) == kPoint ? 1 : 0;
    case kInscribed:
        return own == kGroup ? 1 : 0;
    case kTangentFrom:
        return GroupFirstMemberKind(obj) == kLine ? 1 : 0;
    case kPoint2Circles:
        return param(0) == 3008 ? 1 : 0;
    case k3CirclesTangent:
        return param(0) == 3003 || param(0) == 3004 ? 1 : 0;
    case kParallel:
    case kOrthogonal:
    case kAtOrthogonal:
        if (own == kHalfLine)
            return 2;
        return own == kLine ? 1 : 0;
    case kCoordinates: {
        const auto* list = dynamic_cast<const CMyList*>(last);
        return list != nullptr && list->m_dms != 0 ? 1 : 0;
    }
    case kIntersection:
        // The number of stored parameters, not their values, tells the cases apart.
        switch (n) {
        case 1:
            return 1;
        case 6:
            return 2;
        case 7:
            return 3;
        case 8:
            return 4;
        default:
            return 0;
        }
    case kApollonian:
    case kHarmonic:
        return IsDescListObject(first) ? 1 : 0;
    case kRotated:
    case kHomothetic:
    case kRotation:
        return IsDescListObject(master(1)) ? 1 : 0;
    case kInverted:
        if (IsDescListObject(master(1)))
            return 1;
        return DescKindOf(first) == kCircle ? 2 : 0;
    case kFrame:
        if (n == 1)
            return 0;
        if (n >= 2)
            return 2;
        // Reached only without parameters; the first master then decides between a framed text and
        // the general case.
        return DescKindOf(first) == kText ? 1 : 0;
    case kEllipseAB:
        return GroupFirstMemberKind(obj) == kHyperbola ? 1 : 0;
    case kEllipseABL:
    case kEllipseFPt:
        return own == kHyperbola ? 1 : 0;
    case kConicFamily:
        return count - 3;
    case kIntegralRegion:
        return param(0) == kIntegralInverse ? 1 : 0;
    case kPartitionRegion:
        switch (param(0)) {
        case kDifference:
            return 2;
        case kMinimum:
            return 1;
        case kLeft:
            return 3;
        case kRight:
            return 4;
        case kRandom:
            return 6;
        case kMiddle:
            return 5;
        default:
            return 0;
        }
    case kMinMaxDistance:
    case kMinMaxSegment:
        return param(0) == kMaximum ? 1 : 0;
    case kMinMaxPoint:
        return param(0) == kMinimum ? 1 : 0;
    case kMinMaxSet:
        // Three pairs of lines: 2 and 3 for a list, 4 and 5 when the second of two parameters is
        // kLine, 0 and 1 otherwise. The odd one of each pair is for a first parameter of 1.
        if (IsDescListObject(obj))
            return param(0) == 1 ? 3 : 2;
        if (n == 2 && param(1) == kLine)
            return param(0) == 1 ? 5 : 4;
        return param(0) == 1 ? 1 : 0;
    case kHomography:
        return count == 9 ? 1 : 0;
    case kMoebius:
        return count == 4 ? 1 : 0;
    case kSimilarity:
        // Both lists give 3, only master 1 gives 1, only the last gives 2. With just two masters,
        // master(2) is clamped to master 1, so a list there gives 3.
        if (IsDescListObject(master(1)))
            return IsDescListObject(master(2)) ? 3 : 1;
        return IsDescListObject(last) ? 2 : 0;
    case kUserDependence:
        return obj->m_progAux != nullptr && obj->m_progAux->m_kind != kTriangleCentreAuxKind ? 1 : 0;
    default:
        return 0;
    }
}

// Fills heading, text and variant for one object. False means that the kind has no line for the
// chosen variant, and heading and text are then unchanged.
bool CDocAnalyser::LookupDescription(CScheme* scheme, CMyObj* obj, int kind, CString& heading, CString& text,
                                     int& variant)
{
    variant = ChooseVariant(scheme, obj, kind);
    CString line;
    if (!FindDescriptionLine(kind, line, variant))
        return false;
    // The line is already chosen, so from here the variant serves only as part of the grouping
    // key. Replacing it by the first master's position in the drawing gives images with different
    // first masters separate headings.
    if (kind == kTransImage && m_doc != nullptr && scheme != nullptr) {
        const CDepData* record = scheme->GetRecord(obj);
        if (record != nullptr && !record->m_masters.IsEmpty())
            variant = IndexOfObject(m_doc->m_objects, record->m_masters.GetHead());
    }
    m_parser.Reset(obj, scheme);
    m_parser.Expand(line);
    m_parser.GetToolText(heading);
    heading.Replace(CString("<-- TOOL -->"), CString());
    // A heading without "Select" is shown in its own words. It is set in bold unless it contains
    // the incidental or guide text, in which case it passes unchanged.
    if (heading.Find(CString("Select")) < 0) {
        if (heading.Find(LoadResString(kIncidentalText)) < 0 && heading.Find(LoadResString(kGuideText)) < 0) {
            CString bold;
            bold.Format("<b> %s  </b><br>", heading.GetString());
            heading = bold;
        }
    } else {
        int named = kind;
        int pos = 0;
        CString word;
        // The first word of the heading that is a known kind name decides which tool is shown; if
        // there is none, the object's own kind stands.
        while (NextIdentifier(heading, pos, word)) {
            const int k = GetKindFromName(word);
            if (k >= 0) {
                named = k;
                break;
            }
        }
        int command = MapKindToCommand(named, obj);
        if (command == 0) {
            // Used only when the kind maps to no command: the number is read from the heading
            // itself, five characters after the start of "menu=". atoi stops at the first
            // character that is not a digit, so "menu=120 x" gives 120.
            const int menu = heading.Find(CString("menu="));
            if (menu >= 0)
                command = std::atoi(heading.Mid(menu + 5).GetString());
        }
        // A tool that no menu holds is named by its kind; the heading is
        // never left as the file's own words.
        CString path;
        if (!AccountMenuPath(command, path))
            path = AccountKindName(named);
        CString bold;
        bold.Format("<b> %s : </b><br>", path.GetString());
        heading = bold;
    }
    text = CString();
    m_parser.JoinAll(text);
    return true;
}

void CDocAnalyser::DescribeObject(CScheme* scheme, CMyObj* obj)
{
    const CDepData* record = scheme->GetRecord(obj);
    if (record == nullptr)
        return;
    const int depKind = record->m_depKind;
    const int kind = depKind == kPointMatch ? obj->m_kind : depKind;
    CString heading, text;
    int variant = 0;
    if (!LookupDescription(scheme, obj, kind, heading, text, variant))
        return;
    // The heading must go in before the text, because it opens the group under which the text is
    // filed; for a group already open the heading is ignored and only the text is added.
    m_strings.AddKindDescription(obj->m_kind, depKind, record->m_level, heading, variant, true);
    m_strings.AddKindDescription(obj->m_kind, depKind, record->m_level, text, variant, false);
}

// Also called with a null scheme, for free and unlabelled objects; ChooseVariant then finds no
// record. The lines stay in the base table until a caller flushes it.
void CDocAnalyser::DescribeBaseObjects(CScheme* scheme, CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* obj = static_cast<CMyObj*>(list.GetNext(pos));
        if (obj == nullptr)
            continue;
        CString heading, text;
        int variant = 0;
        if (!LookupDescription(scheme, obj, obj->m_kind, heading, text, variant))
            continue;
        m_strings.AddBaseDescription(obj->m_kind, heading, variant, true);
        m_strings.AddBaseDescription(obj->m_kind, text, variant, false);
    }
}

void CDocAnalyser::DescribeFreeObjects()
{
    DescribeBaseObjects(nullptr, m_free);
    m_strings.FlushBaseTable();
}

void CDocAnalyser::DescribeScheme(CScheme* scheme)
{
    CObList& mentioned = MentionedBaseObjects();
    // The list is shared, so it is emptied before the members are described and read afterwards;
    // entries from an earlier scheme would otherwise be described again here.
    mentioned.RemoveAll();
    CObList members;
    scheme->CollectNonGroupMembers(members);
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) {
        auto* member = static_cast<CMyObj*>(members.GetNext(pos));
        const int level = scheme->GetLevel(member);
        // Members above level 0 are described at once. Those on level 0 are the base: the ones
        // without a dependent text are kept, once each, for DescribeAll to describe after the
        // schemes.
        if (level > 0)
            DescribeObject(scheme, member);
        else if (!scheme->HasDependentOfKindWithMaster(member, member, kText) && m_unlabelled.Find(member) == nullptr)
            m_unlabelled.AddTail(member);
    }
    if (!mentioned.IsEmpty()) {
        // Walks a copy, so that the loop does not depend on the shared list while further lines
        // are expanded.
        CObList copy;
        copy.AddTail(&mentioned);
        DescribeBaseObjects(scheme, copy);
    }
}

void CDocAnalyser::DescribeAll()
{
    for (POSITION pos = m_schemes.GetHeadPosition(); pos != nullptr;) {
        auto* scheme = dynamic_cast<CScheme*>(static_cast<CObject*>(m_schemes.GetNext(pos)));
        if (scheme == nullptr)
            continue;
        DescribeScheme(scheme);
        // The order matters: the flush saves the last level, FinishScheme writes the collected
        // lines, and Reset then clears them so that the next scheme starts empty.
        m_strings.FlushKindTable(0);
        m_strings.FinishScheme();
        m_strings.Reset();
    }
    MentionedBaseObjects().RemoveAll();
    // Comes after the loop because the list gathers members from every scheme. These are described
    // as base objects, outside any scheme markers.
    if (!m_unlabelled.IsEmpty()) {
        DescribeBaseObjects(nullptr, m_unlabelled);
        m_strings.FlushBaseTable();
    }
    DescribeFreeObjects();
}

CString CDocAnalyser::OutputText() const
{
    CString all;
    // Nothing is put between the strings, so a line break appears only where a string carries its
    // own.
    for (const CString& line : m_strings.OutputLines())
        all += line;
    return all;
}

void DescribeDocument(CKorvalineDoc* doc)
{
    if (doc == nullptr)
        return;
    CDocAnalyser analyser(doc);
    // Without the descriptions file the function returns here, before the sheet is activated or
    // the selection changed.
    if (!analyser.LoadDescriptions())
        return;
    analyser.DescribeAll();
    const CString text = analyser.OutputText();
    doc->ActivateSheet();
    // The box runs from the origin to half the x and three tenths of the y of the sheet's bottom
    // right corner: (10, -8) gives (5, -2.4).
    const Ccmplx corner(0.5 * doc->m_worldBottomRight.x, 0.3 * doc->m_worldBottomRight.y);
    CRect box = TextBoxToDeviceRect(Ccmplx(0, 0), corner);
    // The conversion may yield edges in reverse order, depending on the signs of the corner, so
    // they are sorted before the box is used.
    box.NormalizeRect();
    doc->DeselectAll();
    // The account is not written over the figure: it leaves the origin for
    // a free place of the sheet when something is drawn under it, or for
    // the place where it covers least of the drawing when none is free.
    if (CMyObj* account = CreateTextInRect(doc->GetView(0), text, 0, box)) {
        if (!MoveToFreePlace(account, VisibleSheetArea(), kAccountMargin))
            MoveGroupToLeastCoveredPlace({account}, VisibleSheetArea(), kAccountMargin);
    }
    // A null sender means that no view is left out of the redraw.
    doc->UpdateAllViews(nullptr);
}
