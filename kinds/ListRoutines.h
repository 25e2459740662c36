#pragma once
// The recomputation of the lists that a record of kind kListDependence
// binds: tables of measurements and measured values.
#include "kinds/KindRoutineTypes.h"

class CMyObj;

UpdateRoutine UpdateListDependence;
void RegisterListRoutines();
