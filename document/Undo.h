#pragma once
// Undo snapshots: one state of a drawing's lists, made of clones that the
// state owns. The undo manager and the whole-document copy come with the
// document's own undo; here is the state and the cloning of one scheme
// into it.
//
// KVL_STANDIN: the undo manager of the drawing document builds on this state.
#include "objects/MyObj.h"

class CScheme;

class DocState {
public:
    DocState() = default;
    // Deletes every scheme of the state, then every object.
    virtual ~DocState();
    DocState(const DocState&) = delete;
    DocState& operator=(const DocState&) = delete;

    CMyObjList m_objects{10};   // owned, in drawing order
    CMyObjList m_schemes{10};   // owned
    CMyObjList m_selection{10}; // refers to entries of m_objects
};

// Clones scheme with its members into state: the clone joins the state's
// scheme list, the copies of the members its object list and, when
// selected, its selection. The clone; null, and state unchanged, when the
// scheme cannot be copied.
CScheme* CloneSchemeInto(const CScheme& scheme, DocState& state);
