/*
 * Gathers the objects a click may take and hands them to the pick filter with the caller's mode
 * and point.
 */
#include "view/PickableObjects.h"

#include "document/KorvalineDoc.h"

void CollectPickableObjects(CKorvalineDoc* doc, CObList* out)
{
    doc->CollectVisibleObjects(out);
    // Find gives null when the axes are not among the shown objects, and nothing is removed.
    if (CMyObj* axes = doc->GetSheetAxes())
        if (POSITION pos = out->Find(axes))
            out->RemoveAt(pos);
}

int FilterPickableObjectsAt(CKorvalineDoc* doc, const Ccmplx& point, int mode, CObList* accepted,
                            CVec<int>* values)
{
    CObList pickable;
    CollectPickableObjects(doc, &pickable);
    PickFilterJob job;
    job.candidates = &pickable;
    job.mode = mode;
    job.point = point;
    job.accepted = accepted;
    job.values = values;
    return FilterPickCandidates(job);
}
