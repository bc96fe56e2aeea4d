#include "AppState.h"

namespace velatra {

AppState* MainForm = nullptr;

}  // namespace velatra
