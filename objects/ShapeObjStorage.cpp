// The shape part of a stored record, the information rows of a shape and
// its program-code statements.
#include <climits>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/CmplxPointArrays.h"
#include "objects/DefaultStyles.h"
#include "objects/HigherClasses.h"
#include "objects/KindTests.h"
#include "objects/ShapeObj.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/ObjectArena.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"

namespace {

// The order and the integer types here are the record format, and LoadStyle must mirror them
// exactly. A field added on one side alone would shift everything read after it, including the
// point count.
void StoreStyle(CArchive& ar, const ShapeStyle& s)
{
    ar << static_cast<WORD>(s.m_hasFrame);
    ar << static_cast<DWORD>(s.m_pen.lopnStyle) << static_cast<int>(s.m_pen.lopnWidth.x)
       << static_cast<int>(s.m_pen.lopnWidth.y) << static_cast<DWORD>(s.m_pen.lopnColor);
    ar << static_cast<WORD>(s.m_hasFill);
    ar << static_cast<DWORD>(s.m_brush.lbStyle) << static_cast<DWORD>(s.m_brush.lbColor)
       << static_cast<DWORD>(s.m_brush.lbHatch);
    ar << static_cast<WORD>(s.m_transparent);
}

// Each value is read into a variable of the type StoreStyle wrote and only then assigned. Widths
// pass through HeldPenWidth, so a stored -5 becomes 0. The pen style is taken as it stands,
// whatever the word, and WriteStyleCode has to cope with that.
void LoadStyle(CArchive& ar, ShapeStyle& s)
{
    WORD flag = 0;
    DWORD word = 0;
    int value = 0;
    ar >> flag;
    s.m_hasFrame = flag;
    ar >> word;
    s.m_pen.lopnStyle = word;
    ar >> value;
    s.m_pen.lopnWidth.x = HeldPenWidth(value);
    ar >> value;
    s.m_pen.lopnWidth.y = HeldPenWidth(value);
    ar >> word;
    s.m_pen.lopnColor = word;
    ar >> flag;
    s.m_hasFill = flag;
    ar >> word;
    s.m_brush.lbStyle = word;
    ar >> word;
    s.m_brush.lbColor = word;
    ar >> word;
    s.m_brush.lbHatch = word;
    ar >> flag;
    s.m_transparent = flag;
}

constexpr std::uint64_t kStoredPointSize = 16;

void AddShapeRowInt(CStringArray& list, const char* label, char sep, int value)
{
    list.Add(ListRowIntText(label, sep, value));
}

// Shapes whose interior can be filled list their fill colour as well.
bool ListsFill(const CShapeObj* shape)
{
    return IsPolygonKind(shape) || shape->m_kind == kCircle || shape->m_kind == kArrow ||
           IsOfHigherClass(shape, HigherClass::Arc) || IsOfHigherClass(shape, HigherClass::Bezier);
}

} // namespace

// Storing writes the base part, the style, the point count and the points. Loading reads style and
// points into locals and changes the shape's own fields only once everything has arrived, so a
// record that breaks off leaves the old style and points in place, though the base part has been
// read by then.
void CShapeObj::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        StoreStyle(ar, *this);
        // A shape without a point array stores a count of 0 whatever m_count says, so the count
        // always matches the points that follow.
        const int n = m_pts != nullptr ? m_count : 0;
        ar << static_cast<DWORD>(n);
        for (int i = 0; i < n; ++i)
            ar << m_pts[i];
        return;
    }

    ShapeStyle style;
    LoadStyle(ar, style);
    DWORD n = 0;
    ar >> n;
    // The count is held as an int from here on. A stored 3000000000 fits a DWORD but would turn
    // negative in the casts below.
    if (n > static_cast<DWORD>(INT_MAX))
        throw CArchiveException(CArchiveException::badLength, "shape record: point count out of range");
    // Done before allocating, so that a damaged count is met here and not by a huge allocation.
    // For 1000 points the check is for 16000 bytes.
    ar.RequireRemaining(n, kStoredPointSize, "shape points");
    Ccmplx* points = nullptr;
    if (n > 0) {
        {
            // The points are the shape's, as the shape is the reading's.
            const ObjectArenaScope::Making making;
            points = NewPoints(n);
        }
        if (points == nullptr)
            throw CArchiveException(CArchiveException::badLength, "shape record: no room for the points");
        // Until AdoptPoints runs, this function alone holds the array, so a read that throws
        // halfway must free it before the exception goes on.
        try {
            for (DWORD i = 0; i < n; ++i)
                ar >> points[i];
        } catch (...) {
            FreePoints(points, static_cast<int>(n));
            throw;
        }
    }
    SetStyle(style);
    AdoptPoints(points, static_cast<int>(n), static_cast<int>(n));
}

