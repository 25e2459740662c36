/*
 * Gives a shell test folders of its own and puts the program's shared state back afterwards. State
 * is saved in two ways: the preferences go to an ini snapshot, and the variables behind the
 * settings table are kept as typed values in memory. TearDown writes both back and removes the
 * folder late, because the snapshot lies in it. The main-window fixture wraps these steps around a
 * running program, which has to end before they are undone. The free functions look up a menu
 * entry and evaluate plain numbers.
 */
#include "ShellTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "core/KindIds.h"
#include "core/StandIn.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "platform/Profile.h"
#include "platform/Document.h"
#include "shell/ChildFrame.h"
#include "shell/Ini.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/PreferencesExchange.h"
#include "shell/PreferencesFile.h"
#include "shell/SettingsTable.h"

namespace shelltest {

namespace {

// The snapshot every preference returns from after a test.
const char kSnapshotName[] = "snapshot.ini";

} // namespace

void ShellTest::SetUp()
{
    MessagesTest::SetUp();
    // mkdtemp replaces the X's in place, so it needs a writable string, and m_root takes the name
    // after the call.
    std::string pattern = (fs::temp_directory_path() / "kvlshell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    m_config = m_root / "config";
    m_program = m_root / "program";
    fs::create_directories(m_config);
    fs::create_directories(m_program);
    const char* home = std::getenv("XDG_CONFIG_HOME");
    // Kept apart from the text, so that a variable that was unset is removed again and not left
    // set to nothing. The text is copied before setenv, which may invalidate the pointer from
    // getenv.
    m_hadConfigHome = home != nullptr;
    m_savedConfigHome = home != nullptr ? home : "";
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    SetProgramFolder(CString::FromUtf8(m_program.string()));

    {
        CIni snapshot(CString::FromUtf8((m_root / kSnapshotName).string()), "AxesData", TRUE);
        ExchangePreferences(snapshot, FALSE);
    }
    // Values are added in table order, so m_settings[i] belongs to entry i and its type follows
    // the entry's kind; TearDown relies on both.
    for (int i = 0; i < CMyConst::s_nConstants; ++i) {
        const CMyConst& entry = GetSetting(i);
        switch (entry.m_kind) {
        case kInteger: m_settings.emplace_back(*static_cast<const int*>(entry.m_variable)); break;
        case kReal: m_settings.emplace_back(*static_cast<const double*>(entry.m_variable)); break;
        default: m_settings.emplace_back(*static_cast<const CString*>(entry.m_variable)); break;
        }
    }
}

void MainWindowTest::SetUp()
{
    ShellTest::SetUp();
    SetProfileFile(CString::FromUtf8((m_root / "profile.ini").string()));
    m_app = std::make_unique<CKorvalineApp>();
    ASSERT_TRUE(m_app->InitInstance({}));
    m_frame = m_app->GetMainWindow();
}

void MainWindowTest::TearDown()
{
    // SetUp leaves m_frame null when it stops early. The modified flags must be cleared before the
    // program ends.
    if (m_frame != nullptr)
        for (int i = 0; i < m_frame->GetFrameCount(); ++i)
            m_frame->GetFrame(i)->GetActiveDocument()->SetModifiedFlag(FALSE);
    m_app.reset();
    m_frame = nullptr;
    SetProfileFile(CString());
    ShellTest::TearDown();
}

void ShellTest::TearDown()
{
    // The second bound covers a SetUp that stopped before the entries were saved.
    for (int i = 0; i < CMyConst::s_nConstants && i < static_cast<int>(m_settings.size()); ++i) {
        const CMyConst& entry = GetSetting(i);
        switch (entry.m_kind) {
        case kInteger: *static_cast<int*>(entry.m_variable) = m_settings[i].GetInt(); break;
        case kReal: *static_cast<double*>(entry.m_variable) = m_settings[i].GetDouble(); break;
        default: *static_cast<CString*>(entry.m_variable) = *m_settings[i].GetString(); break;
        }
    }
    {
        CIni snapshot(CString::FromUtf8((m_root / kSnapshotName).string()), "AxesData", TRUE);
        ExchangePreferences(snapshot, TRUE);
    }
    SetProgramFolder(CString());
    if (m_hadConfigHome)
        setenv("XDG_CONFIG_HOME", m_savedConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    // Gives the owner access to the folder again in case a test took it away. The error code keeps
    // a failed clean-up from throwing.
    fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_root, ec);
    MessagesTest::TearDown();
}

void ShellTest::WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ShellTest::ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QAction* FileMenuEntry(CMainFrame* frame, int id)
{
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu() != nullptr && top->text().remove('&') == QString::fromUtf8("Αρχείο"))
            for (QAction* item : top->menu()->actions())
                if (item == frame->Action(id))
                    return item;
    return nullptr;
}

bool EvaluateNumber(const CString& text, CVec<CVnt>& out)
{
    CString t = text;
    t.Trim();
    char* end = nullptr;
    // The point alone picks the type: 5.0 gives a double, 5 an int, and 1e3 fails because strtol
    // stops at the e.
    if (t.Find('.') >= 0) {
        const double v = std::strtod(t.GetString(), &end);
        if (end == t.GetString() || *end != '\0')
            return false;
        out.Add(CVnt(v));
        return true;
    }
    const long v = std::strtol(t.GetString(), &end, 10);
    if (end == t.GetString() || *end != '\0')
        return false;
    out.Add(CVnt(static_cast<int>(v)));
    return true;
}

bool LanguageCannotEvaluate()
{
    CVec<CVnt> values;
    // Another error text does not count, so a language that fails for a different reason makes the
    // test run and fail, not skip.
    return !EvaluateExpression("1", values) && LastErrorText == kNotAvailableText;
}

} // namespace shelltest
