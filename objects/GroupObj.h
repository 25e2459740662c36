#pragma once
// A group: a drawing object that stands for an ordered set of other objects,
// its members (not owned). The members are stored as object numbers and
// turned back into objects by the numbering fix-up after a whole drawing has
// been read. The group's drawing and recomputation come with the groups.
#include "objects/MyObj.h"

class CGroupObj : public CMyObj {
    DECLARE_SERIAL(CGroupObj)

public:
    CGroupObj();
    ~CGroupObj() override;
    CGroupObj(const CGroupObj&) = delete;
    CGroupObj& operator=(const CGroupObj&) = delete;

    // The object record, then the member numbers (ObjectNumbering.h).
    void Serialize(CArchive& ar) override;

    CMyObjList m_members{10};
};
