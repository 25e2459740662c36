#pragma once
// The ways into the main window and what is active in it: the active frame,
// its document and view with their kinds, and the active drawing's lists.
// The accessors that report show message 804 (no active drawing), 805 (no
// active view) or 872 (no active frame).
#include "objects/MyObj.h"

class CChildFrame;
class CDocument;
class CMainFrame;
class CView;
class QWidget;

// Kinds of the active document or view.
constexpr int kKindDrawing = 0;
constexpr int kKindProgram = 1;
constexpr int kKindNone = 2;

CMainFrame* GetMainFrame();
void SetMainFrame(CMainFrame* frame);

// The active drawing's object list, selection and first selected object;
// no drawing: message 804 and null. An empty selection gives a null first
// object without a message.
CMyObjList* GetActiveDocObjects();
CMyObjList* GetActiveDocSelection();
CMyObj* GetActiveDocFirstSelected();

// The main window's active child frame, or the main window itself when no
// child is active; null without a main window.
QWidget* GetActiveFrame();
// The active frame's document and its kind (null and kNone for none); no
// messages.
CDocument* GetActiveDocAndKind(int* kind);
// The same, with message 872 when there is no active frame and 804 when it
// has no document.
CDocument* GetActiveFrameDocument(int* kind);
// The active frame's view and its kind (null and kNone for none).
CView* GetActiveViewAndKind(int* kind);
// As GetActiveView, and the frame that holds the view comes to the front.
CView* ActivateView(bool drawing);
