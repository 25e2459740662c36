#pragma once
// The cursor of the drawing views. The first cursor request of the run shows
// the status text of the last chosen tool command, through a hook that the
// main frame binds; every drawing view shows the current stage's cursor,
// and installing a tool refreshes them.

// Called once, at the first cursor request of any view; the main frame binds
// it while it exists.
using FirstCursorHook = void (*)();
void SetFirstCursorHook(FirstCursorHook hook);
// The first request of this run is still to come (for tests: set again).
void ResetFirstCursorRequest();

// Every drawing view shows the cursor of the current stage.
void RefreshStageCursors();

// The drawing views register themselves while they live.
class CKorvalineView;
void RegisterDrawingView(CKorvalineView* view);
void UnregisterDrawingView(CKorvalineView* view);
// view is a drawing view that still lives.
bool IsLiveDrawingView(const CKorvalineView* view);
