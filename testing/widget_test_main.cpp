// The entry of the widget tests: GoogleTest's, inside the one QApplication they all need.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Run directly as well as from ctest, which sets the same.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
