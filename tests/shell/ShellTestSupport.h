#pragma once
// Fixtures of the shell tests: a configuration folder of the test's own
// (XDG_CONFIG_HOME), a program folder for shipped copies, and every
// setting and preference put back after the test.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Vnt.h"
#include "shell/KorvalineApp.h"

class CMainFrame;
class QAction;

namespace shelltest {

namespace fs = std::filesystem;

class ShellTest : public kvltest::MessagesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's preferences file of this test, and the shipped copy.
    fs::path UserIni() const { return m_config / "KVL_Preferences" / "Korvaline.ini"; }
    fs::path ShippedIni() const { return m_program / "KVL_Preferences" / "Korvaline.ini"; }
    static void WriteFile(const fs::path& path, const std::string& bytes);
    static std::string ReadFile(const fs::path& path);

    fs::path m_root;    // removed after the test
    fs::path m_config;  // XDG_CONFIG_HOME
    fs::path m_program; // the program folder

private:
    std::string m_savedConfigHome;
    bool m_hadConfigHome = false;
    std::vector<CVnt> m_settings; // the value of every settings entry
};

// The program started as a user starts it, with its main window and a new
// drawing; nothing asks about saving when it ends after the test.
class MainWindowTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CKorvalineApp> m_app;
    CMainFrame* m_frame = nullptr;
};

// The main window's action of the command id as an entry of its File menu;
// null when the File menu does not hold it.
QAction* FileMenuEntry(CMainFrame* frame, int id);

// A number value of the language, as the evaluator gives it: "5" an int,
// "5.0" a double; anything else fails. For tests of what the callers do
// with values while the language cannot evaluate.
bool EvaluateNumber(const CString& text, CVec<CVnt>& out);
// True (with the skip message) while the language answers "not available".
bool LanguageCannotEvaluate();

} // namespace shelltest
