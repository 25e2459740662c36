#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TextsTestSupport.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/KindListTexts.h"

namespace {

class KindListTextsTest : public kvltest::MessagesTest {
protected:
    static std::vector<int> Ids(const CVec<int>& v)
    {
        return std::vector<int>(v.GetData(), v.GetData() + v.GetSize());
    }
};

TEST_F(KindListTextsTest, LenientListSkipsUnknownWords)
{
    CVec<int> out;
    EXPECT_TRUE(ParseKindList(CString("kCircle, kPoint kcircle nothing kArc"), out));
    EXPECT_EQ(Ids(out), (std::vector<int>{kCircle, kPoint, kArc}));
    CVec<int> none;
    EXPECT_FALSE(ParseKindList(CString("circle, point"), none));
    EXPECT_FALSE(ParseKindList(CString(""), none));
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(KindListTextsTest, StrictListStopsAtTheFirstUnknownWordWithAMessage)
{
    CVec<int> out;
    EXPECT_FALSE(ParseKindListStrict(CString("kPoint kCircle kWrong kArc"), out));
    EXPECT_EQ(Ids(out), (std::vector<int>{kPoint, kCircle}));
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    EXPECT_EQ(kvltest::Messages().messages[0].text,
              CString("Non Symbolic--> kWrong <--found\n Stopped at--> 2 <-- word "));
    EXPECT_EQ(kvltest::Messages().messages[0].style & MB_ICONMASK, MB_ICONSTOP);
}

TEST_F(KindListTextsTest, StrictListNeedsWordsAndALastKindAboveZero)
{
    CVec<int> out;
    EXPECT_TRUE(ParseKindListStrict(CString("kPoint,kCircle"), out));
    EXPECT_EQ(Ids(out), (std::vector<int>{kPoint, kCircle}));
    CVec<int> empty;
    EXPECT_FALSE(ParseKindListStrict(CString(" , "), empty));
    CVec<int> endsWithNoKind;
    EXPECT_FALSE(ParseKindListStrict(CString("kPoint kNoKind"), endsWithNoKind));
    EXPECT_EQ(endsWithNoKind.GetSize(), 2);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(KindListTextsTest, KindAndNameLineUsesTheGreekKindName)
{
    CString greek;
    GetKindGreekName(kCircle, greek);
    ASSERT_FALSE(greek.IsEmpty());
    CString out("start\n");
    AppendKindAndName(kCircle, CString("κ1"), out);
    EXPECT_EQ(kvltest::Bytes(out), "start\n" + kvltest::Bytes(greek) + " \xEA" "1\n");
}

} // namespace
