/*
 * Picks a vertex among the scheme's base members by searching m_base alone.
 */
#include "objects/Scheme.h"
#include "objects/VertexSearch.h"

int CScheme::FindNearestBaseObject(int value, const Ccmplx& p, VertexHit* out) const
{
    return FindPickableVertex(m_base, p, out, nullptr, value);
}
