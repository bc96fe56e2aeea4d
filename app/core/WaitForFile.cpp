/*
 * Polls for a file every 50 milliseconds and runs a local event loop between tests, so the
 * interface stays live while it waits.
 */
#include "WaitForFile.h"

#include "platform/fs.h"

#include <QEventLoop>
#include <QTimer>

namespace {
constexpr int kPollMilliseconds = 50;
}

bool WaitForFile(const QString& winPath, const std::function<bool()>& stillComing)
{
    while (!velatra::platform::fs::FileExists(winPath)) {
        // The file is tested once more here, so a file that appeared just before the producer
        // stopped still counts.
        if (stillComing && !stillComing()) return velatra::platform::fs::FileExists(winPath);
        QEventLoop pause;
        QTimer::singleShot(kPollMilliseconds, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}
