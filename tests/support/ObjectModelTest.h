#pragma once
// The state every object-model test starts from: the kind tables, no names
// or object numbers given out, an empty copy map, no active drawing, nothing
// recorded by the recording update routines, and the sheet mapping of the
// tests (UseTestSheetMapping).
#include "TestSupport.h"
#include "support/UpdateRoutines.h"

namespace kvltest {

// Origin at pixel (100, 100), 10 pixels per unit on both axes, inches.
void UseTestSheetMapping();

class ObjectModelTest : public MessagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Update routines installed for this test only.
    RoutineScope m_routines;
};

} // namespace kvltest
