#pragma once
// What a saved drawing shows under one of its objects: the checks of the
// window tests read back the drawing the real program saved and ask whether
// a box it placed stands where nothing was drawn before.
#include <vector>

#include "platform/Rect.h"

class CKorvalineDoc;
class CMyObj;

namespace kvltest {

// The object's box in sheet pixels, normalised.
CRect ObjectBoxOnSheet(CMyObj* obj);

// The pixels of obj's box that the shown objects made before it draw, the
// axes and the objects of leftOut passed over: what was there when it was
// placed.
int InkBefore(CKorvalineDoc& doc, CMyObj* obj, const std::vector<CMyObj*>& leftOut = {});

} // namespace kvltest
