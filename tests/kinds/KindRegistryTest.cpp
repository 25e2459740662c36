#include "kinds/KindRegistry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

class KindRegistryTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        InitKindTables();
    }
};

std::vector<int> ToVector(const CVec<int>& list)
{
    return std::vector<int>(list.GetData(), list.GetData() + list.GetCount());
}

TEST_F(KindRegistryTest, CountsAreThoseOfTheKindTable)
{
    EXPECT_EQ(s_kindTableSize, 426);
    EXPECT_EQ(s_kindNames.size(), 426u);  // no repeated id
    EXPECT_EQ(s_kindByName.size(), 426u); // no repeated name
    EXPECT_EQ(s_kindCommands.size(), 260u);
    std::set<int> commands;
    for (const auto& [kind, command] : s_kindCommands)
        commands.insert(command);
    EXPECT_EQ(commands.size(), 245u);
}

TEST_F(KindRegistryTest, EveryKindResolvesByIdAndByNameBothWays)
{
    for (int i = 0; i < s_kindTableSize; ++i) {
        const KindTableRow& row = s_kindTable[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetKindFromName(CString(row.name)), row.id);
        EXPECT_EQ(GetKindNameOrNotFound(row.id), CString(row.name));
        CString out("previous");
        GetKindName(row.id, out);
        EXPECT_EQ(out, CString(row.name));
        EXPECT_EQ(GetKindCommandId(row.id), row.command);
        if (i > 0) {
            EXPECT_LT(s_kindTable[i - 1].id, row.id) << "table out of id order";
        }
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

// Rows typed from the kind table, to catch a slip in the transcription.
TEST_F(KindRegistryTest, SampleRowsMatchTheKindTable)
{
    struct Sample {
        int id;
        const char* name;
        int command;
    };
    const Sample samples[] = {
        {0, "kNoKind", 0},
        {7, "kMotor", 3895},
        {22, "kAnchor", 0},
        {31, "kPoint", 3933},
        {41, "kPercent", 3432},
        {103, "kIsTriangle", 3938},
        {251, "kCircle", 3942},
        {252, "kCircleRad", 3691},
        {296, "kFunctionPara", 4601},
        {303, "kPascalLines5", 3813},
        {350, "kShapeEnd", 0},
        {409, "kProjectiveLineCoefficientsFrom", 3664},
        {511, "kData", 5664},
        {586, "k3CirclesTangentSel", 3696},
        {599, "kPointMatchEx", 3593},
        {643, "kActivate", 5643},
        {695, "kODESolutionOneSecond", 3610},
        {2019, "kAffineReflexion", 3916},
        {2201, "kTranScript", 0},
        {3012, "kPntLn1", 0},
        {3062, "kCompl", 0}, // the supplement, despite its name; kept as stored
        {3063, "kSuppl", 0},
        {5000, "kUserReservedStart", 0},
        {10001, "kUserReservedEnd", 0},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(GetKindFromName(CString(s.name)), s.id);
        EXPECT_EQ(GetKindNameOrNotFound(s.id), CString(s.name));
        EXPECT_EQ(GetKindCommandId(s.id), s.command);
    }
    static_assert(kNoKind == 0 && kScheme == 2 && kGroup == 4 && kPoint == 31);
    static_assert(kCircle == 251 && kArc == 261 && kAxes == 351 && kListObject == 365);
    static_assert(kHideCtrl == 370 && kGroupMember == 578 && kAngle2Lines == 647);
    static_assert(kTranScript == 2201 && kUserReservedEnd == 10001);
}

TEST_F(KindRegistryTest, NamesAreKFollowedByLettersAndDigits)
{
    for (const auto& [kind, name] : s_kindNames) {
        const std::string& bytes = name.Bytes();
        ASSERT_GE(bytes.size(), 2u) << kind;
        EXPECT_LT(bytes.size(), 255u) << kind; // stored with a one-byte length
        EXPECT_EQ(bytes[0], 'k') << kind;
        for (char c : bytes)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << bytes;
    }
}

TEST_F(KindRegistryTest, NamesMatchOnlyExactly)
{
    const char* notNames[] = {"kpoint", "KPOINT", "kPOINT", " kPoint", "kPoint ", "kPoint\n",
                              "Point",  "k",      "notFound", "", "kpntln1", "ktranscript"};
    for (const char* text : notNames)
        EXPECT_EQ(GetKindFromName(CString(text)), -1) << '"' << text << '"';
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

TEST_F(KindRegistryTest, IdsWithoutANameAnswerNotFoundOrLeaveTheOutputAlone)
{
    for (int id : {-1, 8, 262, 269, 280, 350 + 1000, 10002}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetKindNameOrNotFound(id), CString("notFound"));
        CString out("kept");
        GetKindName(id, out);
        EXPECT_EQ(out, CString("kept"));
        EXPECT_EQ(GetKindCommandId(id), 0);
    }
    EXPECT_EQ(s_kindNames.size(), 426u); // look-ups add nothing
    EXPECT_EQ(s_kindCommands.size(), 260u);
}

TEST_F(KindRegistryTest, NameWithoutKDropsTheFirstCharacter)
{
    CString out;
    GetKindNameNoK(kTranScript, out);
    EXPECT_EQ(out, CString("TranScript"));
    GetKindNameNoK(kCircle, out);
    EXPECT_EQ(out, CString("Circle"));

    CString held("abc");
    GetKindNameNoK(262, held); // no name: the held text still loses a character
    EXPECT_EQ(held, CString("bc"));
    CString empty;
    GetKindNameNoK(-1, empty);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(KindRegistryTest, LineStylesAndPointShapesAreKindsFromTheirBase)
{
    const char* patterns[] = {"kSolid", "kDash", "kDot", "kDashDot", "kDashDotDot"};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(GetKindNameOrNotFound(kSolid + p), CString(patterns[p]));
    EXPECT_EQ(kSolid, 3051);
    EXPECT_EQ(kDashDotDot, 3055);
    const char* shapes[] = {"kCircleCrossPt", "kCrossPt", "kCirclePt", "kNoDraw", "kPixel"};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(GetKindNameOrNotFound(kCircleCrossPt + s), CString(shapes[s]));
    EXPECT_EQ(kCircleCrossPt, 3041);
}

TEST_F(KindRegistryTest, CommandsLieInTheToolRanges)
{
    for (const auto& [kind, command] : s_kindCommands) {
        const bool tool = command >= 3501 && command <= 4500;
        const bool number = command >= 3428 && command <= 3432;
        const bool other = command == 4601 || command == 5643 || command == 5664;
        EXPECT_TRUE(tool || number || other) << kind << " -> " << command;
        EXPECT_TRUE(s_kindNames.count(kind)) << kind;
    }
}

// Exactly these commands serve more than one kind.
TEST_F(KindRegistryTest, SharedCommandsAreExactlyTheListedGroups)
{
    const std::map<int, std::set<int>> shared = {
        {3508, {kAngleLabel, kAngleLabelBig}},
        {3550, {kRegion, kIntegralRegion}},
        {3561, {kPartition, kPartitionRegion}},
        {3567, {kMinMaxDistance, kMinMaxSegment}},
        {3597, {kArrow, kArrowArc, kArrowSeg}},
        {3602, {kAngleCompasses, kAngleCompassesNr}},
        {3637, {kCevianPoints, kHarmonicAssociates}},
        {3695, {kPoint2Circles, kPoint2CirclesSel}},
        {3696, {k3CirclesTangent, k3CirclesTangentSel}},
        {3703, {k3PointsCircle, k3PointsCircleSel}},
        {3813, {kPascalLines, kPascalLines5}},
        {3933, {kPoint, kPointOn}},
        {3938, {kTriangle, kOrTriangle, kIsTriangle}},
    };
    std::map<int, std::set<int>> byCommand;
    for (const auto& [kind, command] : s_kindCommands)
        byCommand[command].insert(kind);
    std::map<int, std::set<int>> found;
    for (const auto& [command, kinds] : byCommand)
        if (kinds.size() > 1)
            found.insert({command, kinds});
    EXPECT_EQ(found, shared);
}

TEST_F(KindRegistryTest, KindListsHaveTheirSizesAndEnds)
{
    ASSERT_EQ(s_polygonKinds.GetCount(), 27);
    EXPECT_EQ(s_polygonKinds[0], kAngle);
    EXPECT_EQ(s_polygonKinds[1], kBicircular);
    EXPECT_EQ(s_polygonKinds[26], kTriangle);
    EXPECT_GE(s_polygonKinds.IndexOf(kInscribed), 0);

    ASSERT_EQ(s_circleKinds.GetCount(), 21);
    EXPECT_EQ(s_circleKinds[0], 251);
    for (int i = 1; i < 21; ++i)
        EXPECT_EQ(s_circleKinds[i], 260 + i); // 261 .. 280, named or not

    ASSERT_EQ(s_curveKinds.GetCount(), 7);
    EXPECT_EQ(s_curveKinds[0], kCurve);
    EXPECT_EQ(s_curveKinds[6], kParabola);

    ASSERT_EQ(s_transformKinds.GetCount(), 16);
    EXPECT_EQ(s_transformKinds[0], kAffineReflexion);
    EXPECT_EQ(s_transformKinds[1], kAffinity);
    EXPECT_EQ(s_transformKinds[14], kTranslation);
    EXPECT_EQ(s_transformKinds[15], kTranScript);

    EXPECT_EQ(ToVector(s_extraKinds), (std::vector<int>{282, 283}));
}

TEST_F(KindRegistryTest, ListMembersAreDistinctRegisteredKinds)
{
    for (const CVec<int>* list : {&s_polygonKinds, &s_curveKinds, &s_transformKinds, &s_extraKinds}) {
        const std::vector<int> ids = ToVector(*list);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
        for (int id : ids)
            EXPECT_TRUE(s_kindNames.count(id)) << id;
    }
    for (int id : ToVector(s_transformKinds))
        EXPECT_TRUE((id >= 2002 && id <= 2019) || id == kTranScript) << id;
}

TEST_F(KindRegistryTest, RegisteringAgainDuplicatesNothing)
{
    const std::vector<int> polygons = ToVector(s_polygonKinds);
    const std::vector<int> circles = ToVector(s_circleKinds);
    RegisterKinds();
    InitKindTables();
    EXPECT_EQ(s_kindNames.size(), 426u);
    EXPECT_EQ(s_kindByName.size(), 426u);
    EXPECT_EQ(s_kindCommands.size(), 260u);
    EXPECT_EQ(ToVector(s_polygonKinds), polygons);
    EXPECT_EQ(ToVector(s_circleKinds), circles);
    EXPECT_EQ(s_curveKinds.GetCount(), 7);
    EXPECT_EQ(s_transformKinds.GetCount(), 16);
    EXPECT_EQ(s_extraKinds.GetCount(), 2);
}

TEST_F(KindRegistryTest, RegisteringRestoresAlteredTables)
{
    s_kindNames.erase(kCircle);
    s_kindByName[CString("kBogus")] = 9999;
    s_polygonKinds.Add(kCircle);
    RegisterKinds();
    EXPECT_EQ(GetKindNameOrNotFound(kCircle), CString("kCircle"));
    EXPECT_EQ(GetKindFromName(CString("kBogus")), -1);
    EXPECT_EQ(s_polygonKinds.GetCount(), 27);
}

} // namespace
