#pragma once
// The application's active drawing document as the object model asks for
// it. The shell binds its accessor at start-up (which reports when no
// drawing is active); unbound, no drawing is active.
class CDrawingBase;
class CMyObj;

using ActiveDrawingSource = CDrawingBase* (*)();
void SetActiveDrawingSource(ActiveDrawingSource source);

// Null when none is active.
CDrawingBase* GetActiveDrawing();
// obj is in the active drawing's object list; false without an active drawing.
bool ActiveDrawingContains(const CMyObj* obj);
