// A drawing's life: new, modified, saved, read back, refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Axes.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"
#include "platform/CmdTarget.h"
#include "platform/StringTable.h"
#include "support/ArchiveBytes.h"

namespace {

using kvltest::DocumentTest;

// Fixture for the life of one drawing. A test starts with the drawing the base class set up, fills
// or changes it, writes it through SavedBytes or DoFileSave into m_folder, and calls NewDrawing
// before reading a file back, so that what it then finds in m_doc comes from the file and not from
// the objects it built. Messages are collected by kvltest::Messages instead of being judged from
// the return value alone.
class DrawingDocumentTest : public DocumentTest {
protected:
    // Two points and a scheme between them after the axes.
    void FillDrawing()
    {
        // With the axes this makes three objects and one scheme, the counts the reading tests
        // below expect; an object added here changes them.
        CMyObj* a = AddPoint(Ccmplx(1, 2));
        CMyObj* b = AddPoint(Ccmplx(-3, 0.5));
        AddSchemeOver(a, b, kPoint);
    }
};

TEST_F(DrawingDocumentTest, ANewDrawingHoldsOnlyItsAxesAndIsClean)
{
    ASSERT_EQ(m_doc->m_objects.GetCount(), 1);
    EXPECT_NE(dynamic_cast<CAxes*>(m_doc->m_objects.GetHead()), nullptr);
    EXPECT_EQ(static_cast<CMyObj*>(m_doc->m_objects.GetHead())->m_kind, kAxes);
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    // A new drawing is saved with this count in its header. Reading also takes 0, while 6 and -1
    // are refused further down.
    EXPECT_EQ(m_doc->m_nReserved, 5);
}

// The menu entries that need a selection: select all with more than the
// axes, hide with any selection, align and the min/max pair with several.
TEST_F(DrawingDocumentTest, SelectionCommandsAreEnabledByTheSizeOfTheSelection)
{
    constexpr UINT kSelectAll = 57642, kHide = 5662, kAlign = 3649, kMinMax = 3540;
    // A fresh CCmdUI for each question keeps the state of one entry out of the next. The check
    // inside tells an id the document does not handle apart from an entry it handled and disabled.
    const auto enabled = [this](UINT id) {
        CCmdUI ui(id);
        EXPECT_TRUE(m_doc->OnUpdateCommand(&ui)) << id;
        return ui.m_enabled;
    };
    // Must come before the points are added: with the axes alone there is nothing to select.
    EXPECT_FALSE(enabled(kSelectAll));
    CMyObj* a = AddPoint(Ccmplx(1e3, -2e3));
    // The points lie 0.001 apart, so a selection of both counts as several although they nearly
    // coincide.
    CMyObj* b = AddPoint(Ccmplx(1e3 + 1e-3, -2e3));
    EXPECT_TRUE(enabled(kSelectAll));
    struct Case {
        std::vector<CMyObj*> selected;
        bool hide, several;
    };
    for (const Case& c : {Case{{}, false, false}, Case{{a}, true, false}, Case{{a, b}, true, true}}) {
        // Select adds to what is selected, so without this the row of one object could be judged
        // with leftovers of an earlier selection.
        m_doc->DeselectAll();
        for (CMyObj* obj : c.selected)
            obj->Select();
        SCOPED_TRACE(c.selected.size());
        EXPECT_EQ(enabled(kHide), c.hide);
        EXPECT_EQ(enabled(kAlign), c.several);
        EXPECT_EQ(enabled(kMinMax), c.several);
    }
}

TEST_F(DrawingDocumentTest, TheModifiedMarkIsAddedOnceAndTakenOff)
{
    m_doc->SetModifiedFlag(TRUE);
    // A second mark would give "Fig * *", so setting the flag must look at whether the title
    // already carries it.
    m_doc->SetModifiedFlag(TRUE);
    EXPECT_EQ(m_doc->GetTitle(), CString("Fig *"));
    m_doc->SetModifiedFlag(FALSE);
    EXPECT_EQ(m_doc->GetTitle(), CString("Fig"));
    // Clearing a clean drawing must not cut two more characters, which would leave "F".
    m_doc->SetModifiedFlag(FALSE);
    EXPECT_EQ(m_doc->GetTitle(), CString("Fig"));
}

// A round trip: save, open into a new drawing, save again under another name and compare all
// bytes. Whatever the reader dropped or changed shows as a difference, even where no line below
// asks for it.
TEST_F(DrawingDocumentTest, SavedDrawingsReadBackByteForByte)
{
    FillDrawing();
    m_doc->SetGridCode(20000005);
    // The title, which B carries, ends in " *" while the drawing is modified.
    m_doc->SetModifiedFlag(FALSE);
    const std::vector<BYTE> first = SavedBytes("a.kvl");

    NewDrawing();
    ASSERT_TRUE(m_doc->OnOpenDocument(PathOf("a.kvl").c_str()));
    EXPECT_EQ(m_doc->m_objects.GetCount(), 3);
    EXPECT_EQ(m_doc->m_schemes.GetCount(), 1);
    EXPECT_EQ(m_doc->GetGridCode(), 20000005);
    EXPECT_EQ(m_doc->m_nReserved, 5);
    // The format text begins with the version in a field of six characters: two digits and four
    // blanks.
    EXPECT_TRUE(m_doc->m_strFormat.Left(6) == CString("14    "));
    // The last 22 characters are a blank, the title and the moment of saving. The byte comparison
    // below therefore needs both saves stamped with the same moment.
    EXPECT_TRUE(m_doc->m_strFormat.Right(22) == CString(" Fig_2_3_2026_10_20_30"));
    EXPECT_EQ(m_doc->m_strData, CKorvalineDoc::s_defaultDataText);
    EXPECT_FALSE(m_doc->IsModified());
    // The title is part of the saved bytes, so it is put back to that of the first save before the
    // second one.
    m_doc->SetTitle(CString("Fig"));
    EXPECT_EQ(SavedBytes("b.kvl"), first);
}

TEST_F(DrawingDocumentTest, ALoadedDataStringIsStoredBackUnchanged)
{
    // Greek text, so the round trip also covers characters outside ASCII; the default string is
    // covered by the test above.
    m_doc->m_strData = CString("δικό μου");
    SavedBytes("a.kvl");
    NewDrawing();
    ASSERT_TRUE(m_doc->OnOpenDocument(PathOf("a.kvl").c_str()));
    EXPECT_EQ(m_doc->m_strData, CString("δικό μου"));
}

// Every file that cannot be opened says what happened and names itself: a
// drawing of a newer program says so; an empty file, a text file, a header
// that holds no drawing's counts and a cut-off drawing are no valid drawing.
TEST_F(DrawingDocumentTest, AFileThatCannotBeOpenedSaysWhyAndNamesItself)
{
    FillDrawing();
    // Needed only for the last case, which cuts these bytes in half.
    const std::vector<BYTE> sound = SavedBytes();
    // The std::string stops at the terminating zero, so the file holds the visible text and no
    // zero byte after it.
    const auto text = [](const char* utf8) {
        const std::string s(utf8);
        return std::vector<BYTE>(s.begin(), s.end());
    };
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        bool newer;
    };
    // Only version 15, one above the 14 that is written, may be reported as newer. The text
    // starting with "1500" is there because its leading digits must not be taken for such a
    // version.
    const std::vector<Case> cases = {
        {"a newer format",
         WithHeader(CString("Άλφα <9>"), CString("15    <build 9> Fig_1_1_2030_0_0_0"), CString("Γάμμα"), 5), true},
        {"six reserved words",
         WithHeader(CString("Άλφα <9>"), CString("14    <build 1> Fig_1_1_2026_0_0_0"), CString("Γάμμα"), 6), false},
        {"a negative count",
         WithHeader(CString("Άλφα <9>"), CString("14    <build 1> Fig_1_1_2026_0_0_0"), CString("Γάμμα"), -1), false},
        {"an empty file", {}, false},
        {"a text file", text("Hello, this is a note of mine.\nA second line, 15 words long or so.\n"), false},
        {"a text file starting with digits", text("1500 points\n2 3 4\n"), false},
        {"half a drawing", std::vector<BYTE>(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(sound.size() / 2)),
         false},
    };
    // The same string is opened, sought in the message and put into the expected text, so all
    // three spell the path alike.
    const CString name = CString::FromUtf8(PathOf("figure.kvl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(PathOf("figure.kvl"), c.bytes);
        NewDrawing();
        // Cleared after NewDrawing, so the single message counted below belongs to the opening.
        kvltest::Messages().Clear();
        EXPECT_FALSE(m_doc->OnOpenDocument(name.GetString()));
        ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
        const CString& shown = kvltest::Messages().LastText();
        EXPECT_GE(shown.Find(name), 0);
        // Find gives -1 for text that is absent: neither this misspelling of the word expected
        // below nor a row of dashes may be shown.
        EXPECT_EQ(shown.Find(CString("παρήχθει")), -1);
        EXPECT_EQ(shown.Find(CString("-----")), -1);
        if (c.newer) {
            EXPECT_GE(shown.Find(LoadResString(1015)), 0);
            EXPECT_GE(shown.Find(CString("παρήχθη με νεότερη έκδοση")), 0);
        } else {
            // The other cases share one text, compared whole, so nothing may be added to it.
            EXPECT_EQ(shown, FormatWithStrings(LoadResString(61700), {name.GetString()}));
        }
        // A new drawing already holds its axes; an empty list shows that the refused opening
        // removed even those.
        EXPECT_TRUE(m_doc->m_objects.IsEmpty());
        EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
    }
}

TEST_F(DrawingDocumentTest, AHeaderWithoutReservedWordsReads)
{
    // The drawing is filled before WithHeader is called, since its contents have to follow the
    // changed header: three objects are read back from it.
    FillDrawing();
    const std::vector<BYTE> bytes =
        WithHeader(CString("Korvaline <1.0>"), CString("14    <build 1> Fig_1_1_2026_0_0_0"), CString("c"), 0);
    WriteBytes(PathOf("zero.kvl"), bytes);
    NewDrawing();
    ASSERT_TRUE(m_doc->OnOpenDocument(PathOf("zero.kvl").c_str()));
    EXPECT_EQ(m_doc->m_nReserved, 0);
    EXPECT_EQ(m_doc->m_objects.GetCount(), 3);
}

TEST_F(DrawingDocumentTest, AShortOrForeignFileLeavesNothingBehind)
{
    FillDrawing();
    std::vector<BYTE> bytes = SavedBytes();
    // For a file of 1000 bytes the cuts keep 3, 500 and 999. The last is the hardest: nearly
    // everything has been read when the end is missed, and all of it must be dropped again.
    for (const size_t keep : {size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(keep);
        WriteBytes(PathOf("short.kvl"), std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep)));
        NewDrawing();
        EXPECT_FALSE(m_doc->OnOpenDocument(PathOf("short.kvl").c_str()));
        EXPECT_FALSE(kvltest::Messages().messages.empty());
        EXPECT_TRUE(m_doc->m_objects.IsEmpty());
        EXPECT_TRUE(m_doc->m_schemes.IsEmpty());
    }
}

