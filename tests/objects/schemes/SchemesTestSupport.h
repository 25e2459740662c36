#pragma once
// Fixtures of the scheme tests: an object with real points, a drawing that
// owns them, update routines that record what they recompute, and archive
// helpers.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "core/Cmplx.h"
#include "document/KorvalineDoc.h"
#include "kinds/KindIds.h"
#include "kinds/KindRoutines.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"

namespace schemetest {

// An object whose points are its vertices; its box follows the points. A
// point at index i outside the points reads as the zero point. Stored with
// its points after the shared record.
class SPoint : public CMyObj {
    DECLARE_SERIAL(SPoint)

public:
    SPoint() = default;
    SPoint(int kind, std::vector<Ccmplx> points);
    SPoint(const SPoint& other) : CMyObj(other), m_pts(other.m_pts) {}

    CMyObj* Clone() const override { return new SPoint(*this); }
    void Serialize(CArchive& ar) override;
    void SetAllPoints(const Ccmplx& p) override;
    void SetPoint(int i, const Ccmplx& p, int flag = 0, int component = 0) override;
    Ccmplx& GetPoint(int i, int component = 0) override;
    Ccmplx* GetPoints(int component = 0) override;
    int GetPointCount(int component = 0) const override;
    void SetPoints(const Ccmplx* pts, int n) override;
    int GetVertex(int i, Ccmplx out[3], int component = 0) override;
    bool GetSide(int i, Ccmplx out[2], int component = 0) override;
    void Translate(const Ccmplx& v) override;
    void RecalcExtent() override;
    int SnapToVertex(Ccmplx& p, int flag = 0) override;

    std::vector<Ccmplx> m_pts;

private:
    Ccmplx m_zero;
};

// What the recording update routines saw, in order.
std::vector<CMyObj*>& Recomputed();
// Records obj and returns it.
CMyObj* RecordUpdate(CMyObj* obj);
// Records obj and moves it by (1, 0) so its rectangle changes.
CMyObj* ShiftUpdate(CMyObj* obj);

// Installs a routine for a kind for one test and puts the previous one back.
class RoutineScope {
public:
    RoutineScope() = default;
    ~RoutineScope();
    RoutineScope(const RoutineScope&) = delete;
    RoutineScope& operator=(const RoutineScope&) = delete;
    void Set(int kind, UpdateFunction fn);

private:
    std::map<int, UpdateFunction> m_saved;
};

// A drawing document that is the active one, and its objects.
class SchemesTest : public kvltest::MessagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new object of kind with one point, added to the document.
    SPoint* NewObject(int kind = kPoint, Ccmplx at = Ccmplx(), int points = 1);
    // The messages shown so far.
    std::vector<CString> MessageTexts() const;
    CRect RectOf(CMyObj* obj);

    std::unique_ptr<CKorvalineDoc> m_doc;
    RoutineScope m_routines;
    CMyObj* m_owner = nullptr;
};

std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn);

} // namespace schemetest
