#pragma once
// The fixture of the figure tests: a drawing that is the active one, the
// sheet of a 200 x 200 pixel picture (origin at its centre, 10 pixels per
// unit, the world window (-10, 10) to (10, -10)), the default styles as the
// settings' defaults give them, and every program-wide global put back
// afterwards. Also pictures painted into a QImage and records of a given
// file version.
#include <QImage>
#include <functional>
#include <vector>

#include "core/Cmplx.h"
#include "platform/Archive.h"
#include "support/DrawingTest.h"
#include "support/ProgramGlobals.h"

class CDC;
class CMyObj;

namespace kvltest {

class FigureTest : public DrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The object's record, stored as the current version writes it.
    std::vector<BYTE> RecordOf(CMyObj& obj);
    // Reads bytes into obj as a file of the version gives them; throws what
    // the record throws.
    void LoadRecord(CMyObj& obj, std::vector<BYTE> bytes, int version);

private:
    ProgramGlobalsGuard m_globals;
};

// A white 200 x 200 picture painted by paint.
QImage Paint(const std::function<void(CDC*)>& paint);
// The number of pixels of the picture that are not white.
int InkCount(const QImage& image);
bool IsInked(const QImage& image, int x, int y);

// Every coordinate the object holds (its box, its points of every
// component) is a finite number.
bool HoldsOnlyFiniteNumbers(CMyObj* obj);

} // namespace kvltest
