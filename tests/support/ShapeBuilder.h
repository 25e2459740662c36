#pragma once
// Shapes built from point lists.
#include <memory>
#include <vector>

#include "core/Cmplx.h"

namespace kvltest {

// A shape of class T with the kind and the points; its box fitted.
template <class T>
std::unique_ptr<T> MakeShape(int kind, const std::vector<Ccmplx>& pts)
{
    auto shape = std::make_unique<T>();
    shape->m_kind = kind;
    shape->NewPointArray(static_cast<int>(pts.size()));
    if (!pts.empty())
        shape->SetPoints(pts.data(), static_cast<int>(pts.size()));
    shape->RecalcExtent();
    return shape;
}

} // namespace kvltest
