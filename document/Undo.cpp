#include "document/Undo.h"

#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

DocState::~DocState()
{
    m_selection.RemoveAll();
    // Schemes first: a scheme lets go of its members when it is deleted.
    while (!m_schemes.IsEmpty())
        delete m_schemes.RemoveHead();
    DeleteAllObjects(m_objects);
}

CScheme* CloneSchemeInto(const CScheme& scheme, DocState& state)
{
    CScheme* copy = scheme.CloneWithLists(state.m_objects, state.m_selection);
    if (copy != nullptr)
        state.m_schemes.AddTail(copy);
    return copy;
}
