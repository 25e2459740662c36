/*
 * Adds up the sizes of the explorer's groups, giving zero for an empty list.
 */
#include "document/ExploreGroups.h"

int CountGroupNumbers(const CVec<CVec<int>>& groups, int* groupCount)
{
    if (groupCount != nullptr)
        *groupCount = groups.GetCount();
    int numbers = 0;
    for (int g = 0; g < groups.GetCount(); ++g)
        numbers += groups[g].GetCount();
    return numbers;
}
