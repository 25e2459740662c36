#include "platform/ListBox.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QSignalBlocker>

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

void CListBox::Attach(QListWidget* widget)
{
    if (m_widget != nullptr)
        m_selected = m_widget->currentRow();
    m_widget = widget;
    ShowAllRows();
    if (m_widget != nullptr && IsRow(m_selected)) {
        const QSignalBlocker quiet(m_widget.data());
        m_widget->setCurrentRow(m_selected);
    }
}

QListWidget* CListBox::GetWidget() const { return m_widget.data(); }

int CListBox::AddString(const CString& text)
{
    m_rows.push_back(Row{text, 0});
    const int index = GetCount() - 1;
    ShowRow(index);
    return index;
}

int CListBox::InsertString(int index, const CString& text)
{
    if (index < 0)
        return AddString(text);
    if (index > GetCount())
        return LB_ERR;
    m_rows.insert(m_rows.begin() + index, Row{text, 0});
    m_selected = -1;
    ShowAllRows();
    return index;
}

int CListBox::DeleteString(int index)
{
    if (!IsRow(index))
        return LB_ERR;
    m_rows.erase(m_rows.begin() + index);
    m_selected = -1;
    ShowAllRows();
    return GetCount();
}

int CListBox::GetText(int index, CString& out) const
{
    if (!IsRow(index))
        return LB_ERR;
    out = m_rows[static_cast<size_t>(index)].text;
    return out.GetLength();
}

CString CListBox::GetText(int index) const
{
    CString out;
    GetText(index, out);
    return out;
}

void CListBox::ResetContent()
{
    m_rows.clear();
    m_selected = -1;
    if (m_widget != nullptr)
        m_widget->clear();
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    if (!IsRow(index))
        return LB_ERR;
    m_rows[static_cast<size_t>(index)].data = data;
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    return IsRow(index) ? m_rows[static_cast<size_t>(index)].data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetCurSel(int index)
{
    const bool row = IsRow(index);
    m_selected = row ? index : -1;
    if (m_widget != nullptr) {
        const QSignalBlocker quiet(m_widget.data());
        m_widget->setCurrentRow(m_selected);
    }
    return row || index == -1 ? m_selected : LB_ERR;
}

int CListBox::GetCurSel() const
{
    if (m_widget != nullptr)
        return IsRow(m_widget->currentRow()) ? m_widget->currentRow() : -1;
    return m_selected;
}

void CListBox::SetHorizontalExtent(int pixels)
{
    m_extent = pixels < 0 ? 0 : pixels;
    ShowAllRows();
}

void CListBox::ShowRow(int index) const
{
    if (m_widget == nullptr)
        return;
    auto* item = new QListWidgetItem(m_rows[static_cast<size_t>(index)].text.ToQString());
    // Rows as wide as the extent give the widget that much to scroll over.
    if (m_extent > 0)
        item->setSizeHint(QSize(m_extent, QFontMetrics(m_widget->font()).height()));
    m_widget->addItem(item);
}

void CListBox::ShowAllRows() const
{
    if (m_widget == nullptr)
        return;
    m_widget->clear();
    for (int i = 0; i < GetCount(); ++i)
        ShowRow(i);
}
