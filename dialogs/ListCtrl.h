#pragma once
// The list control of the dialogs: rows of texts in columns over a Qt tree
// widget, and the list helpers of the dialog base.
#include <QPointer>
#include <QTreeWidget>

#include "platform/CString.h"

class CListBox;

class CListCtrl {
public:
    explicit CListCtrl(QTreeWidget* widget = nullptr) : m_widget(widget) {}

    QTreeWidget* GetWidget() const { return m_widget.data(); }
    // The column at i with its heading and width in pixels; its index.
    int InsertColumn(int i, const CString& heading, int width);
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // A row at row (beyond the rows: at the end) with the text of column 0;
    // its index, -1 without a widget.
    int InsertItem(int row, const CString& text);
    bool SetItemText(int row, int column, const CString& text);
    CString GetItemText(int row, int column) const;
    int GetItemCount() const;
    void DeleteAllItems();

private:
    QPointer<QTreeWidget> m_widget;
};

// A font n logical units taller for the list, and column 0 n / 2 wider;
// nothing for a list without a widget.
void EnlargeListFont(CListCtrl* list, int n);
// The same for a list box's rows.
void EnlargeListFont(CListBox* list, int n);
// A row at row with texts[0] and texts[1] in column 1.
void InsertListRow(CListCtrl* list, int row, const CString texts[2]);
