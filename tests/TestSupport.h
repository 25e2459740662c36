#pragma once
// Shared test fixtures.
#include <string>

#include <gtest/gtest.h>

#include "platform/Messages.h"

namespace kvltest {

// Installs the recording message sink for the whole run and builds the
// program tables (RunStartup).
void InstallTestEnvironment();
// The program's start-up tables; a no-op for binaries of the platform alone.
void RunStartup();
// The folder that stands for the user's data folder during the run
// (XDG_DATA_HOME); removed at exit.
const std::string& TemporaryDataHome();
// The recording sink every test shares; cleared by MessagesTest::SetUp.
RecordingMessageSink& Messages();

// A fixture that starts each test with no recorded messages.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { Messages().Clear(); }
};

} // namespace kvltest