TEST_F(DrawingDocumentTest, AFailedSaveKeepsTheOldFileAndTheDrawingModified)
{
    FillDrawing();
    const std::vector<BYTE> old = SavedBytes("kept.kvl");
    // With a point more than the file holds, a save that did go through would change the bytes
    // compared below.
    AddPoint(Ccmplx(7, 7));
    ASSERT_TRUE(m_doc->IsModified());
    // The path, the modified mark and the undo state are set up because a successful save clears
    // the last two; a failed one has to leave them.
    m_doc->SetPathName(CString::FromUtf8(PathOf("kept.kvl")));
    m_doc->SetModifiedFlag(TRUE);
    m_doc->m_undo.PushState();
    // The folder cannot take the temporary file.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permissions do not hold root back, so the failure is checked only where the folder really
    // refuses writing.
    const bool writable = ::access(m_folder.c_str(), W_OK) == 0; // root writes anyway
    if (!writable) {
        EXPECT_FALSE(m_doc->DoFileSave());
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_TRUE(m_doc->m_undo.CanUndo());
    }
    // Write permission returns first, so that the next failure comes from the missing folder
    // alone.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(PathOf("kept.kvl")), old);
    // A save into a folder that is not there fails the same way.
    m_doc->SetPathName(CString::FromUtf8(PathOf("none/x.kvl")));
    m_doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(m_doc->DoFileSave());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    EXPECT_FALSE(std::filesystem::exists(PathOf("none")));
    // Neither failed save may leave a temporary file beside the old drawing.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename(), "kept.kvl");
}

