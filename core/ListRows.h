#pragma once
// Rows of the information list boxes: a label, a separator character and a
// value. The row functions work on any list box that offers
// int AddString(const CString&) and SetItemData(int index, data).
#include "core/Cmplx.h"
#include "core/Vec.h"
#include "platform/CString.h"

// The row texts: label followed by " %c  %f", " %c  %d" or " %c  %s".
CString ListRowDoubleText(const CString& label, char sep, const double& v);
CString ListRowIntText(const CString& label, char sep, int v);
CString ListRowStringText(const CString& label, char sep, const CString& s);
// The heading row: string-table text 767 filled with title.
CString ListHeadingText(const CString& title);

template <class ListBox>
void AddListRowDouble(ListBox& list, const CString& label, char sep, const double& v)
{
    list.AddString(ListRowDoubleText(label, sep, v));
}

template <class ListBox>
void AddListRowInt(ListBox& list, const CString& label, char sep, int v)
{
    list.AddString(ListRowIntText(label, sep, v));
}

template <class ListBox>
void AddListRowString(ListBox& list, const CString& label, char sep, const CString& s)
{
    list.AddString(ListRowStringText(label, sep, s));
}

// Two rows, label + " x" with item data 0, then label + " y" with item data 1.
template <class ListBox>
void AddListRowPoint(ListBox& list, const CString& label, char sep, const Ccmplx& p)
{
    const int xRow = list.AddString(ListRowDoubleText(label + " x", sep, p.x));
    list.SetItemData(xRow, 0);
    const int yRow = list.AddString(ListRowDoubleText(label + " y", sep, p.y));
    list.SetItemData(yRow, 1);
}

template <class ListBox>
void AddListHeading(ListBox& list, const CString& title)
{
    list.AddString(ListHeadingText(title));
}

template <class ListBox>
void AppendStringArray(ListBox& list, const CStringArray& a)
{
    for (int i = 0; i < a.GetSize(); ++i)
        list.AddString(a[i]);
}

template <class ListBox>
void AddStringsToList(ListBox& list, const CVec<CString>& strings)
{
    for (int i = 0; i < strings.GetSize(); ++i)
        list.AddString(strings[i]);
}
