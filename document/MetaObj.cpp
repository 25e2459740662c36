/*
 * Holds an enhanced metafile as a picture object of the drawing and records drawing objects into
 * new metafiles. The picture owns its metafile and is placed by two world corners, so the same
 * records are stretched to whatever box the corners span. Recording goes through RenderToMetafile,
 * whose result becomes either a picture or a file on disk. Metafiles from outside pass through
 * CreateMetaObject, which sizes the picture, adds it to the drawing and repaints it. Two
 * process-wide hooks supply the cursor position and announce when a recording runs.
 */
#include "document/MetaObj.h"

#include <cmath>
#include <new>

#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/NumberTexts.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxRect.h"
#include "document/FileFailure.h"
#include "document/FirstView.h"
#include "document/KorvalineDoc.h"
#include "document/PictureCode.h"
#include "objects/ObjectOfClass.h"
#include "objects/ObjectLists.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Hooks.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/MetaFileDC.h"
#include "platform/StringIds.h"

IMPLEMENT_SERIAL(CMetaObj, CMyObj, 0)

namespace {

// Metafile frames are measured in 0.01 mm, so an inch is 2540. Sizing a box divides by this;
// recording a frame multiplies by it, and both must use the same value.
constexpr double kMetaFrameUnitsPerInch = 2540.0;

KVL_HOOK_SLOT(CursorOverDrawingSource, s_cursorOverDrawing, "SetCursorOverDrawingSource", "document/MetaObj.h");
KVL_HOOK_SLOT(MetafileRenderingSink, s_metafileRendering, "SetMetafileRenderingSink", "document/MetaObj.h");

// Tells the sink that a rendering at dpiX x dpiY runs while it lives, and
// that it has ended, also when a drawing throws.
class MetafileRenderingScope {
public:
    MetafileRenderingScope(int dpiX, int dpiY)
    {
        if (s_metafileRendering != nullptr)
            s_metafileRendering(true, dpiX, dpiY);
    }
    ~MetafileRenderingScope()
    {
        if (s_metafileRendering != nullptr)
            s_metafileRendering(false, 0, 0);
    }
    // A copy would send the sink a second end notice for the same rendering.
    MetafileRenderingScope(const MetafileRenderingScope&) = delete;
    MetafileRenderingScope& operator=(const MetafileRenderingScope&) = delete;
};

// The frame's natural size in world units from corner a.
Ccmplx MetaNaturalCorner(const CEnhMetaFile* metafile, const Ccmplx& a)
{
    if (metafile == nullptr)
        return a;
    const CRect& frame = metafile->Header().frame;
    // World y grows upwards while the frame's grows downwards, hence the negative divisor: a frame
    // of 5080 by 2540 puts the corner at a + (2, -1).
    return a + Ccmplx(frame.right / kMetaFrameUnitsPerInch, frame.bottom / -kMetaFrameUnitsPerInch);
}

// Writes the metafile at path; false after the message naming the file that
// was not written.
bool SaveMetafileReporting(const CEnhMetaFile* metafile, const CString& path)
{
    std::string error;
    // A null metafile takes the same path as a failed write, so callers may pass on a rendering
    // that came back null.
    if (metafile == nullptr || !metafile->SaveToFile(path, error)) {
        ReportFileNotWritten(path);
        return false;
    }
    return true;
}

CMetaObj* NewMetaObject()
{
    const Ccmplx origin;
    return CreateObjectOfClass<CMetaObj>(kPictEMF, &origin);
}

} // namespace

void SetCursorOverDrawingSource(CursorOverDrawingSource source) { s_cursorOverDrawing = source; }

void SetMetafileRenderingSink(MetafileRenderingSink sink) { s_metafileRendering = sink; }

CMetaObj::CMetaObj(const CMetaObj& src) : CMyObj(src)
{
    // Each picture owns its metafile alone, so the copy gets its own; a source without one leaves
    // the copy without one too.
    if (src.m_emf != nullptr)
        m_emf = src.m_emf->Copy();
}

