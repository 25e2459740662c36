#pragma once
// The candidate popup of a click on several objects: one item per object
// (the first 50), its kind's Greek name and its name beside a small picture
// (a point, or the sign of the item's value), and while an item is selected
// the drawing shows that object's selection marks.
#include <vector>

#include "core/Vec.h"
#include "platform/CmdTarget.h"
#include "platform/NonCopyable.h"
#include "platform/ObList.h"
#include "platform/Rect.h"

class CKorvalineDoc;
class CKorvalineView;
class CMyObj;
class QPixmap;

// The pictures of the items, drawn in code.
constexpr int kCandidatePointPicture = 50;
constexpr int kCandidateAbovePicture = 51; // the item's value is 1 or more
constexpr int kCandidateBelowPicture = 52;
constexpr int kCandidatePictureSize = 16;

class CuMenu : private CNonCopyable {
public:
    // values: one int per object (missing ones read as 0).
    CuMenu(CKorvalineDoc* doc, CKorvalineView* view, CObList& objects, const CVec<int>& values);
    ~CuMenu();

    const CMenu& Items() const { return m_menu; }
    int GetItemCount() const { return m_menu.GetMenuItemCount(); }
    CMyObj* GetItemObject(int i) const;
    // 50, 51 or 52.
    int GetItemPicture(int i) const;
    // Item i selected: its object highlighted in the drawing's views. An
    // index outside the items highlights nothing.
    void SelectItem(int i);
    int GetLastHighlighted() const { return m_lastHighlighted; }
    // Shown at the screen point: the command chosen (4961 + i), 0 for none.
    // The highlight ends with the popup.
    UINT Track(CPoint screen);

private:
    CKorvalineDoc* m_doc;
    CKorvalineView* m_view;
    CMenu m_menu;
    std::vector<CMyObj*> m_objects;
    std::vector<int> m_values;
    int m_lastHighlighted = -1;
};

// Picture 50, 51 or 52 at 16 by 16 pixels.
QPixmap DrawCandidatePicture(int picture);
