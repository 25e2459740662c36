// Test entry: an offscreen application (fonts, images, widgets) and a
// recording message sink in place of message boxes.
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

#include "TestSupport.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt takes the system locale; numbers in files and texts always use a point.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    kvltest::InstallTestEnvironment();
    return RUN_ALL_TESTS();
}
