// main() of every Qt test executable (velatra_add_test(... QT ...)).
//
// - Without a display: QT_QPA_PLATFORM defaults to "offscreen", also when
//   ctest lists the tests, so no test ever needs a window system.
// - Each test process gets its own empty drive C: (VELATRA_DRIVE_C) and its
//   own per-user settings store (XDG_CONFIG_HOME), both in a temporary folder
//   removed at the end, so tests never touch the user's data or each other.
//   A test may still point VELATRA_DRIVE_C elsewhere with qputenv.
// - A QApplication exists for the whole run, as the widgets need.
// - A dialog that no test responder answers fails the running test and is
//   answered as closed: under the offscreen platform a modal window would
//   wait for ever (a test of the real dialogs lifts this with RealDialogs).
#include "platform/scripted_responder.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir sandbox(QDir::tempPath() + "/velatra-test-XXXXXX");
    if (!sandbox.isValid()) {
        fprintf(stderr, "cannot create a temporary folder for the test\n");
        return 2;
    }
    QDir(sandbox.path()).mkpath("drive_c");
    QDir(sandbox.path()).mkpath("config");
    qputenv("VELATRA_DRIVE_C", QFile::encodeName(sandbox.path() + "/drive_c"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.path() + "/config"));

    QApplication app(argc, argv);
    QApplication::setApplicationName("Velatra");
    ::testing::InitGoogleTest(&argc, argv);
    velatra::platform::ScriptedResponder noUnansweredDialogs;
    noUnansweredDialogs.onUnanswered([](const velatra::platform::Shown& shown) {
        ADD_FAILURE() << "a dialog the test does not answer: \"" << shown.caption.toStdString() << "\" / \""
                      << shown.text.toStdString() << "\"";
    });
    return RUN_ALL_TESTS();
}
