// The find and replace and the phrase search dialogs as a user meets them:
// from their commands in the main window, on the texts of the drawing and
// on a folder of files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QAction>
#include <QListWidget>

#include "ShellTestSupport.h"
#include "dialogs/ModalDialogAnswer.h"
#include "core/FilePaths.h"
#include "core/KindIds.h"
#include "core/UserFolders.h"
#include "dialogs/FndReplace.h"
#include "dialogs/FndWrd.h"
#include "document/KorvalineDoc.h"
#include "platform/KeyState.h"
#include "objects/ObjectLists.h"
#include "platform/ListBox.h"
#include "shell/ActiveObjects.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "textobjects/TextObj.h"

namespace {

namespace fs = std::filesystem;
using kvltest::Messages;

// Opens the replace dialog with command 3436 and the phrase search with 3433, then checks the
// drawing's texts, the result lines and the files on disk. FindDialogsTest works on texts put into
// the active drawing. FindDialogsFolderTest adds a scratch folder whose drawings are written and
// read back through documents of their own. This flag plays the Ctrl key: it counts only once a
// test has also installed FindDialogsKeys as the key source, and TearDown() undoes both. The last
// test calls SeeAlsoHtml() with no window at all.
bool s_findDialogsCtrl = false;
// Reports every key but Ctrl as up, whatever the real keyboard says.
bool FindDialogsKeys(int key) { return s_findDialogsCtrl && key == kVirtualKeyControl; }

class FindDialogsTest : public shelltest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_doc = GetActiveDrawingDoc();
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override
    {
        // The simulated Ctrl goes first, so that closing the dialogs and the tests that follow
        // don't see it held.
        SetKeyStateSource(nullptr);
        s_findDialogsCtrl = false;
        // Either dialog may be absent. An open one is cancelled while the main window still
        // exists; the checks at the end confirm that neither is left registered.
        if (CFndReplace* d = GetFindReplaceDialog())
            d->OnCancel();
        if (CFndWrd* d = GetFindWordDialog())
            d->OnCancel();
        MainWindowTest::TearDown();
        EXPECT_EQ(GetFindReplaceDialog(), nullptr);
        EXPECT_EQ(GetFindWordDialog(), nullptr);
    }
    // Puts a text two units wide and half a unit high into the active drawing, with its first
    // corner at (1, y). The pointer returned is for looking at the text; the tests don't delete
    // it.
    CTextObj* AddText(const char* markup, double y)
    {
        auto* text = new CTextObj;
        text->m_text = markup;
        text->m_a = Ccmplx(1.0, y);
        text->m_b = Ccmplx(3.0, y - 0.5);
        text->m_doc = m_doc;
        m_doc->AddObject(text);
        return text;
    }
    void Trigger(int id)
    {
        QAction* action = m_frame->Action(id);
        // A fatal assertion leaves only this helper, not the test that called it, which is why
        // callers still check the dialog for null.
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    CKorvalineDoc* m_doc = nullptr;
};

TEST_F(FindDialogsTest, FindAndReplaceFromTheCommand)
{
    CTextObj* text = AddText("abab", 4.0);
    Trigger(3436);
    CFndReplace* dialog = GetFindReplaceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDocument(), m_doc);
    dialog->SetItemText(CFndReplace::kPhraseEdit, "ab");
    dialog->SetItemText(CFndReplace::kReplacementEdit, "x");
    dialog->OnCommand(CFndReplace::kFindButton, kNotifyClicked);
    EXPECT_TRUE(dialog->Search().IsHighlighted());
    // The highlight is written into the text's own markup as a colour code, so it can be found in
    // m_text.
    EXPECT_NE(text->m_text.Find("#EE0000"), -1);
    // One press replaces one match: "abab" becomes "xx" only after the second, and the result line
    // then changes to string 980.
    dialog->OnCommand(CFndReplace::kReplaceButton, kNotifyClicked);
    dialog->OnCommand(CFndReplace::kReplaceButton, kNotifyClicked);
    EXPECT_EQ(text->m_text, "xx");
    EXPECT_EQ(dialog->ResultText(), LoadResString(980));
    EXPECT_EQ(CFndReplace::s_lastFindStr, "ab");
    // "xx" holds no "ab" any more, so the search ends with string 981.
    dialog->OnCommand(CFndReplace::kFindButton, kNotifyClicked);
    EXPECT_EQ(dialog->ResultText(), LoadResString(981));
    // The command again activates the same dialog.
    Trigger(3436);
    EXPECT_EQ(GetFindReplaceDialog(), dialog);
    // An empty phrase is refused with its message.
    Messages().Clear();
    dialog->SetItemText(CFndReplace::kPhraseEdit, "");
    dialog->OnCommand(CFndReplace::kFindButton, kNotifyClicked);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().messages[0].text, LoadResString(893));
}

