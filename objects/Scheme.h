#pragma once
// Schemes and their dependency records: a scheme ties every constructed
// object to the objects it is built from. This header holds the records'
// fields and the scheme members the object base and its queries use; the
// recomputation sweep (UpdateDependents, BuildUpdateChain) and the stored
// form of a scheme are still to come and answer minimally until then.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "objects/MyObj.h"
#include "objects/ObjectMaps.h"

class CDepData {
public:
    int m_level = 0;
    int m_depKind = 0;
    CMyObjList m_masters{10};
    CMyObjList m_dependents{10};
    CVec<CVnt> m_params;

    // Appends obj to the masters when absent.
    void AddMaster(CMyObj* obj);
    // Appends obj to the dependants when absent; whether it did.
    bool AddDependent(CMyObj* obj);
    void AddParam(const CVnt& value);
};

// A new record with empty lists; null (after the out-of-memory message 141)
// when it cannot be made.
CDepData* NewDepData();
CDepData* NewBaseMemberData();

class CScheme : public CMyObj {
    DECLARE_SERIAL(CScheme)

public:
    CScheme();
    // first becomes the only (base) member.
    explicit CScheme(CMyObj* first);
    ~CScheme() override;
    CScheme(const CScheme&) = delete;
    CScheme& operator=(const CScheme&) = delete;

    // A base record for obj; null (nothing changed) when it cannot be made.
    CDepData* AddBaseMember(CMyObj* obj);
    // obj built from master: level = level(master) + 1; whether obj was
    // newly appended to master's dependants.
    bool AddMember(CMyObj* master, CMyObj* obj, int depKind, const CVec<CVnt>* params);
    // obj built from every object of masters (all members).
    void AddMemberWithMasters(CObList& masters, CMyObj* obj, int depKind, const CVec<CVnt>* params);

    // obj's record; null when obj is not a member.
    CDepData* GetRecord(const CMyObj* obj) const;
    // obj's dependency kind is 0 (false for a non-member).
    bool IsBaseMember(const CMyObj* obj) const;

    // The first member whose record binds a text label to a vertex lying at p.
    CMyObj* FindLabelAt(const Ccmplx& p) const;
    // The text of obj's label; false when obj is not a member or has none.
    bool GetLabel(const CMyObj* obj, CString& out) const;

    // Recomputes what depends on obj; returns dirty (minimal until the
    // recomputation sweep exists: nothing is recomputed).
    CRect* UpdateDependents(CRect* dirty, CMyObj* obj);
    // Fills chain with the members between from and to; their number
    // (minimal until the recomputation sweep exists: none).
    int BuildUpdateChain(CMyObj* from, CMyObj* to, CObList& chain);
    // Runs the update routine of each object of chain in order; a returned
    // replacement takes the object's place in chain.
    void RunUpdateChain(CObList& chain);

    CMyObjList m_base{10};
    CMapPtrToPtr m_records{10};
};
