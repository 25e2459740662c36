#pragma once
// A drawing view that records what the document asks of it: the updates,
// the device rectangles to repaint (offset by `offset`) and the candidate
// menus, whose answer is `choice`.
#include <vector>

#include "view/KorvalineView.h"

namespace kvltest {

class RecordingView : public CKorvalineView {
public:
    struct Update {
        LPARAM hint;
        CObject* object;
    };
    void OnUpdate(CView*, LPARAM hint, CObject* object) override { updates.push_back({hint, object}); }
    void LPtoDP(CRect& rect) const override { rect.OffsetRect(offset); }
    void InvalidateRect(const CRect* rect, BOOL erase) override
    {
        invalidated.push_back(*rect);
        erased.push_back(erase);
    }
    void ClientToScreen(CPoint* point) const override { point->Offset(screenOffset.x, screenOffset.y); }
    void ChooseCandidate(int x, int y, CObList& candidates, CVec<int>& parts) override
    {
        ++menus;
        menuAt = CPoint(x, y);
        menuCount = candidates.GetCount();
        menuParts = parts.GetCount();
        s_chosenCandidate = choice;
    }

    std::vector<Update> updates;
    std::vector<CRect> invalidated;
    std::vector<BOOL> erased;
    CPoint offset{0, 0};
    CPoint screenOffset{0, 0};
    int choice = 0;
    int menus = 0;
    CPoint menuAt;
    int menuCount = 0;
    int menuParts = 0;
};

} // namespace kvltest