// The folder browser cancelled leaves the stored folder as it was: an empty
// one still means the application folder, wherever that is next time.
TEST_F(FindDialogsTest, ACancelledBrowseKeepsTheStoredFolder)
{
    // The stored folder is a static that outlives the dialog, so it is put back at the end.
    const CString saved = CFndReplace::s_strFile;
    CFndReplace::s_strFile.Empty();
    Trigger(3436);
    CFndReplace* dialog = GetFindReplaceDialog();
    ASSERT_NE(dialog, nullptr);
    {
        // Set up before the click, because the browse command does not return until the folder
        // browser is closed.
        dialogtest::ModalDialogAnswer cancel([](QDialog& browser) { browser.reject(); });
        dialog->OnCommand(CFndReplace::kBrowseButton, kNotifyClicked);
        EXPECT_EQ(cancel.Shown(), 1);
    }
    // The edit box shows the application folder, yet the stored value stays empty: what is
    // displayed is not written back.
    EXPECT_TRUE(CFndReplace::s_strFile.IsEmpty()) << CFndReplace::s_strFile.GetString();
    EXPECT_EQ(dialog->GetItemText(CFndReplace::kFolderEdit), GetAppFolder());
    CFndReplace::s_strFile = saved;
}

TEST_F(FindDialogsTest, ReplaceAllAndClosingLeaveNoHighlight)
{
    CTextObj* a = AddText("one two one", 4.0);
    CTextObj* b = AddText("one", 2.0);
    Trigger(3436);
    CFndReplace* dialog = GetFindReplaceDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->SetItemText(CFndReplace::kPhraseEdit, "one");
    dialog->SetItemText(CFndReplace::kReplacementEdit, "ένα");
    // Leaves one match highlighted, so the replacement below starts from a text that carries
    // colour markup and must still end up plain.
    dialog->OnCommand(CFndReplace::kFindButton, kNotifyClicked);
    // Ticking the box and reporting the click are separate steps here; a user's click does both.
    dialog->CheckDlgButton(CFndReplace::kReplaceAllCheck, 1);
    dialog->OnCommand(CFndReplace::kReplaceAllCheck, kNotifyClicked);
    dialog->OnCommand(CFndReplace::kReplaceButton, kNotifyClicked);
    EXPECT_EQ(a->m_text, "ένα two ένα");
    EXPECT_EQ(b->m_text, "ένα");
    // Two matches in the first text and one in the second. The spaces around the 3 keep a 13 or a
    // 30 from passing.
    EXPECT_NE(dialog->ResultText().Find(" 3 "), -1);
    EXPECT_TRUE(m_doc->IsModified());
    dialog->SetItemText(CFndReplace::kPhraseEdit, "two");
    dialog->OnCommand(CFndReplace::kFindButton, kNotifyClicked);
    EXPECT_NE(a->m_text.Find("#EE0000"), -1);
    // Closed with "two" still highlighted: the text must come back exactly, with no markup left in
    // it.
    dialog->OnCancel();
    EXPECT_EQ(a->m_text, "ένα two ένα");
}

class FindDialogsFolderTest : public FindDialogsTest {
protected:
    void SetUp() override
    {
        FindDialogsTest::SetUp();
        // Needs the application folder, so the base set-up runs first. Removing the folder clears
        // what an interrupted run may have left.
        m_root = ToFileSystemPath(GetAppFolder()) / "find-dialogs";
        fs::remove_all(m_root);
        fs::create_directories(m_root / "KVL_MyDocs");
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
        FindDialogsTest::TearDown();
    }
    CString Root() const { return CString::FromUtf8(m_root.string()); }
    // A drawing file made the program's way with one text in a box of the
    // width (units) at the top of the sheet.
    static void WriteDrawingFile(const fs::path& path, const char* utf8, double width)
    {
        CKorvalineDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        auto* text = new CTextObj;
        text->m_kind = kText;
        text->m_a = Ccmplx(1.0, 4.0);
        text->m_b = Ccmplx(1.0 + width, 3.0);
        text->m_text = CString::FromUtf8(utf8);
        text->m_doc = &doc;
        doc.AddObject(text);
        ASSERT_TRUE(doc.OnSaveDocument(CString::FromUtf8(path.string())));
    }
    // Failures come back as the words "unreadable" or "none", so they show up as a wrong value in
    // the caller's comparison.
    static CString FirstTextOf(const fs::path& path)
    {
        CKorvalineDoc doc;
        // Turned off before opening, or reading an index drawing here would open the drawings it
        // names.
        doc.m_followIndexDrawings = false;
        if (!doc.OnOpenDocument(CString::FromUtf8(path.string())))
            return "unreadable";
        // The drawing also holds objects that aren't texts; the cast passes over those.
        for (CMyObj* obj : ObjectListToVector(doc.m_objects))
            if (auto* text = dynamic_cast<CTextObj*>(obj))
                return text->m_text;
        return "none";
    }
    static std::string FileText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path m_root;
};

