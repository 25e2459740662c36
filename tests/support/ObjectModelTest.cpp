/*
 * Resets the program-wide state shared by object-model tests and sets a fixed sheet mapping, so
 * results do not depend on which test ran before.
 */
#include "support/ObjectModelTest.h"

#include "core/Tolerance.h"
#include "kinds/KindRegistry.h"
#include "objects/AutoNames.h"
#include "objects/ObjectNumbering.h"
#include "shell/ActiveObjects.h"

namespace kvltest {

void UseTestSheetMapping()
{
    SetSheetMapping(100, 100, 10, 10);
    // The inverse of 10 pixels per unit: pixel 110 lies (110 - 100) * 0.1 = 1 unit right of the
    // origin.
    s_unitsPerPixelX = 0.1;
    s_unitsPerPixelY = 0.1;
    s_unitFactor = 1.0;
}

void ObjectModelTest::SetUp()
{
    MessagesTest::SetUp();
    InitKindTables();
    ResetNamingState();
    ResetObjectNumbers();
    ResetCopyMap();
    SetActiveDrawingDoc(nullptr);
    Recomputed().clear();
    UseTestSheetMapping();
}

void ObjectModelTest::TearDown()
{
    SetActiveDrawingDoc(nullptr);
    // The map may name objects the test has deleted.
    ResetCopyMap();
}

} // namespace kvltest
