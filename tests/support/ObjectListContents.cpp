/*
 * Copies object lists into vectors and back, and reads an object's relations from the record its
 * scheme keeps. The vectors hold the same pointers as the lists, so no object is duplicated.
 */
#include "support/ObjectListContents.h"

#include "objects/DepData.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"

namespace kvltest {

std::vector<CMyObj*> ObjectsIn(const CObList& list)
{
    std::vector<CMyObj*> v;
    // GetNext returns the current entry and advances pos, which becomes null after the tail.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        v.push_back(static_cast<CMyObj*>(list.GetNext(pos)));
    return v;
}

void AppendToList(const std::vector<CMyObj*>& objects, CObList& out)
{
    for (CMyObj* obj : objects)
        out.AddTail(obj);
}

std::vector<CMyObj*> Masters(CMyObj* obj) { return ObjectsIn(obj->m_scheme->GetRecord(obj)->m_masters); }

std::vector<CMyObj*> Dependents(CMyObj* obj) { return ObjectsIn(obj->m_scheme->GetRecord(obj)->m_dependents); }

int Level(CMyObj* obj) { return obj->m_scheme->GetLevel(obj); }

} // namespace kvltest
