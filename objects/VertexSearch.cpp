/*
 * Makes one pass over the list for the object whose vertex a tool should take at a point. Scheme
 * members are only remembered as the best so far, since a later object outside every scheme still
 * beats them; Fill writes the result once the choice is final.
 */
#include "objects/VertexSearch.h"

namespace {

void Fill(VertexHit* out, CMyObj* obj, int vertex, int value)
{
    // A caller that needs only the yes or no may pass null.
    if (out == nullptr)
        return;
    out->object = obj;
    out->vertex = vertex;
    out->value = value;
    out->part = 0;
}

} // namespace

int FindPickableVertex(const CObList& list, const Ccmplx& p, VertexHit* out, CMyObj* exclude, int value)
{
    const CScheme* excludeScheme = exclude != nullptr ? exclude->m_scheme : nullptr;
    CMyObj* best = nullptr;
    int bestVertex = -1;
    int bestLevel = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* obj = dynamic_cast<CMyObj*>(list.GetNext(pos));
        if (obj == nullptr || obj == exclude)
            continue;
        // Copied afresh, so no call can shift the point for the next object.
        Ccmplx at = p;
        const int vertex = obj->SnapToVertex(at, 0);
        if (vertex < 0)
            continue;
        if (obj->m_scheme == nullptr) {
            Fill(out, obj, vertex, value);
            return 1;
        }
        // Picking a vertex of what is built on exclude would make a cycle.
        if (excludeScheme != nullptr && obj->m_scheme == excludeScheme && excludeScheme->DependsOn(exclude, obj))
            return 0;
        const int level = obj->m_scheme->GetLevel(obj);
        if (best == nullptr || level < bestLevel) {
            best = obj;
            bestVertex = vertex;
            bestLevel = level;
        }
    }
    if (best == nullptr)
        return 0;
    Fill(out, best, bestVertex, value);
    return 1;
}
