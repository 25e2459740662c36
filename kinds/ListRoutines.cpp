/*
 * Recomputes lists of measurements, leaving the angle of two lines to the angle constructions and
 * every other value kind to the list itself with its record; an object that is not a list is
 * returned unchanged.
 */
#include "kinds/ListRoutines.h"

#include "core/KindIds.h"
#include "kinds/AngleConstructions.h"
#include "kinds/RoutineFrame.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "textobjects/MyList.h"

CMyObj* UpdateListDependence(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    if (list == nullptr)
        return obj;
    // The angle of two lines is the angle constructions' own measure.
    if (list->m_valueKind == kAngle2Lines)
        UpdateAngleOfTwoLines(list);
    else
        list->UpdateListDependence(RecordOf(obj));
    return obj;
}

void RegisterListRoutines() { KVL_LIST_ROUTINES(KVL_BIND_ROUTINE) }
