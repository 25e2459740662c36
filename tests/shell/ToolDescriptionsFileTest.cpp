// The shipped tool-descriptions file: a line for every kind that a tool of
// the menus builds, and one for each variant the description can ask of a
// kind, each a template that splits cleanly. KVL_WRITE_STARTING_INPUTS=1
// writes the file afresh from today's menus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "kinds/KindMenuCommand.h"
#include "language/ConstructionDescription.h"
#include "language/DescTemplates.h"
#include "shell/MenuTable.h"

namespace {

namespace fs = std::filesystem;

// The same path serves for reading and for writing, so a run with the environment variable set
// changes the file in the source tree itself.
const fs::path kShippedDescriptions =
    fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" / kToolDescriptionsFile;

struct KindRow {
    int id;
    const char* name;
};
// Each KVL_KIND entry of the table becomes an id and the spelling of its name; the command
// argument is dropped here. The rows keep the table's order, and FreshDescriptions writes its
// lines in that order, so reordering the table changes the expected bytes.
const KindRow kAllKinds[] = {
#define KVL_KIND(id, name, command) {id, #name},
#include "core/KindTable.def"
#undef KVL_KIND
};

// How many lines the description's choice of variant can ask of a kind.
const std::map<int, int> kVariantLines = {
    {kRange, 8},          {kOperation, 6},     {kOperation2, 2},        {kSimilarityCenter, 2},
    {kLengthGauge, 3},    {kSimson, 2},        {kTrilinearPolar, 2},    {kArcLength, 2},
    {kGeoLocus, 3},       {kEnvelope, 3},      {kDerivative, 2},        {kDerivative2, 2},
    {kCircleRad, 2},      {kApplyFunction, 2}, {kFunctionPara, 4},      {kHyperbolaR, 4},
    {kListDependence, 12}, {kRatio, 2},        {kHomothety, 2},         {kCommon, 3},
    {kTangentAt, 3},      {kRatio1, 2},        {kAngleDivision, 6},     {kAngleDivision2, 6},
    {kFixed, 2},          {kInscribed, 2},     {kTangentFrom, 2},       {kPoint2Circles, 2},
    {k3CirclesTangent, 2}, {kParallel, 3},     {kOrthogonal, 3},        {kAtOrthogonal, 3},
    {kCoordinates, 2},    {kIntersection, 5},  {kApollonian, 2},        {kHarmonic, 2},
    {kRotated, 2},        {kHomothetic, 2},    {kRotation, 2},          {kInverted, 3},
    {kFrame, 3},          {kEllipseAB, 2},     {kEllipseABL, 2},        {kEllipseFPt, 2},
    {kConicFamily, 3},    {kIntegralRegion, 2}, {kPartitionRegion, 7},  {kMinMaxDistance, 2},
    {kMinMaxSegment, 2},  {kMinMaxPoint, 2},   {kMinMaxSet, 6},         {kHomography, 2},
    {kMoebius, 2},        {kSimilarity, 4},    {kUserDependence, 2},    {kBezier, 2},
    {kBezierQuad, 2},
};

// Separators and the like carry id 0, and entries that open a submenu carry a popup; neither
// counts as a command. The set merges a command that stands in several menus.
std::set<int> MenuCommands()
{
    std::set<int> commands;
    for (const MenuDef& menu : MenuDefs())
        for (const MenuItemDef& item : menu.items)
            if (item.id != 0 && item.popup == 0)
                commands.insert(item.id);
    return commands;
}

// The kinds a tool of the menus builds, by kind id.
std::set<int> KindsOfMenuTools()
{
    const std::set<int> commands = MenuCommands();
    std::set<int> kinds;
    for (const KindRow& row : kAllKinds) {
        // A zero means that the kind has no command. A kind whose command stands in no menu is
        // left out as well.
        const int command = MapKindToCommand(row.id, nullptr);
        if (command != 0 && commands.count(command) != 0)
            kinds.insert(row.id);
    }
    return kinds;
}

// The file as today's menus make it: Windows-1253 lines, CR LF.
std::string FreshDescriptions()
{
    // The kinds with variants are added to those of the menus, so a kind that no menu builds still
    // gets its lines when it is listed in kVariantLines.
    std::set<int> kinds = KindsOfMenuTools();
    for (const auto& [kind, lines] : kVariantLines)
        kinds.insert(kind);
    std::string out;
    // Walking the table instead of the set fixes the order of the lines. A kind of the map that
    // has no row in the table would get no line.
    for (const KindRow& row : kAllKinds) {
        if (kinds.count(row.id) == 0)
            continue;
        CString heading;
        // A kind with a command is headed by "Select" and its table name. The others take their
        // Greek name, or the plain kind name when the Greek one is empty.
        if (MapKindToCommand(row.id, nullptr) != 0) {
            heading = CString("Select ") + row.name;
        } else {
            GetKindGreekName(row.id, heading);
            if (heading.IsEmpty())
                GetKindNameNoK(row.id, heading);
        }
        const auto found = kVariantLines.find(row.id);
        const int count = found != kVariantLines.end() ? found->second : 1;
        // The lines of one kind are identical: a count of 8 writes the same template eight times,
        // and a kind missing from the map gets one.
        for (int i = 0; i < count; ++i) {
            CString line = CString(row.name) + " #tool]" + heading + "#crLab] : #msts]<br>";
            out += line.GetString();
            out += "\r\n";
        }
    }
    return out;
}

std::string ShippedBytes()
{
    // Binary mode keeps the CR LF pairs as they are, which the byte comparison needs. A file that
    // cannot be opened gives an empty string, which the test refuses before comparing.
    std::ifstream in(kShippedDescriptions, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ToolDescriptionsFileTest, TheShippedFileDescribesEveryToolOfTheMenus)
{
    if (std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr) {
        // The stream closes at the end of this block, so its bytes are on disk before ShippedBytes
        // reads them.
        std::ofstream out(kShippedDescriptions, std::ios::binary | std::ios::trunc);
        out << FreshDescriptions();
    }
    const std::string shipped = ShippedBytes();
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(shipped, FreshDescriptions()) << "the shipped descriptions are not those of today's menus";
    std::vector<CString> lines;
    std::stringstream stream(shipped);
    // Lines are cut at the LF alone, so each one handed to the analyser still ends in its CR.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(CString(line.c_str()));
    CDocAnalyser analyser(nullptr);
    analyser.SetDescriptionLines(lines);
    for (const int kind : KindsOfMenuTools()) {
        SCOPED_TRACE(GetKindNameOrNotFound(kind).GetString());
        CString line;
        // Only variant 0 is looked up; the number of lines for the further variants is held by the
        // byte comparison above.
        ASSERT_TRUE(analyser.FindDescriptionLine(kind, line, 0));
        std::vector<DescString> parts;
        EXPECT_TRUE(CDescSplitter::Split(line, parts));
    }
    // Without this bound the loop would pass with nothing checked if the menus yielded no kinds.
    EXPECT_GT(KindsOfMenuTools().size(), 100u);
}

} // namespace
