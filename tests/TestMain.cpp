// Test entry: an offscreen application (fonts, images, widgets) and a
// recording message sink in place of message boxes.
#include <QApplication>
#include <gtest/gtest.h>

#include "TestSupport.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kvltest::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
