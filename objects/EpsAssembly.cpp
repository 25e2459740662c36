// The assembly of an EPS file: the area, the templates, the walk over the
// drawing's objects and the order of the five sections.
#include <cmath>
#include <ctime>

#include "core/FileMessages.h"
#include "core/FolderTree.h"
#include "core/KindIds.h"
#include "core/TaggedText.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "objects/DrawingBase.h"
#include "objects/Eps.h"
#include "objects/HigherClasses.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

void ErrorFileNotFoundId(UINT id)
{
    ShowMessage(LoadResString(kFileNotFoundText) + LoadResString(id), MB_OK | MB_ICONSTOP);
}

// The extent in points, rounded up so that the box covers all that is
// drawn; a hair above a whole number does not count.
int PointsCeiling(double worldLength, double unitFactor)
{
    const double points = std::fabs(worldLength) * 72.0 / (unitFactor != 0 ? unitFactor : 1.0);
    if (!std::isfinite(points) || points > 1e9)
        return 0;
    return static_cast<int>(std::ceil(points - 1e-9));
}

CString BoundingBoxText(const int box[4])
{
    CString text;
    text.Format(" %d   %d   %d   %d \n \n", box[0], box[1], box[2], box[3]);
    return text;
}

// The title goes into a comment line: it must not break it.
CString SingleLine(const CString& title)
{
    CString line = title;
    line.Replace('\r', ' ');
    line.Replace('\n', ' ');
    return line;
}

// The texts the figure shows: texts, rotated texts, lists (the measured
// values among them) and formulas. Controls are buttons to click, not part
// of the figure.
bool IsExportedText(const CMyObj* obj)
{
    if (IsOfHigherClass(obj, HigherClass::Control))
        return false;
    const int kind = obj->m_kind;
    return kind == kText || kind == kTextRotated || kind == kListObject || kind == kFormula;
}

} // namespace

CEps::CEps(CDrawingBase* doc, const CRect& area) : m_doc(doc), m_area(area)
{
    m_area.NormalizeRect();
    s_unitFactor = ::s_unitFactor;
    Ccmplx topLeft;
    Ccmplx bottomRight;
    RectToWorldCorners(m_area, topLeft, bottomRight);
    s_origin = Ccmplx(topLeft.x < bottomRight.x ? topLeft.x : bottomRight.x,
                      topLeft.y < bottomRight.y ? topLeft.y : bottomRight.y);
    m_boundingBox[2] = PointsCeiling(bottomRight.x - topLeft.x, s_unitFactor);
    m_boundingBox[3] = PointsCeiling(topLeft.y - bottomRight.y, s_unitFactor);
}

CEps::~CEps() = default;

bool CEps::WriteAll(const CString& title)
{
    // The shapes begin the page, in black; the texts follow whatever colour
    // the shapes leave, so their first colour is always written.
    s_lastColor = RGB(0, 0, 0);
    m_textColour.reset();
    m_shapeGroups.clear();
    m_textGroups.clear();
    if (!WritePrologue(title))
        return false;
    CObList texts;
    if (!WriteShapes(texts))
        return false;
    WriteTexts(texts);
    if (m_error)
        return false;
    m_output += "\r\n";
    m_output += m_fonts;
    m_output += "\r\n";
    m_output += m_shapes;
    m_output += "\r\n";
    m_output += m_texts;
    m_output += "\r\n";
    const bool done = WriteTrailer();
    m_output += m_trailer;
    return done;
}

bool CEps::WritePrologue(const CString& title)
{
    CString prolog;
    if (!LoadTextFileFromAppTree(kEpsPrologFile, prolog)) {
        ErrorFileNotFoundId(kMissingPrologText);
        m_error = true;
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    CString date;
    date.Format(" %dh %dm %ds %d %d %d \n", local.tm_hour, local.tm_min, local.tm_sec, local.tm_mday,
                local.tm_mon + 1, local.tm_year + 1900);
    ReplaceTaggedPlaceholders(prolog, "date", date);
    ReplaceTaggedPlaceholders(prolog, "title", SingleLine(title));
    ReplaceTaggedPlaceholders(prolog, "boundingbox", BoundingBoxText(m_boundingBox));
    m_output = prolog;
    return true;
}

bool CEps::MeetsArea(CMyObj* obj) const
{
    CRect r;
    obj->GetBoundingRect(&r);
    r.NormalizeRect();
    return r.left <= m_area.right && m_area.left <= r.right && r.top <= m_area.bottom && m_area.top <= r.bottom;
}

bool CEps::WriteShapes(CObList& texts)
{
    if (!LoadTextFileFromAppTree(kEpsShapesFile, m_shapes)) {
        ErrorFileNotFoundId(kMissingShapesText);
        m_error = true;
        return false;
    }
    ReplaceTaggedPlaceholders(m_shapes, "boundingbox", BoundingBoxText(m_boundingBox));
    if (m_doc == nullptr)
        return true;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_doc->m_objects.GetNext(pos);
        if (obj == nullptr || obj->IsHidden() || obj->IsSuppressed())
            continue;
        if (IsOfHigherClass(obj, HigherClass::Text)) {
            if (IsExportedText(obj) && MeetsArea(obj))
                texts.AddTail(obj);
            continue;
        }
        if (IsOfHigherClass(obj, HigherClass::Transform) || obj->m_kind == kMotor || !MeetsArea(obj))
            continue;
        obj->WriteEps(this);
    }
    return true;
}

void CEps::WriteTexts(CObList& texts)
{
    if (texts.IsEmpty())
        return;
    BuildCharacterCodes();
    // Long texts are written like any other.
    for (POSITION pos = texts.GetHeadPosition(); pos != nullptr && !m_error;) {
        auto* obj = static_cast<CMyObj*>(texts.GetNext(pos));
        obj->WriteEps(this);
    }
}

bool CEps::WriteTrailer()
{
    if (!LoadTextFileFromAppTree(kEpsTrailerFile, m_trailer)) {
        ErrorFileNotFoundId(kMissingTrailerText);
        return false;
    }
    return true;
}

bool CEps::IncludeFont(int index)
{
    if (index < 0 || index >= kEpsFontCount)
        return false;
    if (m_fontIncluded[index])
        return true;
    m_fontIncluded[index] = true;
    CString font;
    if (!LoadTextFileFromAppTree(kEpsFontFiles[index], font)) {
        ShowOpenFileError(kEpsFontFiles[index]);
        return false;
    }
    m_fonts += font;
    return true;
}
