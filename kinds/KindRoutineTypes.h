#pragma once
// The kind routines' signatures as function types, so that a header declares
// a routine by name alone (`BuildRoutine BuildCircle;`) and every declaration
// keeps the signature the routine tables store.
#include <type_traits>

#include "objects/KindRoutines.h"

using BuildRoutine = std::remove_pointer_t<BuildFunction>;
using UpdateRoutine = std::remove_pointer_t<UpdateFunction>;
using DragRoutine = std::remove_pointer_t<DragFunction>;

// Binds one row of a group of the routine tables (objects/KindRoutineTable.def),
// as a construction file's Register function does for its group:
// KVL_ANGLE_CONSTRUCTIONS(KVL_BIND_ROUTINE).
#define KVL_BIND_ROUTINE(table, routine, kind) Register##table##Function(kind, &routine);
// The same for a group of forwarding update routines.
#define KVL_BIND_FORWARDING_ROUTINE(table, routine, kind) RegisterForwarding##table##Function(kind, &routine);
