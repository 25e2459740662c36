#pragma once
// Shared test fixtures.
#include <gtest/gtest.h>

#include "platform/Messages.h"

namespace kvltest {

// Installs the recording message sink for the whole run.
void InstallTestEnvironment();
// The recording sink every test shares; cleared by MessagesTest::SetUp.
RecordingMessageSink& Messages();

// A fixture that starts each test with no recorded messages.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { Messages().Clear(); }
};

} // namespace kvltest
