#pragma once
// One field of a figure's record that follows the base class's record:
// written when the archive stores, read back when it loads.
#include "platform/Archive.h"

template <class Field>
void SerializeField(CArchive& ar, Field& field)
{
    if (ar.IsStoring())
        ar << field;
    else
        ar >> field;
}
