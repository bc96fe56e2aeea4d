#include "common/engine_error.h"

#include <cstdio>
#include <exception>
#include <new>

#include "common/floating_point_mode.h"

namespace velatra::engines {

namespace {

void reportFailure(const char* message)
{
    std::fflush(stdout);  // keep the order of earlier console lines
    std::fprintf(stderr, " エラー: %s\n", message);
    std::fflush(stderr);
}

}  // namespace

int runEngine(const std::function<void()>& body)
{
    const SubnormalsAsZero mode;
    try {
        body();
    } catch (const EngineError& error) {
        reportFailure(error.what());
        return kEngineFailureStatus;
    } catch (const std::bad_alloc&) {
        reportFailure("メモリが足りません");
        return kEngineFailureStatus;
    } catch (const std::exception& error) {
        reportFailure(error.what());
        return kEngineFailureStatus;
    } catch (...) {
        // Not an exception of ours nor of the library: still a failed run.
        reportFailure("予期しないエラーで終了しました");
        return kEngineFailureStatus;
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace velatra::engines
