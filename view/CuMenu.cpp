/*
 * Offers the objects under a click as a popup menu and returns the command of the one chosen. The
 * constructor fills the menu, m_objects and m_values in step, so an index means the same item in
 * all three, and the item's command is kObjectMenuFirst plus that index. Moving over an item
 * highlights its object through the document, and Track or the destructor ends the highlight. The
 * objects are held as plain pointers and must outlive the menu.
 */
#include "view/CuMenu.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/ObjectLists.h"
#include "view/KorvalineView.h"
#include "view/ViewMenus.h"

CuMenu::CuMenu(CKorvalineDoc* doc, CKorvalineView* view, CObList& objects, const CVec<int>& values)
    : m_doc(doc), m_view(view)
{
    for (CMyObj* obj : ObjectListToVector(objects)) {
        if (static_cast<int>(m_objects.size()) == kObjectMenuMaxItems)
            break;
        const int i = static_cast<int>(m_objects.size());
        CString text;
        GetKindGreekName(obj->m_kind, text);
        text += " ";
        text += obj->m_name;
        m_menu.AppendMenu(kObjectMenuFirst + static_cast<UINT>(i), text);
        m_objects.push_back(obj);
        m_values.push_back(i < values.GetSize() ? values[i] : 0);
    }
}

CuMenu::~CuMenu()
{
    // Covers a SelectItem made without Track, which would otherwise leave the object highlighted.
    if (m_doc != nullptr && m_lastHighlighted >= 0)
        m_doc->HighlightObject(nullptr);
}

CMyObj* CuMenu::GetItemObject(int i) const
{
    return i >= 0 && i < static_cast<int>(m_objects.size()) ? m_objects[static_cast<size_t>(i)] : nullptr;
}

int CuMenu::GetItemPicture(int i) const
{
    const CMyObj* obj = GetItemObject(i);
    if (obj == nullptr)
        return kCandidateBelowPicture;
    if (obj->m_kind == kPoint)
        return kCandidatePointPicture;
    // The index is within m_values here, because GetItemObject has found an object for it. A value
    // of 1 gives the arrow, 0 or -1 the segment; a point never gets this far.
    return m_values[static_cast<size_t>(i)] >= 1 ? kCandidateAbovePicture : kCandidateBelowPicture;
}

void CuMenu::SelectItem(int i)
{
    CMyObj* obj = GetItemObject(i);
    if (obj == nullptr)
        return;
    m_lastHighlighted = i;
    if (m_doc != nullptr)
        m_doc->HighlightObject(obj);
}

UINT CuMenu::Track(CPoint screen)
{
    if (m_menu.GetMenuItemCount() == 0)
        return 0;
    UINT chosen = 0;
    // With a popup runner set, the menu goes through it, and the pictures and hover signals below
    // are not made.
    if (GetPopupMenuRunner() != nullptr) {
        chosen = TrackViewPopupMenu(m_view, m_menu, screen);
    } else {
        QMenu popup(m_view != nullptr ? m_view->GetWidget() : nullptr);
        for (int i = 0; i < GetItemCount(); ++i) {
            QAction* action = popup.addAction(QIcon(DrawCandidatePicture(GetItemPicture(i))),
                                              m_menu.m_items[static_cast<size_t>(i)].text.ToQString());
            action->setData(m_menu.m_items[static_cast<size_t>(i)].id);
            QObject::connect(action, &QAction::hovered, [this, i] { SelectItem(i); });
        }
        const QAction* picked = popup.exec(QPoint(screen.x, screen.y));
        // A popup closed without a choice gives no action, hence 0.
        chosen = picked != nullptr ? picked->data().toUInt() : 0;
    }
    // m_lastHighlighted is not reset, so GetLastHighlighted still answers after the popup has
    // closed.
    if (m_doc != nullptr && m_lastHighlighted >= 0)
        m_doc->HighlightObject(nullptr);
    return chosen;
}

QPixmap DrawCandidatePicture(int picture)
{
    QPixmap pixmap(kCandidatePictureSize, kCandidatePictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    // The coordinates belong to a square of 16 with its centre at 8. The ring reaches 5.5 + 0.75
    // (half the pen) = 6.25 from there and so stays inside the picture.
    switch (picture) {
    case kCandidatePointPicture:
        // A point: a filled dot in a ring.
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        break;
    case kCandidateAbovePicture:
        // An arrow up.
        painter.drawLine(QPointF(8, 13), QPointF(8, 3));
        painter.drawLine(QPointF(8, 3), QPointF(4, 7));
        painter.drawLine(QPointF(8, 3), QPointF(12, 7));
        break;
    default:
        // A line segment.
        painter.drawLine(QPointF(3, 12), QPointF(13, 4));
        break;
    }
    return pixmap;
}