TEST_F(FindDialogsFolderTest, FolderReplaceSkipsTheOpenDrawingAndRewritesTheOthers)
{
    const fs::path other = m_root / "other.kvl";
    const fs::path open = m_root / "open.kvl";
    const fs::path index = m_root / "KVL_MyDocs" / "index.kvl";
    WriteDrawingFile(other, "circle", 2.0);
    // An index drawing read by the pass opens none of the drawings it names.
    WriteDrawingFile(index, "circle other.kvl", 4.0);
    AddText("circle", 4.0);
    ASSERT_TRUE(m_doc->OnSaveDocument(CString::FromUtf8(open.string())));
    // Ties the drawing in the window to its file, so that the folder pass can tell that open.kvl
    // is the one being edited.
    m_doc->SetPathName(CString::FromUtf8(open.string()));
    const std::string openBytes = FileText(open);
    // Compared after the pass, which must not leave any drawing it read open.
    const size_t documents = CKorvalineDoc::GetDrawingDocuments().size();
    Trigger(3436);
    CFndReplace* dialog = GetFindReplaceDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->m_folder = Root();
    dialog->SetItemText(CFndReplace::kPhraseEdit, "circle");
    dialog->SetItemText(CFndReplace::kReplacementEdit, "κύκλος");
    // Both radio buttons are set by hand, so that exactly one is on when the click is reported.
    dialog->CheckDlgButton(CFndReplace::kFolderRadio, 1);
    dialog->CheckDlgButton(CFndReplace::kDocumentRadio, 0);
    dialog->OnCommand(CFndReplace::kFolderRadio, kNotifyClicked);
    Messages().Clear();
    dialog->OnCommand(CFndReplace::kReplaceButton, kNotifyClicked);
    // The result line starts with the count: other.kvl and index.kvl. open.kvl holds "circle" too
    // but is left out and named by its path instead.
    EXPECT_EQ(dialog->ResultText().Find(" 2 "), 0) << dialog->ResultText().ToUtf8();
    EXPECT_NE(dialog->ResultText().Find(CString::FromUtf8(open.string())), -1);
    EXPECT_TRUE(Messages().messages.empty());
    EXPECT_EQ(CKorvalineDoc::GetDrawingDocuments().size(), documents);
    EXPECT_EQ(FirstTextOf(other), "κύκλος");
    EXPECT_EQ(FirstTextOf(index), "κύκλος other.kvl");
    // The open drawing keeps its file and its text: saving it is the user's.
    EXPECT_EQ(FileText(open), openBytes);
    // The text added above is the last object in the list.
    EXPECT_EQ(dynamic_cast<CTextObj*>(m_doc->m_objects.GetTail())->m_text, "circle");
}

TEST_F(FindDialogsFolderTest, CtrlRewrapsTextsInsteadOfReplacing)
{
    // Twelve words in a box one unit wide need several lines.
    const char* greek = "το ένα και το άλλο και το τρίτο και το τέταρτο μαζί πάντα";
    const fs::path narrow = m_root / "narrow.kvl";
    const fs::path latin = m_root / "latin.kvl";
    WriteDrawingFile(narrow, greek, 1.0);
    // Just as long for its box as the Greek text, but without the Greek words looked for, so its
    // file must keep its bytes.
    WriteDrawingFile(latin, "words without the article in a narrow box", 1.0);
    const std::string latinBytes = FileText(latin);
    CTextObj* mine = AddText("", 4.0);
    mine->m_kind = kText;
    mine->m_text = CString::FromUtf8(greek);
    mine->m_b = Ccmplx(2.0, 3.5);
    // Cleared so that the check below shows that wrapping itself marks the drawing as changed.
    m_doc->SetModifiedFlag(FALSE);
    Trigger(3436);
    CFndReplace* dialog = GetFindReplaceDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->m_folder = Root();
    dialog->SetItemText(CFndReplace::kPhraseEdit, "και");
    s_findDialogsCtrl = true;
    SetKeyStateSource(&FindDialogsKeys);
    // Find with Ctrl wraps the drawing's own texts and finds nothing.
    dialog->OnCommand(CFndReplace::kFindButton, kNotifyClicked);
    // Lines are wrapped by putting line breaks into the text. The phrase does occur in it, yet
    // with Ctrl held no match is coloured.
    EXPECT_NE(mine->m_text.Find("\r\n"), -1);
    EXPECT_EQ(mine->m_text.Find("#EE0000"), -1);
    EXPECT_FALSE(dialog->Search().IsHighlighted());
    EXPECT_TRUE(m_doc->IsModified());
    // Replace in the folder with Ctrl re-wraps the drawings holding "το".
    dialog->CheckDlgButton(CFndReplace::kFolderRadio, 1);
    dialog->CheckDlgButton(CFndReplace::kDocumentRadio, 0);
    dialog->OnCommand(CFndReplace::kFolderRadio, kNotifyClicked);
    dialog->OnCommand(CFndReplace::kReplaceButton, kNotifyClicked);
    EXPECT_EQ(dialog->ResultText().Find(" 1 "), 0) << dialog->ResultText().ToUtf8();
    const CString wrapped = FirstTextOf(narrow);
    EXPECT_NE(wrapped.Find("\r\n"), -1);
    // Undoes the wrapping to show that no word was lost: breaks become spaces, and doubled spaces,
    // left where a break followed a space, become one.
    CString joined = wrapped;
    joined.Replace(CString("\r\n"), CString(" "));
    joined.Replace(CString("  "), CString(" "));
    joined.Trim();
    EXPECT_EQ(joined, CString::FromUtf8(greek));
    EXPECT_EQ(FileText(latin), latinBytes);
}

