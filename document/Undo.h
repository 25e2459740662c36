#pragma once
// Undo and redo by whole-document snapshots. A state holds the six lists of
// a drawing: deep (every object and scheme cloned, the state owning the
// clones) before an editing step, shallow (the document's own objects) when
// undo or redo takes the present lists away. Restoring gives a state's
// contents to the document and leaves the state empty.
#include <deque>
#include <memory>
#include <vector>

#include "objects/MyObj.h"
#include "platform/Types.h"

class CKorvalineDoc;
class CScheme;
class CTrans;

class DocState {
public:
    // An empty state of no document.
    DocState() = default;
    // A state of doc: a deep copy of its lists, or the lists themselves.
    DocState(CKorvalineDoc* doc, BOOL deep);
    // Deletes every scheme of the state, then every object.
    virtual ~DocState();
    DocState(const DocState&) = delete;
    DocState& operator=(const DocState&) = delete;

    // Each of the document's six lists, entry by entry, into the state's;
    // the saved transformation is the document's current one.
    void TakeShallow();
    // The state's lists replace the document's (whose objects are not
    // deleted) and the state is left empty. A saved transformation becomes
    // the current one; without one, the current transformation stays only
    // when it is among the restored objects.
    void Restore();
    // Clones of list (the document's object list, in drawing order) and of
    // every scheme of the document, in the document's order of both lists;
    // the derived lists are rebuilt from the clones and the saved
    // transformation is the clone of the current one. False when a copy
    // failed: the state is then empty.
    bool DeepCopy(CObList& list);

    CMyObjList m_objects{10};   // owned, in drawing order
    CMyObjList m_schemes{10};   // owned
    CMyObjList m_selection{10}; // the lists below refer to entries of m_objects
    CMyObjList m_hiddenHideCtrls{10};
    CMyObjList m_suppressed{10};
    CMyObjList m_zoomClips{10};
    CKorvalineDoc* m_doc = nullptr;
    CTrans* m_savedTrans = nullptr;

private:
    void DeleteContents();
};

// Clones scheme with its members into state: the clone joins the state's
// scheme list, the copies of the members its object list and, when
// selected, its selection. The clone; null, and state unchanged, when the
// scheme cannot be copied.
CScheme* CloneSchemeInto(const CScheme& scheme, DocState& state);

// The drawing's objects and schemes in their stored form, apart from which
// of them are selected: two drawings a user would see alike give the same
// bytes. Empty when the lists cannot be stored.
std::vector<BYTE> StoredDrawingContent(CKorvalineDoc& doc);

// One undo step around an action whose effect is not known beforehand (a
// key, a program run): the drawing before it is pushed when its stored
// content differs afterwards. Nothing for a null document.
class ContentUndoStep {
public:
    explicit ContentUndoStep(CKorvalineDoc* doc);
    ~ContentUndoStep();
    ContentUndoStep(const ContentUndoStep&) = delete;
    ContentUndoStep& operator=(const ContentUndoStep&) = delete;

private:
    CKorvalineDoc* m_doc = nullptr;
    unsigned m_ticket = 0;
    std::vector<BYTE> m_before;
};

// The number of snapshots a stack keeps unless told otherwise.
constexpr int kDefaultUndoDepth = 100;

class CUndo {
public:
    CUndo() = default;
    virtual ~CUndo();
    CUndo(const CUndo&) = delete;
    CUndo& operator=(const CUndo&) = delete;

    void SetOwner(CKorvalineDoc* doc) { m_owner = doc; }
    CKorvalineDoc* GetOwner() const { return m_owner; }

    // A deep state of the owner onto the undo stack; the redo stack stays.
    // When the drawing cannot be copied nothing is pushed (message 1016).
    // An open step is closed first, so that it stays a step of its own.
    void PushState();
    // The same in two steps, for an editing step that may come to nothing:
    // the deep state taken before it (null, after message 1016, when the
    // drawing cannot be copied), pushed only once the step has been done.
    std::unique_ptr<DocState> MakeState() const;
    void PushMadeState(std::unique_ptr<DocState> state);

    // One step a user sees, around actions that may come to nothing (a
    // press that only selects) or that go on over several of them (the
    // stages of one construction): the drawing as it was when the step
    // opened is pushed when the step closes, only when something noted a
    // change meanwhile. OpenStep closes a step left open first and gives the
    // new step's ticket (0, after message 1016, when the drawing cannot be
    // copied); a ticket that is no longer the open step's closes nothing.
    // Undo, Redo and every push close the open step first; Clear drops it.
    unsigned OpenStep();
    bool IsStepOpen(unsigned ticket) const { return ticket != 0 && ticket == m_openTicket; }
    void NoteStepChange() { m_stepChanged = m_openTicket != 0; }
    void CloseStep(unsigned ticket);
    // Closes whichever step is open.
    void CloseOpenStep() { CloseStep(m_openTicket); }
    // The present lists, shallow, onto the redo (undo) stack, and the last
    // state of the undo (redo) stack into the document; every view
    // repaints. Nothing on an empty stack. The modified flag stays.
    void Undo();
    void Redo();
    // Deletes every state of both stacks.
    void Clear();

    // A step still open that has changed the drawing can be undone too.
    bool CanUndo() const { return !m_undo.empty() || (m_openTicket != 0 && m_stepChanged); }
    bool CanRedo() const { return !m_redo.empty(); }
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }

    // Each stack keeps at most depth states (at least 1); the oldest go first.
    void SetDepthLimit(int depth);
    int GetDepthLimit() const { return m_depthLimit; }

private:
    using Stack = std::deque<std::unique_ptr<DocState>>;
    void Push(Stack& stack, std::unique_ptr<DocState> state);
    void Step(Stack& from, Stack& to);

    CKorvalineDoc* m_owner = nullptr;
    Stack m_undo;
    Stack m_redo;
    // The open step: its ticket (0: none), the drawing before it, and
    // whether it has changed the drawing.
    unsigned m_openTicket = 0;
    unsigned m_lastTicket = 0;
    std::unique_ptr<DocState> m_stepState;
    bool m_stepChanged = false;
    int m_depthLimit = kDefaultUndoDepth;
};
