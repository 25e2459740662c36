/*
 * Keeps a bitmap as an object of the drawing: each picture owns a CDib and stretches it between
 * the device points of its corners m_a and m_b. Clipboard blocks and images decoded by the kit
 * pass through CreatePictFromPackedDib, while .bmp files are read straight into a CDib; both
 * routes end in AddPictOfBitmap, which sizes the box, adds the picture to the document and updates
 * it. CreatePictFromViewArea instead takes its box from the captured rectangle and leaves the
 * adding to its caller.
 */
#include "document/Pict.h"

#include <algorithm>
#include <new>

#include "core/KindIds.h"
#include "core/ListRows.h"
#include "core/WorldHelpers.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxRect.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/PackedDib.h"
#include "document/PictureCode.h"
#include "objects/ActiveDrawing.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectOfClass.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/KeyState.h"
#include "platform/MemoryStatus.h"
#include "platform/Messages.h"
#include "platform/Saturating.h"
#include "platform/Picture.h"

IMPLEMENT_SERIAL(CPict, CMyObj, 0)

int CPict::s_JPEG_quality = 75;
int CPict::s_split_Width = 10;
int CPict::s_split_Height = 10;

namespace {

// The list rows take an int, so larger amounts stop at its maximum: 8 GB, 8589934592 bytes, is
// shown as 2147483647.
int PictInfoBytes(std::uint64_t bytes)
{
    return static_cast<int>(std::min<std::uint64_t>(bytes, 0x7FFFFFFF));
}

// A new picture of kind 352 from the factory at the origin, not selected.
CPict* NewPictObject()
{
    const Ccmplx origin;
    return CreateObjectOfClass<CPict>(kPictBMP, &origin);
}

} // namespace

// m_dib already holds an empty CDib from its member initializer when the body runs, so a source
// without a bitmap gives a copy with an empty one, not a null pointer.
CPict::CPict(const CPict& src) : CMyObj(src)
{
    if (src.m_dib != nullptr)
        m_dib->CopyFrom(*src.m_dib);
}

void CPict::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (!ar.IsStoring())
        m_dib = std::make_unique<CDib>();
    // Reached with the same record order for storing and loading, which the archive needs. m_dib
    // is dereferenced without a check here, in GetInfo and in Draw, so SetDib must be given a real
    // CDib.
    m_dib->Serialize(ar);
}

// Null when the object itself cannot be allocated; the make_unique inside the constructor can
// still throw.
CMyObj* CPict::Clone() const { return new (std::nothrow) CPict(*this); }

void CPict::SetAllPoints(const Ccmplx& p)
{
    m_a = p;
    m_b = p;
}

int CPict::GetInfo(CStringArray& list)
{
    const int common = CMyObj::GetInfo(list);
    const CSize size = m_dib->GetDimensions();
    // The object's own size is counted along with the bitmap's header block and image.
    const std::uint64_t bytes = m_dib->GetHeaderBlock().size() + m_dib->GetImage().size() + sizeof(CPict);
    list.Add(ListHeadingText("BITMAP"));
    list.Add(ListRowIntText("Total Size", ':', PictInfoBytes(bytes)));
    list.Add(ListRowIntText("Pixels-width", ':', size.cx));
    list.Add(ListRowIntText("Pixels-height", ':', size.cy));
    const MemoryStatus memory = GlobalMemoryStatus();
    list.Add(ListHeadingText("MEMORY STATUS"));
    list.Add(ListRowIntText("In use percent:", ':', memory.loadPercent));
    list.Add(ListRowIntText("Physical memory:", ':', PictInfoBytes(memory.totalPhysical)));
    list.Add(ListRowIntText("Free physical memory:", ':', PictInfoBytes(memory.freePhysical)));
    list.Add(ListRowIntText("Paging file bytes:", ':', PictInfoBytes(memory.totalSwap)));
    list.Add(ListRowIntText("Free paging file bytes:", ':', PictInfoBytes(memory.freeSwap)));
    list.Add(ListRowIntText("Total virtual:", ':', PictInfoBytes(memory.totalVirtual)));
    list.Add(ListRowIntText("Free virtual:", ':', PictInfoBytes(memory.freeVirtual)));
    // The 12 rows added above, headings included, on top of the base class's; a row added or
    // removed must change this number.
    return common + 12;
}

void CPict::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    if (IsMovable())
        WritePictureCode(writer, name, this, ".bmp", text);
}

void CPict::Draw(CDC* dc)
{
    const CPoint a = WorldToDevicePoint(m_a);
    const CPoint b = WorldToDevicePoint(m_b);
    // The difference keeps its sign, so it is negative when B lies left of or above A.
    // SaturatedSub replaces a plain minus because corners far apart, such as -2000000000 and
    // 2000000000, differ by more than an int holds.
    m_dib->Draw(dc, a, CSize(SaturatedSub(b.x, a.x), SaturatedSub(b.y, a.y)));
    DrawHoverFrame(dc);
}

// --- The box -----------------------------------------------------------------------

void CPict::FitBoxToPixels(const Ccmplx& a)
{
    const CSize size = m_dib->GetDimensions();
    Ccmplx diagonal;
    PixelsToWorldVector(size.cx, -size.cy, &diagonal);
    m_a = a;
    m_b = a + diagonal;
}

// Shift is tested first, so it wins when Ctrl is held too, and p then has no effect.
void CPict::DragCorner(int flags, const Ccmplx& p)
{
    if ((flags & kShiftFlag) != 0)
        FitBoxToPixels(m_a);
    else if ((flags & kCtrlFlag) != 0)
        MoveRectEdgesAlongDiagonal(p, m_a, m_b);
    else
        MoveNearestRectEdges(p, m_a, m_b);
}

