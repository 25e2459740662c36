#pragma once
// The bitmap picture: a device-independent bitmap drawn stretched into its
// box, corner A the top-left and B the bottom-right world point. Made from
// a rectangle of the drawing itself, from a picture file, or from a bitmap on
// the clipboard; written back as a .bmp file or an image of the imaging kit.
#include <memory>

#include "core/Cmplx.h"
#include "document/Dib.h"
#include "objects/MyObj.h"
#include "platform/GlobalMemory.h"

class CFile;
class CKorvalineDoc;

class CPict : public CMyObj {
    DECLARE_SERIAL(CPict)

public:
    // The settings of pictures: the JPEG quality of every image written, and
    // the columns and rows of a tile export.
    static int s_JPEG_quality;
    static int s_split_Width;
    static int s_split_Height;

    CPict() = default;
    // A deep copy of the bitmap.
    CPict(const CPict& src);
    CPict& operator=(const CPict&) = delete;
    ~CPict() override = default;

    // The object's record, then the bitmap's. Loading makes a new bitmap
    // first; a damaged bitmap record throws the archive exception.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // Both corners at p.
    void SetAllPoints(const Ccmplx& p) override;
    int GetInfo(CStringArray& list) override;
    // A free picture: its box, and its bitmap as a side file of the program.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    BOOL IsDegenerate() override { return FALSE; }
    void Draw(CDC* dc) override;

    // Shift (flag 4): the box takes the bitmap's pixel size at corner A;
    // Ctrl (8): the nearer edges move through P brought onto the diagonal;
    // otherwise the nearer edges move through P.
    void DragCorner(int flags, const Ccmplx& p);
    // direction >= 0 halves the box, < 0 triples it; corner A stays.
    void ScaleBox(int direction);
    // The box: the bitmap's pixel size under the current mapping, A at a.
    void FitBoxToPixels(const Ccmplx& a);

    // The bitmap as a .bmp file (the drawing's first view is needed).
    BOOL SaveToFile(CKorvalineDoc* doc, const CString& path);
    // The bitmap as an image of the kit's format with the JPEG quality setting.
    BOOL SaveAsImage(const CString& path, int format);
    // The packed bitmap for the clipboard; null without a bitmap.
    HGLOBAL CopyDibToGlobal() const;
    // A new bitmap from a .bmp file; FALSE (the old one kept) when it cannot be read.
    BOOL ReadDib(CFile* file);

    CDib* GetDib() const { return m_dib.get(); }
    void SetDib(std::unique_ptr<CDib> dib) { m_dib = std::move(dib); }

private:
    std::unique_ptr<CDib> m_dib = std::make_unique<CDib>();
};

// A picture of kind 352 at the origin whose box is the device rectangle and
// whose bitmap holds that area of the drawing with the objects; null when
// it cannot be made (nothing left behind).
CPict* CreatePictFromViewArea(CDC* dc, CObList* objects, const CRect& rect);
// A new picture of the active drawing from a packed bitmap (consumed): its
// box the bitmap's pixel size with A at the origin, added and repainted.
// A block that is not a bitmap, or no object: a beep and no picture.
CPict* CreatePictFromPackedDib(HGLOBAL dib);
// A new picture of a .bmp file; nothing added when it cannot be read.
CPict* ImportBitmapFile(CFile* file);
// A picture file by its last three letters: bmp, emf, jpg, gif, tif, png,
// tga, pcx; any other ending gives message 1020. Whether an object was made.
bool ImportPictureFile(const CString& path);
// The ending is one that ImportPictureFile reads.
bool IsImportablePictureFile(const CString& path);
// A picture file read by the imaging kit (any of its formats) into a new
// picture; a file it cannot read: the message "Read error" with the reason,
// and no picture.
CPict* ImportPictureImage(const CString& path, int format);
// The clipboard's bitmap as a new picture of doc.
void PasteBitmapIntoDocument(CKorvalineDoc& doc, HGLOBAL dib);

// The kinds of bitmap and metafile pictures take their classes and their
// drag routines.
void RegisterPictureClasses();
