#pragma once
// The opening check of an update routine: obj's dependency record and obj as
// the class the routine recomputes, given only when both are there and the
// record holds at least the masters and parameters the routine reads; else
// both null, and the routine leaves obj as it is. And the whole of an update
// routine that only hands the record to its object.
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"

template <class T>
struct UpdateSubject {
    const CDepData* record = nullptr;
    T* object = nullptr;
};

template <class T>
UpdateSubject<T> SubjectOf(CMyObj* obj, int minMasters, int minParams = 0)
{
    const CDepData* record = RecordOf(obj);
    T* typed = dynamic_cast<T*>(obj);
    if (record == nullptr || typed == nullptr || record->m_masters.GetCount() < minMasters ||
        record->m_params.GetCount() < minParams)
        return {};
    return {record, typed};
}

// Runs apply(object, record) when obj is a T with a record; returns obj
// either way.
template <class T, class Apply>
CMyObj* UpdateRecorded(CMyObj* obj, Apply apply)
{
    CDepData* record = RecordOf(obj);
    if (T* typed = dynamic_cast<T*>(obj); typed != nullptr && record != nullptr)
        apply(*typed, *record);
    return obj;
}
