// The shipped menu profile is the one the live menus make, and every input
// the profile fuzzer starts from or kept is refused cleanly or survives its
// own saving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ShellTestSupport.h"
#include "core/MenuProfile.h"
#include "fuzz/MenuProfileRoundTrip.h"
#include "platform/Profile.h"
#include "shell/MainFrame.h"
#include "support/ImageMagick.h"
#include "view/MyTool.h"

namespace {

using kvltest::Messages;

namespace fs = std::filesystem;
using kvltest::FileBytes;
using kvltest::WriteBytes;

const fs::path kMenuCorpus = fs::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/menus";
const fs::path kShippedProfile =
    fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data" / "KVL_Preferences" / "KVL_Menus" / "KVL_Menus_Maximal.dat";

std::vector<BYTE> BytesOf(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

class MenuProfileCorpusTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the profile path below is built from m_root. Settings
        // then go to a file under that root for the length of the test.
        ShellTest::SetUp();
        SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
        // FreshProfile resets the tools, which are shared beyond this fixture, so their text is
        // kept here for TearDown.
        m_savedTools = s_SecondaryTools;
    }
    void TearDown() override
    {
        SetCurrentTool(nullptr);
        ClearMenuRecords(GetMenuItemList());
        s_SecondaryTools = m_savedTools;
        // Putting the text back is not enough: it has to be parsed again, after the assignment,
        // for the restored tools to take effect.
        ParseSecondaryTools();
        SetProfileFile(CString());
        ShellTest::TearDown();
    }

    // A fresh profile as the menu dialog makes it with Ctrl: the default
    // tools of the buttons marked.
    std::vector<BYTE> FreshProfile()
    {
        // The frame lives only for this call, so the records are built and turned into bytes
        // before it goes. The caller gets plain bytes that need neither.
        CMainFrame frame;
        // Must come before the records are built, or tools left by an earlier test could change
        // the bytes.
        ResetSecondaryTools();
        CPtrVecList<CMnItm> list;
        BuildMenuRecordsFromMenus(list, frame.GetLiveMenus());
        std::vector<BYTE> bytes = StoreMenuProfileBytes(list);
        ClearMenuRecords(list);
        return bytes;
    }

    // The starting inputs, by name.
    std::vector<std::pair<std::string, std::vector<BYTE>>> StartingInputs()
    {
        std::vector<std::pair<std::string, std::vector<BYTE>>> inputs;
        const std::vector<BYTE> fresh = FreshProfile();
        inputs.emplace_back("start-maximal.dat", fresh);
        // The leading count stays whole while two thirds of the data are gone, so it promises more
        // records than follow.
        inputs.emplace_back("start-cut.dat", std::vector<BYTE>(fresh.begin(), fresh.begin() + fresh.size() / 3));
        std::vector<BYTE> lying = fresh;
        // Only the two low bytes of the little-endian count change: a count below 65536 becomes
        // 65535, far more than the records present.
        lying[0] = 0xFF;
        lying[1] = 0xFF;
        inputs.emplace_back("start-lying-count.dat", lying);
        // -3 before all the records.
        std::vector<BYTE> negative = fresh;
        // FD FF FF FF, read as a little-endian signed 32-bit number, is -3.
        negative[0] = 0xFD;
        negative[1] = negative[2] = negative[3] = 0xFF;
        inputs.emplace_back("start-negative-count.dat", negative);
        inputs.emplace_back("start-tool-usage.txt", BytesOf("3 3942 1 3501 "));
        inputs.emplace_back("start-tool-usage-odd.txt", BytesOf("3 3942 1"));
        return inputs;
    }

    CString m_savedTools;
};

TEST_F(MenuProfileCorpusTest, TheShippedProfileAndTheStartingInputsAreWhatTheLiveMenusMake)
{
    // KVL_WRITE_STARTING_INPUTS=1 writes them afresh after a change of the menus.
    const bool write = std::getenv("KVL_WRITE_STARTING_INPUTS") != nullptr;
    if (write) {
        fs::create_directories(kShippedProfile.parent_path());
        WriteBytes(kShippedProfile.string(), FreshProfile());
    }
    // After a write this still tests something: the menus are built a second time and must give
    // the same bytes.
    EXPECT_EQ(FileBytes(kShippedProfile.string()), FreshProfile()) << "the shipped profile is not that of today's menus";
    for (const auto& [name, bytes] : StartingInputs()) {
        SCOPED_TRACE(name);
        if (write)
            WriteBytes((kMenuCorpus / name).string(), bytes);
        EXPECT_EQ(FileBytes((kMenuCorpus / name).string()), bytes);
    }
}

TEST_F(MenuProfileCorpusTest, EveryKeptInputIsRefusedOrSurvivesItsSaving)
{
    FuzzMenus menus;
    int inputs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kMenuCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<BYTE> bytes = FileBytes(entry.path().string());
        Messages().Clear();
        // The length is passed along because the bytes may hold zeros, which would end a plain C
        // string early.
        EXPECT_TRUE(MenuProfileSurvives(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), menus));
        ++inputs;
    }
    // StartingInputs makes six files, so an empty or partly filled folder cannot pass by giving
    // the loop nothing to do.
    EXPECT_GE(inputs, 6);
    // The shipped profile loads whole; the damaged starting inputs do not.
    CPtrVecList<CMnItm> list;
    EXPECT_TRUE(LoadCheckedMenuProfileBytes(list, FileBytes(kShippedProfile.string()), "shipped"));
    EXPECT_GT(list.GetCount(), 100);
    for (const char* damaged : {"start-cut.dat", "start-lying-count.dat", "start-negative-count.dat"}) {
        // Cleared for each file, so the count of one below covers this load alone.
        Messages().Clear();
        EXPECT_FALSE(LoadCheckedMenuProfileBytes(list, FileBytes((kMenuCorpus / damaged).string()), damaged)) << damaged;
        EXPECT_EQ(Messages().messages.size(), 1u) << damaged;
        EXPECT_NE(Messages().LastText().Find(damaged), -1) << damaged;
        // The list still holds the shipped records when the first damaged file is tried. A refused
        // load must not leave it empty or short.
        EXPECT_GT(list.GetCount(), 100) << damaged;
    }
    ClearMenuRecords(list);
}

} // namespace