TEST_F(DrawingDocumentTest, ASaveEmptiesBothStacksAndCleansTheDrawing)
{
    FillDrawing();
    // Two states pushed and one undone leave something on both stacks, so emptying each of them
    // can be seen.
    m_doc->m_undo.PushState();
    m_doc->m_undo.PushState();
    m_doc->m_undo.Undo();
    ASSERT_TRUE(m_doc->m_undo.CanUndo() && m_doc->m_undo.CanRedo());
    m_doc->SetPathName(CString::FromUtf8(PathOf("s.kvl")));
    m_doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(m_doc->DoFileSave());
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    EXPECT_FALSE(m_doc->m_undo.CanRedo());
    EXPECT_FALSE(m_doc->IsModified());
}

// The drawing order after moving the first selected of three points, with
// the sheet's axes first and without them.
TEST_F(DrawingDocumentTest, TheDrawingOrderCommandsMoveTheSelectedObjectAndKeepTheAxesFirst)
{
    struct Case {
        bool keepAxes;
        bool toFront;
        std::vector<int> order; // the points' places in m_objects, axes not counted
    };
    // The front is the end of the list. Moving the middle point there turns 0, 1, 2 into 0, 2, 1,
    // and moving it to the back gives 1, 0, 2.
    const Case cases[] = {
        {true, true, {0, 2, 1}},
        {true, false, {1, 0, 2}},
        {false, true, {0, 2, 1}},
        {false, false, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        NewDrawing();
        CMyObj* axes = static_cast<CMyObj*>(m_doc->m_objects.GetHead());
        if (!c.keepAxes) {
            // RemoveHead only takes the pointer off the list, so the axes have to be deleted here.
            m_doc->m_objects.RemoveHead();
            delete axes;
        }
        // A braced list is evaluated from left to right, so points[i] is also the i-th point in
        // the drawing.
        CMyObj* points[] = {AddPoint(Ccmplx(1, 2)), AddPoint(Ccmplx(3, 4)), AddPoint(Ccmplx(5, 6))};
        // The middle point can move either way; an end point would already be in place for one of
        // the commands.
        m_doc->SelectObject(points[1]);
        if (c.toFront)
            m_doc->BringSelectedToFront();
        else
            m_doc->SendSelectedToBack();

        std::vector<CMyObj*> listed;
        for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
            listed.push_back(static_cast<CMyObj*>(m_doc->m_objects.GetNext(pos)));
        ASSERT_EQ(listed.size(), c.keepAxes ? 4u : 3u);
        if (c.keepAxes) {
            EXPECT_EQ(listed.front(), axes) << "the axes stay first";
        }
        // Skips the axes, so the places in the table count points alone.
        const size_t first = c.keepAxes ? 1 : 0;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(listed[first + i], points[c.order[i]])
                << (c.keepAxes ? "with" : "without") << " axes, " << (c.toFront ? "to front" : "to back") << ", place " << i;
    }
}

} // namespace