// Returns how many rows were added, taken from the list's size before and after. The other
// information methods here count the same way.
int CShapeObj::AddPenInfo(CStringArray& list)
{
    const int before = list.GetSize();
    AddShapeRowInt(list, "thickness ", '=', m_pen.lopnWidth.x);
    AddShapeRowInt(list, "style ", '=', static_cast<int>(m_pen.lopnStyle));
    return list.GetSize() - before;
}

// Gives 6 rows, or 10 for a kind that can be filled. A COLORREF keeps red in its lowest byte, so
// 0x00FF8000 is listed as red 0, green 128, blue 255.
int CShapeObj::AddColorInfo(CStringArray& list)
{
    const int before = list.GetSize();
    list.Add(ListHeadingText("COLOR"));
    AddShapeRowInt(list, "ColorFrame ", '=', m_hasFrame);
    AddShapeRowInt(list, "Red ", '=', GetRValue(m_pen.lopnColor));
    AddShapeRowInt(list, "Green ", '=', GetGValue(m_pen.lopnColor));
    AddShapeRowInt(list, "Blue ", '=', GetBValue(m_pen.lopnColor));
    // The kind decides, not m_hasFill: a circle with its fill switched off still lists its fill
    // rows, with ColorFill showing 0.
    if (ListsFill(this)) {
        AddShapeRowInt(list, "ColorFill ", '=', m_hasFill);
        AddShapeRowInt(list, "RedFill ", '=', GetRValue(m_brush.lbColor));
        AddShapeRowInt(list, "GreenFill ", '=', GetGValue(m_brush.lbColor));
        AddShapeRowInt(list, "BlueFill ", '=', GetBValue(m_brush.lbColor));
    }
    AddShapeRowInt(list, "Transparent ", '=', m_transparent);
    return list.GetSize() - before;
}

// The count returned includes the base class's rows. The points part adds a heading, the count and
// two rows for each vertex, so a triangle adds 8.
int CShapeObj::GetInfo(CStringArray& list)
{
    const int before = list.GetSize();
    CMyObj::GetInfo(list);
    AddPenInfo(list);
    AddColorInfo(list);

    list.Add(ListHeadingText("POINTS"));
    AddShapeRowInt(list, "NumPnts ", ':', m_count);
    const CString format = LoadResString(kPointRowLabelText);
    // The vertices of a shape its construction places are shown, not
    // stepped: ':' says so, '=' marks a vertex the data dialog can move.
    const char separator = IsMovable() ? '=' : ':';
    for (int i = 0; i < m_count; ++i) {
        CString label;
        // The format comes from the string resources and must hold exactly one integer conversion,
        // for the index, which starts at 0.
        label.Format(format, i);
        list.Add(ListRowDoubleText(label + " x", separator, m_pts[i].x));
        list.Add(ListRowDoubleText(label + " y", separator, m_pts[i].y));
    }
    return list.GetSize() - before;
}

namespace {
KVL_HOOK_SLOT(ShapePointsWriter, s_shapePointsWriter, "SetShapePointsWriter", "objects/ShapeObj.h");
} // namespace

void SetShapePointsWriter(ShapePointsWriter writer) { s_shapePointsWriter = writer; }

// Adds nothing to text while no writer has been set through SetShapePointsWriter.
void WriteShapePointsCode(CScrGenData* writer, const CString& name, CShapeObj* shape, CString& text)
{
    if (s_shapePointsWriter != nullptr)
        s_shapePointsWriter(writer, name, shape, text);
}

// Point statements come before style statements. They need a writer and a shape that is movable or
// of the constructed kind tested here, while the style is written in either case, relative to the
// default style. The fill colour is not part of it; WriteFillColorCode handles that separately.
void CShapeObj::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    if (writer != nullptr && (IsMovable() || IsConstructedKind530(this)))
        WriteShapePointsCode(writer, name, this, text);
    WriteStyleCode(name, *GetDefaultStyle2(), text);
}
