#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kvltest {

namespace {

// A configuration folder of the run's own, so that no test reads or writes
// the user's preferences; removed when the run ends.
class ScratchConfigFolder {
public:
    ScratchConfigFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvltest-config-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
        setenv("XDG_CONFIG_HOME", m_folder.empty() ? "/nonexistent-kvltest-config" : m_folder.c_str(), 1);
    }
    ~ScratchConfigFolder()
    {
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }
    ScratchConfigFolder(const ScratchConfigFolder&) = delete;
    ScratchConfigFolder& operator=(const ScratchConfigFolder&) = delete;

private:
    std::string m_folder;
};

std::string& DataHome()
{
    static std::string folder;
    return folder;
}

void RemoveDataHome()
{
    std::error_code ec;
    if (!DataHome().empty())
        std::filesystem::remove_all(DataHome(), ec);
}

// The user's folders of a test run live in a temporary folder of their own,
// never in the real home.
void UseTemporaryDataHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kvltest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    DataHome() = pattern;
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    std::atexit(&RemoveDataHome);
}

} // namespace

RecordingMessageSink& Messages()
{
    static RecordingMessageSink sink;
    return sink;
}

const std::string& TemporaryDataHome() { return DataHome(); }

void InstallTestEnvironment()
{
    static ScratchConfigFolder config;
    SetMessageSink(&Messages());
    UseTemporaryDataHome();
    RunStartup();
}

} // namespace kvltest
