// The wait cursor of a long computation: it shows while a scope lives,
// scopes nest, and the cursor before the outermost one returns.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "platform/WaitCursor.h"

namespace {

TEST(WaitCursorTest, NestedScopesShowItAndThePreviousCursorReturns)
{
    ASSERT_FALSE(CWaitCursor::IsShowing());
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    {
        const CWaitCursor outer;
        EXPECT_TRUE(CWaitCursor::IsShowing());
        {
            const CWaitCursor inner;
            EXPECT_TRUE(CWaitCursor::IsShowing());
        }
        EXPECT_TRUE(CWaitCursor::IsShowing());
    }
    EXPECT_FALSE(CWaitCursor::IsShowing());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
