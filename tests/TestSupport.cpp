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

} // namespace

RecordingMessageSink& Messages()
{
    static RecordingMessageSink sink;
    return sink;
}

void InstallTestEnvironment()
{
    static ScratchConfigFolder config;
    SetMessageSink(&Messages());
    RunStartup();
}

} // namespace kvltest
