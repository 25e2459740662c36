#pragma once
// The highlight objects by which the coincidence study shows one result in
// its drawing: two points, five lines, two segments, one circle and one
// closed polygon, each a free object of the drawing. A slot's object is
// reused (moved) for the next result and made again when it is gone.
//
// A slot remembers its object's identity, never its address: the drawing
// owns the object and the user may delete it at any time, after which a new
// object can take the same address. The object is found again among the
// drawing's objects, so a deleted one is never touched.
#include <cstdint>

#include "core/Cmplx.h"

class CDrawingBase;
class CMyObj;

class CExploreShown {
public:
    enum Slot {
        kPoint1,
        kPoint2,
        kLine1,
        kLine2,
        kLine3,
        kLine4,
        kLine5,
        kCircleSlot,
        kSegment1,
        kSegment2,
        kPolygonSlot,
        kSlotCount
    };

    // The slot's object while doc holds it; null otherwise.
    CMyObj* Find(const CDrawingBase* doc, Slot slot) const;

    // Each moves the slot's object to the new place, or makes it in the
    // active drawing, which must be doc. False when it cannot be made.
    bool ShowPoint(CDrawingBase* doc, Slot slot, const Ccmplx& p);
    bool ShowLine(CDrawingBase* doc, Slot slot, const Ccmplx& a, const Ccmplx& b, int colourIndex, int penWidth);
    bool ShowSegment(CDrawingBase* doc, Slot slot, const Ccmplx& a, const Ccmplx& b, int colourIndex, int penWidth);
    bool ShowCircle(CDrawingBase* doc, const Ccmplx through[3]);
    bool ShowPolygon(CDrawingBase* doc, const Ccmplx vertices[6]);

    // Removes every highlight object of doc that nothing was built on; one
    // that something was built on stays, with a beep and message 1342.
    void DeleteShown(CDrawingBase* doc);

private:
    bool ShowTwoPointShape(CDrawingBase* doc, Slot slot, int kind, const Ccmplx& a, const Ccmplx& b, int colourIndex,
                           int penWidth);
    void Remember(Slot slot, const CMyObj* obj);
    // A new shape of the kind on the points, remembered in the slot, in the
    // look given, drawn; false when it cannot be made.
    bool MakeShown(Slot slot, int kind, const Ccmplx* points, int count, int colourIndex, int penWidth);

    std::uint64_t m_identity[kSlotCount] = {}; // 0: no object
};
