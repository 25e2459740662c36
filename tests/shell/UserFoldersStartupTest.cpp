// The user's folders as start-up fixes them: the data folder of the
// environment at that moment, never moved later, and filled from the shipped
// tree without touching what the user already has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "TestSupport.h"
#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "shell/Folders.h"

namespace {

namespace fs = std::filesystem;

// Sets a variable (or removes it, for no value) and puts it back afterwards.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_saved = value;
    }
    ~EnvironmentGuard() { Set(m_saved); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    void Set(const std::optional<std::string>& value) const
    {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool StartsWith(const CString& text, const CString& start) { return text.ToUtf8().rfind(start.ToUtf8(), 0) == 0; }

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kvl-folders-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

} // namespace

TEST(UserFoldersStartupTest, TheDataFolderComesFromTheEnvironment)
{
    EnvironmentGuard dataHome("XDG_DATA_HOME");
    EnvironmentGuard home("HOME");
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/users/me", "/data/home/Korvaline"},
        {"relative/data", "/users/me", "/users/me/.local/share/Korvaline"},
        {std::nullopt, "/users/me", "/users/me/.local/share/Korvaline"},
        {"", "/users/me", "/users/me/.local/share/Korvaline"},
        {std::nullopt, std::nullopt, ""},
        {"relative", "also/relative", ""},
    };
    for (const Case& c : cases) {
        dataHome.Set(c.dataHome);
        home.Set(c.home);
        EXPECT_EQ(ResolveUserDataFolder().ToUtf8(), c.expected)
            << c.dataHome.value_or("(none)") << " " << c.home.value_or("(none)");
    }
}

TEST(UserFoldersStartupTest, StartUpFixesTheFolderOnceWhateverChangesLater)
{
    const std::string dataHome = kvltest::TemporaryDataHome();
    ASSERT_FALSE(dataHome.empty());
    const CString fixed = FromFileSystemPath(fs::path(dataHome) / "Korvaline") + '/';
    ASSERT_EQ(GetAppFolder(), fixed);
    EXPECT_TRUE(fs::is_directory(ToFileSystemPath(fixed)));

    ScratchFolder elsewhere;
    ASSERT_FALSE(elsewhere.Path().empty());
    EnvironmentGuard dataHomeGuard("XDG_DATA_HOME");
    dataHomeGuard.Set(elsewhere.Path().string());
    const fs::path savedDirectory = fs::current_path();
    fs::current_path(elsewhere.Path());

    InitUserFolders();
    EXPECT_FALSE(SetAppFolder(FromFileSystemPath(elsewhere.Path())));
    const CString folders[] = {GetAppFolder(), GetScriptsFolder(), GetGeneratedScriptsFolder(),
                               GetScriptsBasicFolder(), GetPreferencesFolder(), GetMenusFolder(),
                               GetHtmlsFolder(), GetComputerAlgebraFolder(), GetMacrosFolder(),
                               GetMyDocsFolder()};
    for (const CString& folder : folders)
        EXPECT_TRUE(StartsWith(folder, fixed)) << folder.ToUtf8();
    EXPECT_EQ(GetAppFolder(), fixed);
    EXPECT_FALSE(fs::exists(elsewhere.Path() / "Korvaline"));
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));

    fs::current_path(savedDirectory);
}

// The shipped tree as the build copies it beside the program.
TEST(UserFoldersStartupTest, CopyingTheShippedTreeKeepsWhatTheUserHas)
{
    const fs::path shipped = fs::path(KVL_TEST_SOURCE_DIR) / ".." / "data";
    ASSERT_TRUE(fs::is_directory(shipped));
    const fs::path kept = fs::path("KVL_Preferences") / "Korvaline.ini";
    ASSERT_TRUE(fs::is_regular_file(shipped / kept));

    // The target lies inside the application folder, as the user's folders do.
    const fs::path app = ToFileSystemPath(GetAppFolder());
    const fs::path user = app / "KVL_CopyTarget";
    std::error_code ec;
    fs::remove_all(user, ec);
    fs::create_directories(user / kept.parent_path());
    std::ofstream(user / kept, std::ios::binary) << "[Mine]\nkey=edited by the user\n";

    int shippedFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        if (entry.is_regular_file())
            ++shippedFiles;
    }
    EXPECT_EQ(CopyShippedTree(FromFileSystemPath(shipped), FromFileSystemPath(user)), shippedFiles - 1);
    EXPECT_EQ(Contents(user / kept), "[Mine]\nkey=edited by the user\n");
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), shipped);
        if (relative == kept)
            continue;
        EXPECT_EQ(Contents(user / relative), Contents(entry.path())) << relative;
    }
    // A second start copies nothing and still keeps the user's file.
    EXPECT_EQ(CopyShippedTree(FromFileSystemPath(shipped), FromFileSystemPath(user)), 0);
    EXPECT_EQ(Contents(user / kept), "[Mine]\nkey=edited by the user\n");
    fs::remove_all(user, ec);
}

// Every folder of the user's data folder is there once the program has
// started: the file dialogs start in them (Open and Save As in the documents
// folder), and a dialog asked to start in a folder that is missing starts
// somewhere else. One that went missing since is made again without a word.
TEST(UserFoldersStartupTest, EveryUserFolderIsThereAfterStartUp)
{
    kvltest::Messages().Clear();
    const CString folders[] = {GetScriptsFolder(),  GetGeneratedScriptsFolder(), GetScriptsBasicFolder(),
                               GetPreferencesFolder(), GetMenusFolder(),        GetHtmlsFolder(),
                               GetComputerAlgebraFolder(), GetMacrosFolder(),  GetMyDocsFolder()};
    for (const CString& folder : folders)
        EXPECT_TRUE(fs::is_directory(ToFileSystemPath(folder))) << folder.ToUtf8();

    std::error_code ec;
    for (const CString& gone : {GetMyDocsFolder(), GetComputerAlgebraFolder()}) {
        fs::remove(ToFileSystemPath(gone), ec); // only when empty: nothing of the user's is lost
        if (!fs::exists(ToFileSystemPath(gone), ec))
            MakeUserFolders();
        EXPECT_TRUE(fs::is_directory(ToFileSystemPath(gone))) << gone.ToUtf8();
    }
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}
