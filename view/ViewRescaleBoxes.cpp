#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "objects/ObjectLists.h"
#include "textobjects/Motor.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

void CKorvalineView::RescaleBoxes(const double& factor)
{
    CKorvalineDoc* doc = GetDocument();
    if (doc == nullptr || !(factor > 0) || factor == 1)
        return;
    // Boxes are kept in world units; after the unit length changed by factor
    // each keeps its pixel size, its first corner staying where it was.
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        if (dynamic_cast<CTextObj*>(obj) != nullptr || dynamic_cast<CTrans*>(obj) != nullptr ||
            dynamic_cast<CMotionObj*>(obj) != nullptr)
            obj->ScaleBoxAbout(1 / factor);
    }
}