void CPict::ScaleBox(int direction)
{
    // Called with the old box here and with the new one at the end, since the two cover different
    // areas.
    Update(false);
    const double x = direction >= 0 ? 0.5 : -2.0;
    const Ccmplx corner = m_a;
    Ccmplx a = m_a;
    Ccmplx b = m_b;
    // The point lies on the diagonal at x, where 0 is A and 1 is B. With A (0,0) and B (4,-2), x =
    // -2 gives (-8,4): the edges near A move there and b - a becomes (12,-6), three times the box.
    // With x = 0.5 the point is the centre (2,-1), and b - a is half. Either way the new size is
    // then laid off from the old corner A.
    MoveRectEdgesAlongDiagonal((1 - x) * m_a + x * m_b, a, b);
    m_a = corner;
    m_b = corner + (b - a);
    Update(false);
}

// --- Files and the clipboard ------------------------------------------------------

BOOL CPict::SaveToFile(CKorvalineDoc* doc, const CString& path) { return m_dib->SaveBmpFile(doc, path); }

BOOL CPict::SaveAsImage(const CString& path, int format)
{
    return m_dib->SaveAsImage(nullptr, path, s_JPEG_quality, format);
}

HGLOBAL CPict::CopyDibToGlobal() const { return m_dib->CopyToGlobal(); }

BOOL CPict::ReadDib(CFile* file)
{
    // Read into a separate CDib, so that m_dib is replaced only by a bitmap that was read in full.
    auto dib = std::make_unique<CDib>();
    if (!dib->Read(file))
        return FALSE;
    m_dib = std::move(dib);
    return TRUE;
}

// --- Making pictures -------------------------------------------------------------

CPict* CreatePictFromViewArea(CDC* dc, CObList* objects, const CRect& rect)
{
    // The bitmap comes first, so no object exists yet if the capture fails; if the object cannot
    // be made, the bitmap is freed on return.
    auto dib = std::make_unique<CDib>();
    if (!dib->CreateFromObjects(dc, objects, rect))
        return nullptr;
    CPict* pict = NewPictObject();
    if (pict == nullptr)
        return nullptr;
    RectToWorldCorners(rect, pict->m_a, pict->m_b);
    pict->SetDib(std::move(dib));
    return pict;
}

namespace {

// The picture with its bitmap joins the drawing at the origin, at its size
// in pixels, and is painted.
CPict* AddPictOfBitmap(std::unique_ptr<CDib> dib)
{
    CPict* pict = NewPictObject();
    if (pict == nullptr) {
        MessageBeep(0);
        return nullptr;
    }
    // The bitmap must be in place before the box is fitted, as FitBoxToPixels reads its
    // dimensions.
    pict->SetDib(std::move(dib));
    pict->FitBoxToPixels(Ccmplx());
    pict->AddToDocument();
    pict->Update(false);
    return pict;
}

} // namespace

CPict* CreatePictFromPackedDib(HGLOBAL block)
{
    if (block == nullptr) {
        MessageBeep(0);
        return nullptr;
    }
    // The handle is moved on, so the block is used up even when it turns out not to be a bitmap.
    std::unique_ptr<CDib> dib = CDib::FromGlobal(std::move(block));
    if (dib == nullptr) {
        MessageBeep(0);
        return nullptr;
    }
    return AddPictOfBitmap(std::move(dib));
}

CPict* ImportBitmapFile(CFile* file)
{
    auto dib = std::make_unique<CDib>();
    if (!dib->Read(file))
        return nullptr; // the reader has said why
    return AddPictOfBitmap(std::move(dib));
}

CPict* ImportPictureImage(const CString& path, int format)
{
    CxImage image;
    if (!image.Load(path, format)) {
        // A damaged or foreign file is the user's to hear about, not a beep.
        ShowMessage(CString("Read error\n") + path + "\n" + CString::FromUtf8(image.GetLastError()),
                    MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // From here the image takes the clipboard's route. If it cannot be packed, the null block ends
    // in that route's beep.
    return CreatePictFromPackedDib(BitmapToPackedDIB(image.MakeBitmap(), nullptr));
}

void PasteBitmapIntoDocument(CKorvalineDoc& doc, HGLOBAL dib)
{
    // The new picture joins the active drawing, so doc's sheet has to be made active first.
    doc.ActivateSheet();
    CreatePictFromPackedDib(std::move(dib));
}

namespace {

// The drag routines of both picture kinds: the corner follows the mouse.
CMyObj* DragPictureCorner(CMyObj* obj, int /*pointIndex*/, const Ccmplx* point, int keyFlags, int /*component*/)
{
    if (point == nullptr)
        return obj;
    if (auto* pict = dynamic_cast<CPict*>(obj))
        pict->DragCorner(keyFlags, *point);
    else if (auto* meta = dynamic_cast<CMetaObj*>(obj))
        meta->DragCorner(keyFlags, *point);
    return obj;
}

} // namespace

// Both kinds share one drag routine, which tells them apart by class; a further class registered
// with it needs its own branch there.
void RegisterPictureClasses()
{
    RegisterKindClass(kPictBMP, RUNTIME_CLASS(CPict));
    RegisterKindClass(kPictEMF, RUNTIME_CLASS(CMetaObj));
    RegisterDragFunction(kPictBMP, &DragPictureCorner);
    RegisterDragFunction(kPictEMF, &DragPictureCorner);
}
