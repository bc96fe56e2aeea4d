// Error end of an engine run.
//
// Usage:
//   int main() {
//       return velatra::engines::runEngine([] {
//           ... open files, read, compute, write ...
//           if (bad) throw velatra::engines::EngineError("message");
//       });
//   }
// The body runs with subnormal floats taken as zero (floating_point_mode.h).
// runEngine returns 0 after a normal end. When the body throws, it writes the
// message to the console (standard error) and returns kEngineFailureStatus.
// Output files close through their destructors while the exception unwinds,
// so every line already written stays in its file.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace velatra::engines {

inline constexpr int kEngineFailureStatus = 1;

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

int runEngine(const std::function<void()>& body);

}  // namespace velatra::engines
