#pragma once
// Bytes read as a drawing file into doc, the way opening a file reads it;
// a drawing that loads is stored again. False when the bytes were refused
// (and then doc holds nothing).
#include <vector>

#include "core/MyException.h"
#include "document/KorvalineDoc.h"
#include "platform/Archive.h"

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
    std::vector<BYTE> out;
    CArchive store(out, CArchive::store);
    store.m_pDocument = &doc;
    doc.Serialize(store);
    store.Close();
    return true;
}
