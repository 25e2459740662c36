#pragma once
// Fixtures of the scheme tests: a drawing of objects with real points and
// the messages shown.
#include <vector>

#include "core/Cmplx.h"
#include "core/KindIds.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "support/DrawingTest.h"
#include "support/PointsObject.h"

namespace schemetest {

using kvltest::PointsObject;

// A drawing document that is the active one, and its objects; no moving
// point stepper after the test.
class SchemesTest : public kvltest::DrawingTest {
protected:
    void TearDown() override;

    // A new object of the kind in the document: at, then points - 1 more,
    // point i at at + (i, i % 2).
    PointsObject* NewObject(int kind = kPoint, Ccmplx at = Ccmplx(), int points = 1);
    // The messages shown so far.
    std::vector<CString> MessageTexts() const;
    CRect RectOf(CMyObj* obj);
};

} // namespace schemetest
