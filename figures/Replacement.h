#pragma once
// An operation that hands back another object in place of the one it was
// given: the new object takes the old one's place in its document and
// scheme, or the old one goes when it is in neither.
#include <type_traits>

#include "objects/MyObj.h"
#include "objects/Scheme.h"

// Nothing for a null replacement or for the object itself. The target's
// type alone is the figure's: made may be of a class derived from it.
template <class Figure>
void TakeReplacement(Figure** target, std::type_identity_t<Figure>* made)
{
    if (made == nullptr || made == *target)
        return;
    CMyObj* old = *target;
    if (old->m_doc != nullptr || old->m_scheme != nullptr)
        ReplaceObject(&old, made);
    else
        old->Delete();
    *target = made;
}
