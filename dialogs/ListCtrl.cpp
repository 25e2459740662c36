/*
 * Puts an interface of row and column numbers over a Qt tree widget whose top-level items are the
 * rows, and adds helpers that enlarge a list's font or insert a row of two texts. The widget is
 * held by a QPointer, which reads as null once Qt has destroyed it, so the methods test it on each
 * call and then do nothing or return a neutral value. An insertion position out of range becomes
 * an append, and the index returned is the one really used; InsertListRow needs it to fill column
 * 1 of the right row.
 */
#include "dialogs/ListCtrl.h"

#include <QListWidget>

#include "platform/ListBox.h"

#include <QHeaderView>
#include <QTreeWidget>

int CListCtrl::InsertColumn(int i, const CString& heading, int width)
{
    if (m_widget == nullptr)
        return -1;
    QTreeWidgetItem* header = m_widget->headerItem();
    const int count = m_widget->columnCount();
    const int at = i < 0 || i > count ? count : i;
    QStringList headings;
    for (int c = 0; c < count; ++c)
        headings << header->text(c);
    // The headings are rebuilt as a whole, since the tree widget has no call that inserts a
    // column. Only headings shift: texts already in the rows keep their column numbers.
    headings.insert(at, heading.ToQString());
    m_widget->setColumnCount(count + 1);
    m_widget->setHeaderLabels(headings);
    m_widget->setColumnWidth(at, width);
    return at;
}

int CListCtrl::GetColumnWidth(int column) const { return m_widget != nullptr ? m_widget->columnWidth(column) : 0; }

void CListCtrl::SetColumnWidth(int column, int width)
{
    if (m_widget != nullptr)
        m_widget->setColumnWidth(column, width);
}

int CListCtrl::InsertItem(int row, const CString& text)
{
    if (m_widget == nullptr)
        return -1;
    const int count = m_widget->topLevelItemCount();
    const int at = row < 0 || row > count ? count : row;
    auto* item = new QTreeWidgetItem;
    item->setText(0, text.ToQString());
    m_widget->insertTopLevelItem(at, item);
    return at;
}

bool CListCtrl::SetItemText(int row, int column, const CString& text)
{
    QTreeWidgetItem* item = m_widget != nullptr ? m_widget->topLevelItem(row) : nullptr;
    if (item == nullptr || column < 0)
        return false;
    item->setText(column, text.ToQString());
    return true;
}

CString CListCtrl::GetItemText(int row, int column) const
{
    QTreeWidgetItem* item = m_widget != nullptr ? m_widget->topLevelItem(row) : nullptr;
    return item != nullptr ? CString::FromQString(item->text(column)) : CString();
}

int CListCtrl::GetItemCount() const { return m_widget != nullptr ? m_widget->topLevelItemCount() : 0; }

void CListCtrl::DeleteAllItems()
{
    if (m_widget != nullptr)
        m_widget->clear();
}

namespace {

void EnlargeWidgetFont(QWidget* widget, int n)
{
    // Qt gives a pixel size of -1 for a font sized in points, so n is added in whichever unit the
    // font was set in.
    QFont font = widget->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + n);
    else
        font.setPointSizeF(font.pointSizeF() + n);
    widget->setFont(font);
    widget->update();
}

} // namespace

void EnlargeListFont(CListBox* list, int n)
{
    if (QListWidget* widget = list != nullptr ? list->GetWidget() : nullptr)
        EnlargeWidgetFont(widget, n);
}

void EnlargeListFont(CListCtrl* list, int n)
{
    QTreeWidget* widget = list != nullptr ? list->GetWidget() : nullptr;
    if (widget == nullptr)
        return;
    EnlargeWidgetFont(widget, n);
    // Towards zero, as integer division goes.
    list->SetColumnWidth(0, list->GetColumnWidth(0) + n / 2);
}

void InsertListRow(CListCtrl* list, int row, const CString texts[2])
{
    if (list == nullptr)
        return;
    const int at = list->InsertItem(row, texts[0]);
    if (at >= 0)
        list->SetItemText(at, 1, texts[1]);
}
