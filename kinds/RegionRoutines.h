#pragma once
// The constructions of regions under function graphs, their strip
// partitions and the side marks of polygons. The records' kinds differ from
// their objects': a kRegion is built as kIntegralRegion, a kPartition as
// kPartitionRegion, a kSideMark as kSideMarkDep.
#include "core/Cmplx.h"
#include "kinds/KindRoutineTypes.h"
#include "objects/MyObj.h"

// The region between the graph and the x axis from the lower to the upper
// bound; with Ctrl between the graph's extreme points and the y axis.
BuildRoutine BuildIntegralRegion;
// The strips of the fourth master's number; the rule by the keys: Shift
// the band between the sums, Ctrl the minimum, else the maximum; F2 left
// ends, F3 right ends, F4 midpoints, F5 random points (the later wins).
BuildRoutine BuildPartitionRegion;
int PartitionRuleForKeys(int keyFlags);
UpdateRoutine UpdateIntegralRegion;
// A mark of one dash (F2 to F10: that many) on the clicked side, at the
// click's place along it.
BuildRoutine BuildSideMarkDep;
UpdateRoutine UpdateSideMarkDep;

void RegisterRegionRoutines();
