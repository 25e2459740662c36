#pragma once
// The objects a click on the drawing may take: the shown ones but the sheet
// axes, whose box is the whole sheet.
#include "objects/Picking.h"
#include "platform/ObList.h"

class CKorvalineDoc;

// The shown objects of doc, the axes aside, in drawing order.
void CollectPickableObjects(CKorvalineDoc* doc, CObList* out);

// Those of them the point picks (FilterPickCandidates: mode 1 reports the
// outline segment, else the vertex), one value each; returns their count.
int FilterPickableObjectsAt(CKorvalineDoc* doc, const Ccmplx& point, int mode, CObList* accepted,
                            CVec<int>* values);
