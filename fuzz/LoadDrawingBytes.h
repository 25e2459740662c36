#pragma once
// Bytes read into doc the two ways a drawing takes outside data: as a
// drawing file, the way opening a file reads it, and as clipboard data, the
// way Paste takes it into a new drawing. A drawing that takes them is
// stored again.
#include <vector>

#include "core/MyException.h"
#include "document/KorvalineDoc.h"
#include "platform/Archive.h"

// The drawing's saved form.
inline std::vector<BYTE> StoreDrawingAgain(CKorvalineDoc& doc)
{
    std::vector<BYTE> out;
    CArchive store(out, CArchive::store);
    store.m_pDocument = &doc;
    doc.Serialize(store);
    store.Close();
    return out;
}

// False when the bytes were refused (and then doc holds nothing).
inline bool LoadDrawingBytes(CKorvalineDoc& doc, std::vector<BYTE> bytes)
{
    doc.DeleteContents();
    try {
        CArchive ar(bytes, CArchive::load);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
    } catch (const CArchiveException&) {
        doc.DeleteContents();
        return false;
    } catch (const CMyException&) {
        doc.DeleteContents();
        return false;
    } catch (CMyException* e) {
        delete e;
        doc.DeleteContents();
        return false;
    }
    StoreDrawingAgain(doc);
    return true;
}

// False when the bytes were refused (and then doc holds only its axes).
inline bool PasteDrawingBytes(CKorvalineDoc& doc, std::vector<BYTE> bytes)
{
    doc.DeleteContents();
    if (!doc.OnNewDocument() || !doc.PasteObjects(std::move(bytes)))
        return false;
    StoreDrawingAgain(doc);
    return true;
}
