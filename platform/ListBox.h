#pragma once
// A list box: rows of text with an item data word each. It keeps its rows
// itself, so the code that fills it runs without a window; once attached to
// a list widget it shows every change there too.
#include <cstdint>
#include <vector>

#include <QPointer>

#include "platform/CString.h"
#include "platform/NonCopyable.h"

class QListWidget;

using DWORD_PTR = std::uintptr_t;

#ifndef LB_ERR
#define LB_ERR (-1)
#endif

class CListBox : private CNonCopyable {
public:
    CListBox();
    ~CListBox();

    // The widget shows the rows from now on (the rows held so far included);
    // null detaches. The list box never owns the widget.
    void Attach(QListWidget* widget);
    void Detach() { Attach(nullptr); }
    QListWidget* GetWidget() const;

    // Appends a row; its index.
    int AddString(const CString& text);
    // A row at index (-1: at the end), its item data 0; its index, LB_ERR
    // beyond the rows.
    int InsertString(int index, const CString& text);
    // The rows left; LB_ERR for an index outside the rows.
    int DeleteString(int index);
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // out := row index; LB_ERR and out unchanged for an index outside the rows.
    int GetText(int index, CString& out) const;
    CString GetText(int index) const;
    void ResetContent();

    // LB_ERR for an index outside the rows.
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;

    // The selected row, -1 for none. Choosing it here sends no selection
    // change to the dialog; an index outside the rows clears it (LB_ERR).
    int SetCurSel(int index);
    int GetCurSel() const;

    // The width in pixels over which the rows can be scrolled sideways.
    void SetHorizontalExtent(int pixels);
    int GetHorizontalExtent() const { return m_extent; }

private:
    struct Row {
        CString text;
        DWORD_PTR data = 0;
    };

    bool IsRow(int index) const { return index >= 0 && index < GetCount(); }
    void ShowRow(int index) const;
    void ShowAllRows() const;

    std::vector<Row> m_rows;
    int m_extent = 0;
    int m_selected = -1; // while no widget shows the rows
    QPointer<QListWidget> m_widget;
};
