// A hook with a fallback: binding and setting null never leave it without an
// answer, and a function set for a test gives way to the bound one again.
#include <gtest/gtest.h>

#include "core/FallbackHook.h"

namespace {

int Fallback() { return 0; }
int Bound() { return 1; }
int Replacement() { return 2; }

using Answer = int (*)();

} // namespace

TEST(FallbackHookTest, BindAndSetFallBackInTurn)
{
    CFallbackHook<Answer> hook(&Fallback);
    EXPECT_FALSE(hook.IsBound());
    EXPECT_EQ(hook.Current()(), 0);
    hook.Set(nullptr);
    EXPECT_EQ(hook.Current()(), 0);

    hook.Bind(&Bound);
    EXPECT_TRUE(hook.IsBound());
    EXPECT_EQ(hook.Current()(), 1);
    hook.Set(&Replacement);
    EXPECT_EQ(hook.Current()(), 2);
    EXPECT_TRUE(hook.IsBound());
    hook.Set(nullptr);
    EXPECT_EQ(hook.Current()(), 1);

    // Binding again replaces a function set meanwhile; binding null unbinds.
    hook.Set(&Replacement);
    hook.Bind(nullptr);
    EXPECT_FALSE(hook.IsBound());
    EXPECT_EQ(hook.Current()(), 0);
}
