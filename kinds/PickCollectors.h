#pragma once
// The picks of the current tool's first stages summed up as construction
// input: the masters, the lines and other curves first in stage order, then
// the circles (kCircle), each once; and a parameter vector of the case's
// kind value followed by one (position among the masters, point number from
// 0; 0 for a circle) pair of integers per pick, in the masters' order.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/ObList.h"

// The picks of the first two stages: the case is 3006 + n (k2Circles,
// kLineCircle, k2Lines), the picks of the first three: 3001 + n (k3Circles
// ... k3Lines), n the number of picks that are not circles. On success the
// masters are appended to masters, params is replaced, each master's point
// number is appended to pointNumbers when given, and n is returned. Below 0,
// with nothing changed, when a stage is missing, holds no object or holds
// one that is not in the document.
int SummarizeTwoPicks(CObList& masters, CVec<CVnt>& params, CVec<int>* pointNumbers = nullptr);
int SummarizeThreePicks(CObList& masters, CVec<CVnt>& params, CVec<int>* pointNumbers = nullptr);
