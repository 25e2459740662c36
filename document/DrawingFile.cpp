// The drawing file: three header texts (the format number leading the
// second), the reserved words with the grid code, then the object list (the
// sheet's axes first) and the scheme list.
#include <ctime>
#include <string>
#include <vector>

#include "core/KindIds.h"
#include "core/MyException.h"
#include "core/SmallUtilities.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "document/TextSearch.h"
#include "figures/Axes.h"
#include "objects/HigherClasses.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

// Files older than this keep hidden objects by their own flag.
constexpr int kFirstVersionWithHideControls = 3;

SaveTimeSource s_saveTimeSource = nullptr;

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

struct DrawingHeader {
    CString a;
    CString b;
    CString c;
    int count = 0;
    DWORD words[kReservedWords] = {};
    int ints[kReservedWords] = {};

    int Version() const
    {
        int v = 0;
        return ParseInt(b.GetString(), v);
    }
};

// Reads the header. One that is short or holds a count outside 0 to 5 is no
// drawing's (an empty file, a text file, a damaged drawing): it throws the
// archive's exception, which the open reports as a file that is not a valid
// drawing, naming it.
void ReadHeader(CArchive& ar, DrawingHeader& h)
{
    ar >> h.a;
    ar >> h.b;
    ar >> h.c;
    ar >> h.count;
    if (h.count < 0 || h.count > kReservedWords)
        throw CArchiveException(CArchiveException::badLength, "drawing: a header count outside 0 to 5");
    for (int i = 0; i < h.count; ++i)
        ar >> h.words[i];
    for (int i = 0; i < h.count; ++i)
        ar >> h.ints[i];
}

CString SaveStamp()
{
    const std::tm t = s_saveTimeSource != nullptr ? s_saveTimeSource() : LocalNow();
    CString stamp;
    stamp.Format("_%d_%d_%d_%d_%d_%d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

} // namespace

void SetSaveTimeSource(SaveTimeSource source) { s_saveTimeSource = source; }

int CurrentFileVersion()
{
    if (CKorvalineDoc::s_formatText.IsEmpty())
        CKorvalineDoc::LoadDocumentHeaderStrings();
    int v = 0;
    return ParseInt(CKorvalineDoc::s_formatText.GetString(), v);
}

ReadVersionScope::ReadVersionScope(CKorvalineDoc& doc, int version) : m_doc(doc), m_saved(doc.m_readingVersion)
{
    doc.m_readingVersion = version;
}

ReadVersionScope::~ReadVersionScope() { m_doc.m_readingVersion = m_saved; }

int CKorvalineDoc::GetFileVersion() const
{
    if (m_readingVersion != 0)
        return m_readingVersion;
    int v = 0;
    return ParseInt(m_strFormat.GetString(), v);
}

void CKorvalineDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ClearTextSearchHighlights(this);
        RestoreExactScale();
        if (s_formatText.IsEmpty())
            LoadDocumentHeaderStrings();
        ar << s_versionText;
        m_strFormat = s_formatText + GetTitle() + SaveStamp();
        ar << m_strFormat;
        if (m_strData.IsEmpty())
            m_strData = s_defaultDataText;
        ar << m_strData;
        m_nReserved = kReservedWords;
        ar << m_nReserved;
        for (const DWORD word : m_reservedUInt)
            ar << word;
        for (const int word : m_reservedInt)
            ar << word;
        StoreObjectLists(m_objects, m_schemes, ar);
        // The file holds the exact scale; the drawing keeps the grid's.
        ApplyGridToScale();
        return;
    }

    DrawingHeader header;
    try {
        ReadHeader(ar, header);
    } catch (...) {
        m_strVersionText = header.a;
        m_strFormat = header.b;
        m_strData = header.c;
        throw;
    }
    m_strVersionText = header.a;
    m_strFormat = header.b;
    m_strData = header.c;
    m_nReserved = header.count;
    for (int i = 0; i < kReservedWords; ++i) {
        m_reservedUInt[i] = header.words[i];
        m_reservedInt[i] = header.ints[i];
    }
    // Only a whole header of a later format is a newer program's drawing.
    if (header.Version() > CurrentFileVersion())
        throw CMyException(kUnreadableDrawingText);
    LoadObjectLists(m_objects, m_schemes, ar);
    if (GetSheetAxes() == nullptr)
        throw CArchiveException(CArchiveException::badClass, "drawing: the first object is not the sheet's axes");
    RebuildHiddenAndSuppressed(m_objects, GetFileVersion());
    UpdateFunctionParaTransforms(m_objects);
}

bool CKorvalineDoc::ReadDrawingLists(const CString& name, CObList& objects, CObList& schemes, int* version)
{
    CString path;
    if (!FindDrawingInAppTree(name, path))
        return false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return false;
    DrawingHeader header;
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = this;
    ReadHeader(ar, header);
    if (header.Version() > CurrentFileVersion())
        return false;
    // The records read as the file wrote them, whatever this drawing's version.
    const ReadVersionScope scope(*this, header.Version());
    LoadObjectLists(objects, schemes, ar);
    if (version != nullptr)
        *version = header.Version();
    return true;
}

void CKorvalineDoc::RebuildHiddenAndSuppressed(CObList& list, int version)
{
    if (version < kFirstVersionWithHideControls)
        ConvertHiddenToHideCtrl(this, &list);
    else
        AddActiveHideControls(m_hiddenHideCtrls, list);
    // Only the suppressed list changes here, so the list is walked as it is.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(list.GetNext(pos));
        if (obj != nullptr && obj->IsSuppressed())
            AddUniqueObject(m_suppressed, obj);
    }
}

void CKorvalineDoc::UpdateFunctionParaTransforms(CObList& list)
{
    // The transformations in schemes are taken first, since an update may
    // change the list; the class is tested before the record is looked up.
    std::vector<CMyObj*> transforms;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = AsObj(list.GetNext(pos));
        if (obj != nullptr && obj->m_scheme != nullptr && IsOfHigherClass(obj, HigherClass::Transform))
            transforms.push_back(obj);
    }
    for (CMyObj* obj : transforms)
        if (obj->m_scheme != nullptr && obj->GetDepKind() == kFunctionPara)
            RunUpdateFunction(kFunctionPara, obj);
}

void CKorvalineDoc::KeepSchemeMembers(CScheme* scheme, CObList& list, CObList& kept)
{
    while (!list.IsEmpty()) {
        auto* obj = static_cast<CMyObj*>(list.RemoveHead());
        if (obj == nullptr)
            continue;
        if (obj->m_scheme == scheme)
            kept.AddTail(obj);
        else
            obj->Delete();
    }
}
