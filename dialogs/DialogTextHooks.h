#pragma once
// KVL_STANDIN: what the dialogs ask of the text objects, bound by them: a
// text in a device rectangle of a drawing view (the coincidence study's saved
// results, the recent tools' restriction text), the label of a point that
// the study collects, and the boxes of texts, transformations and motors
// kept at their pixel size after the view's sheet changed its scale. Until
// they are bound a text answers "not available", no label is made and the
// boxes keep their size in world units.
#include "platform/CString.h"
#include "platform/Rect.h"

class CKorvalineView;
class CMyObj;

struct DialogTextHooks {
    CMyObj* (*createTextInRect)(CKorvalineView* view, const CRect& deviceRect, const CString& text, int flags) =
        nullptr;
    void (*createPointLabel)(CKorvalineView* view, CMyObj* obj, int i, const CString& text) = nullptr;
    void (*rescaleBoxes)(CKorvalineView* view, const double& factor) = nullptr;
};

void SetDialogTextHooks(const DialogTextHooks& hooks);
const DialogTextHooks& GetDialogTextHooks();

// The text object made in view, or null; "not available" while unbound.
CMyObj* CreateTextInViewRect(CKorvalineView* view, const CRect& deviceRect, const CString& text, int flags);
// Whether point labels can be made.
bool CanLabelPoints();
void LabelPointInView(CKorvalineView* view, CMyObj* obj, int i, const CString& text);
void RescaleViewBoxes(CKorvalineView* view, const double& factor);
