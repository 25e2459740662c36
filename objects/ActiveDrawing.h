#pragma once
// The application's active drawing document as the object model asks for
// it. The shell binds its accessor at start-up; unbound, no drawing is
// active.
class CDrawingBase;
class CMyObj;

// report: when no drawing is active the shell says so (message 804).
using ActiveDrawingSource = CDrawingBase* (*)(bool report);
void SetActiveDrawingSource(ActiveDrawingSource source);

// Null (after message 804) when none is active.
CDrawingBase* GetActiveDrawing();
// The same without a message (callers that need a drawing say so
// themselves).
CDrawingBase* FindActiveDrawing();
// obj is in the active drawing's object list; false without an active drawing.
bool ActiveDrawingContains(const CMyObj* obj);
