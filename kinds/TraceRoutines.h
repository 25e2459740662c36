#pragma once
// The routines of the trace of an object: a group of copies of an object A
// for evenly spaced positions of its driving point B between two points X1
// and X2 of B's carrier.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"

class CDepData;
class CMyObj;

// The most copies one family holds. A count read from a drawing, set for
// new families or raised by the Up key never goes beyond it (nor below 1),
// so a drawing cannot ask for millions of objects.
inline constexpr int kMaxTraceCount = 1000;
// n brought into 1 .. kMaxTraceCount.
int BoundTraceCount(int n);

// Masters A, B, X1, X2 in one scheme; the group gets the bound count of
// members (unbound: the setting). Null when the masters lie in different
// schemes or the group cannot be made.
BuildRoutine BuildTrace;
// The members take A's shape for B at equal arc lengths from X1 to X2; they
// stay as they were when that length cannot be measured on the carrier.
UpdateRoutine UpdateTrace;

// The setting "Οικογ_Μέλη" (ini "traceCount"): the count of a new trace
// family, 20 at first.
extern int s_traceCount;
// A count of its own in place of the setting (the tests); null: the setting.
void BindTraceCount(const int* count);

// One update of a trace family: what the record says, then the copies.
class CTraceBuilder {
public:
    // Reads the masters and values of record (the group's), gives the group
    // the record's count of members (bounded, and the bounded count written
    // back) and brings X1 and X2 onto the driving component. False with
    // fewer than four masters, a driver without a carrier, or when the
    // members cannot be made.
    bool Init(CMyObj* group, CDepData* record);
    // The members take the traced object's shape at equal arc lengths from
    // m_from to m_to; the driver ends where it started.
    void BuildCopies();
    // The measured length into value [1] of record.
    void StoreLength(CDepData* record) const;

    CMyObj* m_traced = nullptr;
    CMyObj* m_driver = nullptr;
    Ccmplx m_from;
    Ccmplx m_to;
    int m_count = 0;
    CMyObj* m_carrier = nullptr;
    CMyObj* m_group = nullptr;
    int m_component = 0;
    double m_length = 0;

private:
    CDepData* m_record = nullptr;
};

// The trace family member belongs to (its group), or null.
CMyObj* FindTraceOfMember(CMyObj* member);
// True when member is a member of a trace family whose count was below the
// bound: the count is then one larger. False otherwise, nothing changed.
bool AddTraceCopy(CMyObj* member);