void CMetaObj::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring()) {
        const DWORD n = m_emf != nullptr ? static_cast<DWORD>(m_emf->Bytes().size()) : 0;
        ar << n;
        if (n != 0)
            ar.Write(m_emf->Bytes().data(), n);
        return;
    }
    DWORD n = 0;
    ar >> n;
    // Dropped before the length is examined, so a record with n = 0 leaves the picture empty
    // rather than with its earlier metafile.
    m_emf.reset();
    if (n == 0)
        return;
    // The length comes from the file, so it is checked before the buffer is sized by it; a damaged
    // count must not cause a huge allocation.
    if (n > kMaxMetafileBytes)
        throw CArchiveException(CArchiveException::badLength, "the metafile is longer than any metafile read");
    ar.RequireRemaining(n, 1, "metafile");
    std::vector<BYTE> bytes(n);
    ar.Read(bytes.data(), n);
    std::string error;
    m_emf = CEnhMetaFile::FromBytes(std::move(bytes), error);
    if (m_emf == nullptr)
        throw CArchiveException(CArchiveException::badLength, error.c_str());
}

CMyObj* CMetaObj::Clone() const { return new (std::nothrow) CMetaObj(*this); }

int CMetaObj::GetInfo(CStringArray& list)
{
    const int common = CMyObj::GetInfo(list);
    // Without a metafile a default header stands in, so the same rows are still listed.
    const EnhMetaHeader header = m_emf != nullptr ? m_emf->Header() : EnhMetaHeader{};
    list.Add(ListHeadingText("ENH METAFILE"));
    list.Add(ListRowIntText("Header-size", ':', static_cast<int>(header.headerSize)));
    list.Add(ListRowIntText("nRecords", ':', static_cast<int>(header.records)));
    list.Add(ListRowIntText("nHandles", ':', header.handles));
    list.Add(ListRowIntText("nPalEntries", ':', static_cast<int>(header.palEntries)));
    list.Add(CString("Description : ") + header.description);
    // The heading and the five rows above; keep this number in step when a row is added or
    // removed.
    return common + 6;
}

void CMetaObj::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    if (IsMovable())
        WritePictureCode(writer, name, this, ".emf", text);
}

void CMetaObj::Draw(CDC* dc)
{
    if (m_emf == nullptr || dc == nullptr)
        return;
    CRect box = BoxToScreenRect(m_a, m_b);
    box.NormalizeRect();
    CRect inner = box;
    inner.DeflateRect(1, 1);
    // The clip lies one pixel inside the box, so a box two pixels wide or high, or less, leaves
    // nothing to draw, and the hover frame is skipped as well.
    if (inner.IsRectEmpty())
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(inner);
    PlayEnhMetaFile(dc, *m_emf, box);
    // The clip is undone first, otherwise the hover frame would be cut to the inner rectangle.
    dc->RestoreDC(saved);
    DrawHoverFrame(dc);
}

void CMetaObj::DragCorner(int flags, const Ccmplx& p)
{
    // Shift wins when both keys are down; it ignores p and moves only corner B.
    if ((flags & kShiftFlag) != 0)
        m_b = MetaNaturalCorner(m_emf.get(), m_a);
    else if ((flags & kCtrlFlag) != 0)
        MoveRectEdgesAlongDiagonal(p, m_a, m_b);
    else
        MoveNearestRectEdges(p, m_a, m_b);
}

void CMetaObj::InitFromMetafile(std::unique_ptr<CEnhMetaFile> metafile)
{
    m_selected = 0;
    m_emf = std::move(metafile);
    m_a = Ccmplx();
    // Needs the metafile and corner A already set. The shift below then moves both corners alike,
    // keeping the size: a 2 by 1 inch frame with the cursor at (3, 2) gives A (3, 2) and B (5, 1).
    m_b = MetaNaturalCorner(m_emf.get(), m_a);
    Ccmplx cursor;
    if (s_cursorOverDrawing != nullptr && s_cursorOverDrawing(&cursor)) {
        const Ccmplx shift = cursor - m_a;
        m_a += shift;
        m_b += shift;
    }
}

bool CMetaObj::SaveToFile(const CString& path) const
{
    return SaveMetafileReporting(m_emf.get(), path);
}

std::unique_ptr<CEnhMetaFile> CMetaObj::CopyMetafile() const { return m_emf != nullptr ? m_emf->Copy() : nullptr; }

bool CMetaObj::LoadFile(const CString& path)
{
    std::string error;
    std::unique_ptr<CEnhMetaFile> loaded = CEnhMetaFile::FromFile(path, error);
    if (loaded == nullptr) {
        ReportFileFailure("Read error", error);
        return false;
    }
    // Only the metafile is exchanged; the corners stay, so the new picture is stretched into the
    // existing box.
    m_emf = std::move(loaded);
    return true;
}