TEST_F(FindDialogsFolderTest, PhraseSearchListsFilesAndWritesTheLog)
{
    const fs::path mine = m_root / "KVL_MyDocs" / "square.kvl";
    const fs::path notes = m_root / "notes.txt";
    // Not a real drawing, only bytes under a drawing's name. Its place in KVL_MyDocs matters for
    // the links written further down.
    std::ofstream(mine, std::ios::binary) << "bytes with a square in them";
    std::ofstream(notes) << "a square";
    Trigger(3433);
    CFndWrd* dialog = GetFindWordDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_folder, GetAppFolder());
    dialog->m_folder = Root();
    dialog->SetItemText(CFndWrd::kPhraseEdit, "square");
    EXPECT_GE(dialog->OnSearch(), 3);
    CListBox* list = dialog->ListBoxOf(CFndWrd::kListId);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetCount(), 2);
    const fs::path log = ToFileSystemPath(FindWordLogPath());
    dialog->OnWriteList();
    std::ifstream plain(log);
    const std::string rows((std::istreambuf_iterator<char>(plain)), std::istreambuf_iterator<char>());
    EXPECT_NE(rows.find("square.kvl"), std::string::npos);
    EXPECT_NE(rows.find("notes.txt"), std::string::npos);

    // With Ctrl held the same command writes HTML links into the same log file, in place of the
    // plain rows.
    s_findDialogsCtrl = true;
    SetKeyStateSource(&FindDialogsKeys);
    dialog->OnWriteList();
    std::ifstream html(log);
    const std::string fragment((std::istreambuf_iterator<char>(html)), std::istreambuf_iterator<char>());
    // The link carries the bare file name with .kvl turned into .html. notes.txt is no drawing and
    // gets no link.
    EXPECT_NE(fragment.find("<a href =  \"square.html\"> square.html </a><br>"), std::string::npos);
    EXPECT_EQ(fragment.find("notes"), std::string::npos);
    EXPECT_NE(fragment.find("Gallery.html"), std::string::npos);

    // A two-letter phrase counts only in the bytes of drawings.
    dialog->SetItemText(CFndWrd::kPhraseEdit, "sq");
    dialog->OnSearch();
    // notes.txt does contain "sq", inside "square", but must not be listed for so short a phrase.
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(list->GetText(i).Find("notes.txt"), -1);
    Messages().Clear();
    dialog->SetItemText(CFndWrd::kPhraseEdit, "");
    // -1 marks a refused search, as opposed to one that found nothing, and a single message goes
    // with it.
    EXPECT_EQ(dialog->OnSearch(), -1);
    EXPECT_EQ(Messages().messages.size(), 1u);
}

TEST(SeeAlsoHtmlTest, LinksOnlyMyDocsDrawingsAndEscapesNames)
{
    CStringArray rows;
    EXPECT_EQ(SeeAlsoHtml(rows), "");
    // The "<" in the name has to reach the page as "&lt;", or it would open a tag.
    rows.Add("/home/u/KVL_MyDocs/a<b.kvl");
    rows.Add("/home/u/Other/c.kvl");
    const CString html = SeeAlsoHtml(rows);
    EXPECT_EQ(html.Find("<h3>"), 0);
    EXPECT_NE(html.Find("a&lt;b.html"), -1);
    EXPECT_EQ(html.Find("c.html"), -1);
    // One row is left, with nothing to link. The heading and the gallery link are still written,
    // unlike for an empty list, which gives an empty string.
    rows.RemoveAt(0);
    EXPECT_EQ(SeeAlsoHtml(rows),
              CString("<h3>Δείτε επίσης</h3>\n<p><a href = \"../Gallery.html\">Πίσω στην Πινακοθήκη</a></p>\n"));
}

} // namespace
