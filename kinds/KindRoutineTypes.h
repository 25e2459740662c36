#pragma once
// The kind routines' signatures as function types, so that a header declares
// a routine by name alone (`BuildRoutine BuildCircle;`) and every declaration
// keeps the signature the routine tables store.
#include <type_traits>

#include "objects/KindRoutines.h"

using BuildRoutine = std::remove_pointer_t<BuildFunction>;
using UpdateRoutine = std::remove_pointer_t<UpdateFunction>;
using DragRoutine = std::remove_pointer_t<DragFunction>;