// --- Rendering -------------------------------------------------------------------------

std::unique_ptr<CEnhMetaFile> RenderToMetafile(CKorvalineDoc* doc, CDC* refDC, CObList& objects, const CRect& area)
{
    if (doc == nullptr)
        return nullptr;
    CRect rect = area;
    rect.NormalizeRect();
    Ccmplx a;
    Ccmplx b;
    RectToWorldCorners(rect, a, b);
    // The factor is the number of world units to an inch, and one that is not positive counts as
    // 1. A width of 4 with factor 2 gives 4 * 2540 / 2 = 5080, which is two inches.
    const double u = s_unitFactor > 0 ? s_unitFactor : 1.0;
    const double w = std::fabs(a.x - b.x) * kMetaFrameUnitsPerInch / u;
    const double h = std::fabs(a.y - b.y) * kMetaFrameUnitsPerInch / u;
    // Tested before the casts below, because converting a double that does not fit an int is
    // undefined.
    if (!std::isfinite(w) || !std::isfinite(h) || w > 1e9 || h > 1e9)
        return nullptr;
    const CRect frame(0, 0, static_cast<int>(w), static_cast<int>(h));

    CString description = LoadResString(kMetafileProgramText);
    CString path = doc->GetPathName();
    StripModifiedFlag(path);
    description += " ";
    description += path;
    description += " ";
    AppendTimeStamp(description);

    const int dpiX = refDC != nullptr ? refDC->GetDeviceCaps(LOGPIXELSX) : 96;
    const int dpiY = refDC != nullptr ? refDC->GetDeviceCaps(LOGPIXELSY) : 96;
    CMetaFileDC recorder(frame, rect.Size(), description, dpiX, dpiY);
    // Objects draw at their sheet pixel positions; with this origin the area's top left corner
    // falls at 0, so for left = 100 an x of 130 lands at 30.
    recorder.SetWindowOrg(rect.left, rect.top);
    {
        const MetafileRenderingScope rendering(dpiX, dpiY);
        DrawObjectList(objects, &recorder);
    }
    return recorder.Close();
}

CMetaObj* CreateMetaFromViewArea(CKorvalineDoc* doc, CDC* dc, const CRect& rect, CObList& objects)
{
    std::unique_ptr<CEnhMetaFile> metafile = RenderToMetafile(doc, dc, objects, rect);
    if (metafile == nullptr)
        return nullptr;
    CMetaObj* meta = NewMetaObject();
    if (meta == nullptr)
        return nullptr;
    meta->m_selected = 0;
    CRect r = rect;
    // Normalized as in RenderToMetafile, so the picture's corners match the area that was
    // recorded.
    r.NormalizeRect();
    RectToWorldCorners(r, meta->m_a, meta->m_b);
    meta->SetMetafile(std::move(metafile));
    return meta;
}

bool SaveSheetAsMetafile(CKorvalineDoc* doc, const CString& path)
{
    if (FirstViewOrMessage(doc) == nullptr)
        return false;
    // Must come before the rendering, which converts pixels to world corners through the active
    // sheet's mapping.
    doc->ActivateSheet();
    CObList objects;
    doc->CollectVisibleObjects(&objects);
    const CRect sheet(0, 0, doc->m_sheet.width, doc->m_sheet.height);
    std::unique_ptr<CEnhMetaFile> metafile = RenderToMetafile(doc, nullptr, objects, sheet);
    return SaveMetafileReporting(metafile.get(), path);
}

CMetaObj* ImportMetafile(const CString& path)
{
    std::string error;
    std::unique_ptr<CEnhMetaFile> metafile = CEnhMetaFile::FromFile(path, error);
    if (metafile == nullptr) {
        ReportFileFailure("Read error", error);
        return nullptr;
    }
    return CreateMetaObject(std::move(metafile));
}

CMetaObj* CreateMetaObject(std::unique_ptr<CEnhMetaFile> metafile)
{
    if (metafile == nullptr)
        return nullptr;
    CMetaObj* meta = NewMetaObject();
    if (meta == nullptr)
        return nullptr;
    // The metafile and box are set before the object joins the drawing, so it is never in there
    // empty.
    meta->InitFromMetafile(std::move(metafile));
    meta->AddToDocument();
    if (meta->m_doc != nullptr)
        meta->m_doc->DeselectAll();
    meta->Update(false);
    return meta;
}
