#pragma once
// The masters of a dependency record by place: the first, the last, the i-th
// (null when there is none).
#include "objects/DepData.h"
#include "objects/ObjectLists.h"

inline CMyObj* FirstMaster(const CDepData& record)
{
    return record.m_masters.IsEmpty() ? nullptr : AsObj(record.m_masters.GetHead());
}
inline CMyObj* FirstMaster(const CDepData* record) { return record != nullptr ? FirstMaster(*record) : nullptr; }
inline CMyObj* LastMaster(const CDepData& record)
{
    return record.m_masters.IsEmpty() ? nullptr : AsObj(record.m_masters.GetTail());
}
inline CMyObj* LastMaster(const CDepData* record) { return record != nullptr ? LastMaster(*record) : nullptr; }
inline CMyObj* MasterAt(const CDepData& record, int i) { return GetObjectAt(record.m_masters, i); }
