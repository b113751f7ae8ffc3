/*
 * Starts widget test programs on the offscreen platform, with Qt warnings failing tests and
 * inkhaven models watched.
 */
#include "support/modeltesting.h"
#include "support/qtmessages.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    inkhaven::testing::failOnQtWarnings();
    QApplication application(argc, argv);
    // Called after the QApplication exists, because the watcher attaches to the application
    // instance.
    inkhaven::testing::testEveryModel();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
