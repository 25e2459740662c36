// The registration with the desktop: a desktop entry that the desktop's own
// checker accepts and a MIME type for .kvl, both under the data folder
// given, and both gone after the unregistration.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestSupport.h"
#include "shell/DesktopRegistration.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The checker's exit status and what it printed.
int Validate(const fs::path& entry, std::string* output)
{
    const std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        *output += buffer;
    return pclose(pipe);
}

class DesktopRegistrationTest : public kvltest::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "kvl-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_home = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_home, ec);
    }

    fs::path m_home;
};

TEST_F(DesktopRegistrationTest, RegistrationWritesAValidEntryAndTheTypeAndUnregistrationRemovesThem)
{
    // A program path that needs quoting and escaping in the entry.
    const fs::path program = "/opt/my tools/$HOME/korvaline";
    CString error;
    ASSERT_TRUE(RegisterWithDesktop(m_home, program, &error)) << error.ToUtf8();
    const fs::path entry = DesktopEntryPath(m_home);
    const fs::path type = MimeTypePath(m_home);
    EXPECT_EQ(entry, m_home / "applications" / "korvaline.desktop");
    EXPECT_EQ(type, m_home / "mime" / "packages" / "korvaline.xml");
    ASSERT_TRUE(fs::exists(entry));
    ASSERT_TRUE(fs::exists(type));

    std::string output;
    EXPECT_EQ(Validate(entry, &output), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
    const std::string text = ReadAll(entry);
    EXPECT_NE(text.find("Exec=\"/opt/my tools/\\\\$HOME/korvaline\" %f\n"), std::string::npos) << text;
    EXPECT_NE(text.find("MimeType=application/x-korvaline;\n"), std::string::npos);
    const std::string mime = ReadAll(type);
    EXPECT_NE(mime.find("<mime-type type=\"application/x-korvaline\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.kvl\"/>"), std::string::npos);

    ASSERT_TRUE(UnregisterFromDesktop(m_home, &error)) << error.ToUtf8();
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(fs::exists(type));
    // Nothing left to remove is not an error.
    EXPECT_TRUE(UnregisterFromDesktop(m_home, &error));
}

TEST_F(DesktopRegistrationTest, AFolderThatCannotBeWrittenIsReportedAndLeavesNoEntry)
{
    // A file where the applications folder should be.
    std::ofstream(m_home / "applications") << "in the way";
    CString error;
    EXPECT_FALSE(RegisterWithDesktop(m_home, "/usr/bin/korvaline", &error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(fs::exists(m_home / "applications" / "korvaline.desktop.new"));
}

TEST_F(DesktopRegistrationTest, TheUsersDataFolderComesFromTheEnvironment)
{
    const std::string saved = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", m_home.c_str(), 1);
    EXPECT_EQ(UserDataHome(), m_home);
    // A relative folder is not taken, as the desktop's rules say.
    setenv("XDG_DATA_HOME", "relative/share", 1);
    EXPECT_EQ(UserDataHome(), fs::path(home) / ".local" / "share");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataHome(), fs::path(home) / ".local" / "share");
    if (!saved.empty())
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

} // namespace
