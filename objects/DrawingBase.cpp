#include "objects/DrawingBase.h"

#include <unordered_set>

#include "platform/Archive.h"

namespace {

std::unordered_set<const CDrawingBase*>& LiveDrawings()
{
    static std::unordered_set<const CDrawingBase*> drawings;
    return drawings;
}

} // namespace

CDrawingBase::CDrawingBase() { LiveDrawings().insert(this); }

CDrawingBase::~CDrawingBase() { LiveDrawings().erase(this); }

bool CDrawingBase::IsLiveDocument(const CDrawingBase* doc)
{
    return doc != nullptr && LiveDrawings().count(doc) != 0;
}

int GetArchiveFileVersion(const CArchive& ar)
{
    const auto* doc = dynamic_cast<const CDrawingBase*>(ar.m_pDocument);
    return doc != nullptr ? doc->GetFileVersion() : kCurrentFileVersion;
}
