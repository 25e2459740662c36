// The list box: its own rows, and the widget that shows them.
#include <memory>

#include <QListWidget>
#include <gtest/gtest.h>

#include "core/ListRows.h"
#include "platform/ListBox.h"

namespace {

// Checks that a list box keeps its own rows, count and item data with or without a widget, and
// that an attached QListWidget follows them. The helper reads the widget's texts from top to
// bottom, so a test can compare what is shown with what was added.
QStringList WidgetRows(const QListWidget& widget)
{
    QStringList rows;
    for (int i = 0; i < widget.count(); ++i)
        rows << widget.item(i)->text();
    return rows;
}

TEST(ListBoxTest, KeepsRowsAndItemDataWithoutAWidget)
{
    CListBox list;
    EXPECT_EQ(list.AddString("πρώτη"), 0);
    EXPECT_EQ(list.AddString("second"), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetText(0).ToUtf8(), "πρώτη");

    // Filled beforehand so that a failed read can be seen to leave it alone; index 2 is one past
    // the last row.
    CString out("kept");
    EXPECT_EQ(list.GetText(2, out), LB_ERR);
    EXPECT_EQ(list.GetText(-1, out), LB_ERR);
    EXPECT_EQ(out.ToUtf8(), "kept");
    EXPECT_EQ(list.SetItemData(5, 1), LB_ERR);

    // One point becomes two rows, taking the count from 2 to 4, with item data 0 and 1.
    AddListRowPoint(list, "P", ':', Ccmplx(1, 2));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetItemData(2), 0u);
    EXPECT_EQ(list.GetItemData(3), 1u);
    EXPECT_EQ(list.GetText(3).ToUtf8(), "P y :  2.000000");

    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ListBoxTest, AttachedWidgetShowsEveryChange)
{
    CListBox list;
    // Added before Attach, so attaching has to copy rows already held.
    list.AddString("πριν");
    QListWidget widget;
    list.Attach(&widget);
    EXPECT_EQ(WidgetRows(widget), QStringList{"πριν"});

    list.AddString("μετά");
    EXPECT_EQ(WidgetRows(widget), (QStringList{"πριν", "μετά"}));

    list.SetHorizontalExtent(300);
    EXPECT_EQ(list.GetHorizontalExtent(), 300);
    EXPECT_EQ(WidgetRows(widget), (QStringList{"πριν", "μετά"}));
    EXPECT_EQ(widget.item(1)->sizeHint().width(), 300);

    list.ResetContent();
    EXPECT_EQ(widget.count(), 0);

    list.Detach();
    list.AddString("unseen");
    EXPECT_EQ(widget.count(), 0);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(ListBoxTest, OutlivesItsWidget)
{
    CListBox list;
    auto widget = std::make_unique<QListWidget>();
    list.Attach(widget.get());
    list.AddString("a");
    // Destroying the widget must clear the list's pointer, or the calls below would reach a
    // deleted object.
    widget.reset();
    EXPECT_EQ(list.GetWidget(), nullptr);
    list.AddString("b");
    list.SetHorizontalExtent(10);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
