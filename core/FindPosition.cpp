#include "core/FindPosition.h"

void SetFindPosition(FindPosition& record, CMyObj* object, int position, bool highlighted)
{
    record.object = object;
    record.position = position;
    record.highlighted = highlighted;
}

void ResetFindPosition(FindPosition& record)
{
    record.object = nullptr;
    record.position = 0;
    record.state = 33;
    record.highlighted = false;
}
