#pragma once
// What a drawing and a saved state of it both do with their lists.

// Empties the lists that refer to the objects, then deletes the schemes
// (first: a scheme lets go of its members when it is deleted). The objects
// themselves are the caller's to delete.
template <class Holder>
void ReleaseReferencesAndSchemes(Holder& h)
{
    h.m_selection.RemoveAll();
    h.m_hiddenHideCtrls.RemoveAll();
    h.m_suppressed.RemoveAll();
    h.m_zoomClips.RemoveAll();
    while (!h.m_schemes.IsEmpty())
        delete h.m_schemes.RemoveHead();
}
