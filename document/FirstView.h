#pragma once
class CKorvalineDoc;
class CKorvalineView;

// The first view of the drawing; with no drawing or no view, nullptr after
// the message that the view cannot be reached.
CKorvalineView* FirstViewOrMessage(const CKorvalineDoc* doc);
