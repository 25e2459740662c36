#include "TestSupport.h"

namespace kvltest {

RecordingMessageSink& Messages()
{
    static RecordingMessageSink sink;
    return sink;
}

void InstallTestEnvironment()
{
    SetMessageSink(&Messages());
    RunStartup();
}

} // namespace kvltest
