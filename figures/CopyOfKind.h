#pragma once
// The copy a figure's Clone hands back: the same class, answering to the
// given kind; null when memory runs out.
#include <new>

template <class Figure>
Figure* CopyOfKind(const Figure& figure, int kind)
{
    Figure* copy = new (std::nothrow) Figure(figure);
    if (copy != nullptr)
        copy->m_kind = kind;
    return copy;
}
