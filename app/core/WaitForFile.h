// Waiting for a file that another program creates, with the user interface
// live: between two tests the event loop runs for a short while, so windows
// repaint and timers fire, and the processor is not kept busy.
#pragma once

#include <QString>
#include <functional>

// Returns true once the file exists. When stillComing is given and answers
// false while the file is missing, the wait ends and the result is false.
bool WaitForFile(const QString& winPath, const std::function<bool()>& stillComing = {});
