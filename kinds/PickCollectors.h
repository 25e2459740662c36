#pragma once
// The picks of the current tool's first stages as construction input: the
// objects in stage order and a parameter vector of an integer 0 followed by
// one (position among the distinct objects, picked point number from 0) pair
// of integers per object.
#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/ObList.h"

// The picks of the first two / three stages. On success the objects are
// appended to objects, params is replaced and the number of objects is
// returned; with pointNumbers, each object's point number is appended to it
// too. Below 0, with nothing changed, when a stage is missing, holds no
// object or holds one that is not in the document.
int CollectTwoStagePicks(CObList& objects, CVec<CVnt>& params, CVec<int>* pointNumbers = nullptr);
int CollectThreeStagePicks(CObList& objects, CVec<CVnt>& params, CVec<int>* pointNumbers = nullptr);
