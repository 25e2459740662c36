#pragma once
// The kind registry: every construction kind's name (core/KindNames.h), the
// command of its construction tool and the five kind lists that pick stages
// accept.
//
// Built by RegisterKinds at start-up and only read afterwards.
#include <map>

#include "core/KindNames.h"
#include "core/Vec.h"

extern std::map<int, int> s_kindCommands;   // id -> command, kinds with a tool only

// Kinds the pick stages accept, in a fixed order.
extern CVec<int> s_polygonKinds;   // straight-edged kinds
extern CVec<int> s_circleKinds;    // kCircle, then every id of the arc block
extern CVec<int> s_curveKinds;
extern CVec<int> s_transformKinds; // the creation dialog lists them in this order
extern CVec<int> s_extraKinds;     // kBezier, kBezierQuad

// Fills the names, the commands and the lists from the kind table. Running
// it again rebuilds them to the same contents.
void RegisterKinds();

// The command id of the kind's construction tool; 0 when it has none.
int GetKindCommandId(int kind);

// Builds every kind table that needs no other subsystem: the registry, the
// Greek display names, then the routines of the triangles and
// quadrilaterals. Safe to call more than once.
void InitKindTables();
