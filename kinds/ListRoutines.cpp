#include "kinds/ListRoutines.h"

#include "core/KindIds.h"
#include "kinds/RoutineFrame.h"
#include "objects/KindRoutines.h"
#include "textobjects/MyList.h"

CMyObj* UpdateListDependence(CMyObj* obj)
{
    if (auto* list = dynamic_cast<CMyList*>(obj))
        list->UpdateListDependence(RecordOf(obj));
    return obj;
}

void RegisterListRoutines() { RegisterUpdateFunction(kListDependence, &UpdateListDependence); }
