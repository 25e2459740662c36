// The shared exception's messages and its report.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/MyException.h"

namespace {

class MyExceptionTest : public kvltest::MessagesTest {};

TEST_F(MyExceptionTest, IdZeroGivesEmptyMessage)
{
    CMyException e(0);
    EXPECT_EQ(e.GetCode(), 0);
    EXPECT_TRUE(e.GetMessage().IsEmpty());
    e.Report();
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_TRUE(kvltest::Messages().messages[0].text.IsEmpty());
    EXPECT_EQ(kvltest::Messages().messages[0].style, MB_OK | MB_ICONSTOP);
}

TEST_F(MyExceptionTest, ThreeTextsFollowTheSeparator)
{
    const CString version("Έκδοση 14");
    CMyException e(0, "Σχέδιο.kvl", version, "");
    EXPECT_EQ(e.GetMessage(),
              CString("\n --------------\nΣχέδιο.kvl\nΈκδοση 14\n"));
}

TEST_F(MyExceptionTest, LiteralsAndStringBytesGiveTheSameText)
{
    const CString name("Σχέδιο.kvl");
    const CMyException fromString(0, name, name, name);
    const CMyException fromLiteral(0, "Σχέδιο.kvl", "Σχέδιο.kvl", "Σχέδιο.kvl");
    EXPECT_EQ(fromString.GetMessage(), fromLiteral.GetMessage());
    EXPECT_EQ(fromString.GetMessage().GetLength(), 17 + 3 * 10 + 2);
    const CMyException none(0, nullptr, nullptr, nullptr);
    EXPECT_EQ(none.GetMessage(), CString("\n --------------\n\n\n"));
}

TEST_F(MyExceptionTest, IdTextComesFirstAndCopiesKeepIt)
{
    const CMyException e(138, "a", "b", "c");
    EXPECT_EQ(e.GetCode(), 138);
    EXPECT_EQ(e.GetMessage(), LoadResString(138) + "\n --------------\na\nb\nc");
    CMyException copy(e);
    EXPECT_EQ(copy.GetCode(), 138);
    EXPECT_EQ(copy.GetMessage(), e.GetMessage());
    copy.Report();
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().LastText(), e.GetMessage());
}

TEST_F(MyExceptionTest, ThrownAsPointerAndReported)
{
    try {
        throw new CMyException(0, "x", "y", "z");
    } catch (CMyException* e) {
        e->Report();
        delete e;
    }
    EXPECT_EQ(kvltest::Messages().LastText(), CString("\n --------------\nx\ny\nz"));
}

} // namespace
