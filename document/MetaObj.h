#pragma once
// The metafile picture: an enhanced metafile played into its box. Made from
// a rectangle of the drawing rendered as vector records, from an .emf file
// or from a metafile on the clipboard; the same rendering writes a whole
// sheet as an .emf file and shows the overview of a drawing.
#include <memory>

#include "core/Cmplx.h"
#include "objects/MyObj.h"
#include "platform/EnhMetaFile.h"

class CKorvalineDoc;

class CMetaObj : public CMyObj {
    DECLARE_SERIAL(CMetaObj)

public:
    CMetaObj() = default;
    // A copy of the metafile.
    CMetaObj(const CMetaObj& src);
    CMetaObj& operator=(const CMetaObj&) = delete;
    ~CMetaObj() override = default;

    // The object's record, then uint32 n and the metafile's n bytes as they
    // were made or read (n = 0: none). A record that is not a metafile
    // throws the archive exception.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    int GetInfo(CStringArray& list) override;
    // A free picture: its box, and its metafile as a side file of the program.
    void WriteCode(CScrGenData* writer, CString& name, CString& text) override;
    BOOL IsDegenerate() override { return FALSE; }
    void Draw(CDC* dc) override;

    // Shift (flag 4): the frame's natural size at corner A; Ctrl (8): the
    // nearer edges through P brought onto the diagonal; otherwise the
    // nearer edges through P.
    void DragCorner(int flags, const Ccmplx& p);
    // Not selected; A at the origin (or at the cursor over the active
    // drawing view) and the box the frame's size in inches.
    void InitFromMetafile(std::unique_ptr<CEnhMetaFile> metafile);
    // Writes the metafile to path; a failure to write is reported (message)
    // and answered false.
    bool SaveToFile(const CString& path) const;
    // A copy for the clipboard; null without a metafile.
    std::unique_ptr<CEnhMetaFile> CopyMetafile() const;
    // The metafile of the file; false (the old one kept, the reason shown)
    // when the file is not one.
    bool LoadFile(const CString& path);

    const CEnhMetaFile* GetMetafile() const { return m_emf.get(); }
    void SetMetafile(std::unique_ptr<CEnhMetaFile> metafile) { m_emf = std::move(metafile); }

private:
    std::unique_ptr<CEnhMetaFile> m_emf;
};

// The cursor's world position when it lies over the active drawing view;
// the view binds it. Unbound, or off the view: false.
using CursorOverDrawingSource = bool (*)(Ccmplx* world);
void SetCursorOverDrawingSource(CursorOverDrawingSource source);

// Told when a rendering into a metafile begins (rendering true, with the
// resolution the metafile is recorded at) and when it ends: sizes kept in
// screen terms follow the metafile meanwhile. The resolution object binds
// it; unbound, nothing is told.
using MetafileRenderingSink = void (*)(bool rendering, int dpiX, int dpiY);
void SetMetafileRenderingSink(MetafileRenderingSink sink);

// The objects in the device rectangle of doc's sheet mapping as a metafile:
// its frame the rectangle's world size in 0.01 mm, its description the
// program's name, the drawing's path and the time. Null without a document.
std::unique_ptr<CEnhMetaFile> RenderToMetafile(CKorvalineDoc* doc, CDC* refDC, CObList& objects, const CRect& rect);
// The same as a new metafile picture (kind 353) whose box is the rectangle,
// not added; null when it cannot be made.
CMetaObj* CreateMetaFromViewArea(CKorvalineDoc* doc, CDC* dc, const CRect& rect, CObList& objects);
// The visible objects of the whole sheet as an .emf file (Save As). Needs
// the first view (else message 805); a failed write is reported. Whether
// the file was written.
bool SaveSheetAsMetafile(CKorvalineDoc* doc, const CString& path);
// A new picture of the active drawing from an .emf file; a file that is not
// a metafile gives its message and no picture.
CMetaObj* ImportMetafile(const CString& path);
// A new picture of the active drawing holding the metafile, added, the
// selection cleared, repainted.
CMetaObj* CreateMetaObject(std::unique_ptr<CEnhMetaFile> metafile);
