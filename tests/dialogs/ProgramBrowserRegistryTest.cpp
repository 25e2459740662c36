// The program browser over the registry: the programs listed in their order,
// choosing one on page 0, and a current program that has left the registry
// (its last user let go): the pages stay as they were and nothing acts on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include "TestSupport.h"
#include "dialogs/ProgramBrowser.h"
#include "language/Program.h"
#include "platform/ListBox.h"
#include "support/DrawingTest.h"

using kvltest::Messages;

namespace {

class ProgramBrowserRegistryTest : public kvltest::DrawingTest {
protected:
    void TearDown() override
    {
        if (CMy5ListDlg* browser = GetFiveListDialog())
            browser->DestroyWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (CProgram* program : m_held)
            ReleaseProgram(program);
        kvltest::DrawingTest::TearDown();
    }
    CProgram* Compiled(const char* name, const char* text)
    {
        CProgram* program = FindOrCreateProgram(CString(name), CString(text), CString());
        RetainProgram(program);
        m_held.push_back(program);
        EXPECT_TRUE(program->Compile()) << name;
        return program;
    }
    static int Count(CMy5ListDlg* browser, int page) { return browser->Tabs().GetPageList(page)->GetCount(); }

    std::vector<CProgram*> m_held;
};

TEST_F(ProgramBrowserRegistryTest, PageZeroChoosesTheProgramShown)
{
    CProgram* first = Compiled("first", "int a = 1; void Go( ) { a = 2; return; }");
    CProgram* second = Compiled("second", "double h( double x ) { return x; } double u( double x ) { return x; }");
    CMy5ListDlg* browser = ShowFiveListDialog();
    ASSERT_NE(browser, nullptr);
    browser->SelectProgram(first);
    EXPECT_EQ(Count(browser, kExecutablesPage), 1);
    EXPECT_EQ(Count(browser, kGlobalsPage), 1);
    // The user picks the second program's row.
    CListBox* programs = browser->Tabs().GetPageList(kProgramsPage);
    int row = -1;
    for (int i = 0; i < programs->GetCount(); ++i)
        if (reinterpret_cast<CProgram*>(programs->GetItemData(i)) == second)
            row = i;
    ASSERT_GE(row, 0);
    browser->Tabs().GetPageWidget(kProgramsPage)->setCurrentRow(row);
    EXPECT_EQ(GetBrowserProgram(), second);
    EXPECT_EQ(browser->GetShownName(), CString("second"));
    EXPECT_EQ(Count(browser, kExecutablesPage), 0);
    EXPECT_EQ(Count(browser, kFunctionsPage), 2);
    EXPECT_EQ(Count(browser, kGlobalsPage), 0);
}

TEST_F(ProgramBrowserRegistryTest, AProgramThatLeftTheRegistryIsNotUsed)
{
    CProgram* gone = FindOrCreateProgram(CString("gone"), CString("int a = 1; void Go( ) { a = 2; return; }"),
                                         CString());
    RetainProgram(gone);
    ASSERT_TRUE(gone->Compile());
    CMy5ListDlg* browser = ShowFiveListDialog();
    ASSERT_NE(browser, nullptr);
    browser->SelectProgram(gone);
    ASSERT_EQ(Count(browser, kExecutablesPage), 1);
    // Its last user lets go: it leaves the registry and is deleted.
    ReleaseProgram(gone);
    EXPECT_EQ(GetBrowserProgram(), nullptr);
    browser->RefreshPrograms();
    EXPECT_EQ(Count(browser, kExecutablesPage), 1); // as it was
    EXPECT_EQ(Count(browser, kGlobalsPage), 1);
    // The pages' actions find no program to act on.
    const int objects = m_doc->m_objects.GetCount();
    browser->RunExecutable(0);
    browser->MakeFormula(0);
    browser->FindRowName(kGlobalsPage, 0, false);
    browser->OpenFileEntry(0);
    EXPECT_EQ(m_doc->m_objects.GetCount(), objects);
    EXPECT_TRUE(Messages().messages.empty());
}

} // namespace
