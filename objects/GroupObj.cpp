#include "objects/GroupObj.h"

#include "kinds/KindIds.h"
#include "objects/ObjectNumbering.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CGroupObj, CMyObj, 0)

CGroupObj::CGroupObj() { m_kind = kGroup; }

CGroupObj::~CGroupObj() { m_members.RemoveAll(); }

void CGroupObj::Serialize(CArchive& ar)
{
    CMyObj::Serialize(ar);
    if (ar.IsStoring())
        WriteObjectNumbers(m_members, ar);
    else
        ReadObjectNumbers(m_members, ar);
}
