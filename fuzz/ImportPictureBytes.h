#pragma once
// Bytes as a picture file of every ending the import takes, and as the
// records of a bitmap picture and of a metafile picture: refused with a
// message or taken, then drawn. The first byte chooses the ending; the rest
// is the file and the record.
#include <span>
#include <string>
#include <vector>

#include "core/MyException.h"
#include "document/KorvalineDoc.h"
#include "document/MetaObj.h"
#include "document/Pict.h"
#include "FuzzFiles.h"
#include "objects/ObjectLists.h"
#include "platform/Archive.h"
#include "platform/RecordingDC.h"
#include "shell/ActiveObjects.h"

inline constexpr const char* kImportFuzzEndings[] = {"bmp", "emf", "jpg", "gif", "tif", "png", "tga", "pcx"};

// The ending the first byte chooses.
inline const char* ImportFuzzEnding(BYTE first) { return kImportFuzzEndings[first % 8]; }

template <class T>
inline void LoadPictureRecordBytes(const std::vector<BYTE>& bytes, CDC& dc)
{
    std::vector<BYTE> copy = bytes;
    T obj;
    try {
        CArchive ar(copy, CArchive::load);
        obj.Serialize(ar);
    } catch (const CArchiveException&) {
        return;
    } catch (const CMyException&) {
        return;
    }
    obj.Draw(&dc);
}

// Writes the file into folder; returns whether the import made an object.
inline bool ImportPictureBytes(CKorvalineDoc& doc, std::span<const BYTE> bytes, const std::string& folder)
{
    if (bytes.empty())
        return false;
    const std::vector<BYTE> rest(bytes.begin() + 1, bytes.end());
    const std::string path = folder + "/input." + ImportFuzzEnding(bytes[0]);
    WriteFuzzFile(path, std::span<const BYTE>(rest));
    SetActiveDrawingDoc(&doc);
    doc.ActivateSheet();
    const int before = doc.m_objects.GetCount();
    ImportPictureFile(CString(path.c_str()));
    const bool made = doc.m_objects.GetCount() > before;
    CRecordingDC dc(2000, 2000);
    DrawObjectList(doc.m_objects, &dc);
    LoadPictureRecordBytes<CPict>(rest, dc);
    LoadPictureRecordBytes<CMetaObj>(rest, dc);
    SetActiveDrawingDoc(nullptr);
    return made;
}
