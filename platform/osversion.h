// Operating-system version query behind Common's GetPlatformId and its
// family tests. The platform id names a Windows family (1 the 95/98
// family, 2 the NT family); this system runs on neither, so the id is 0 and
// both family tests are false.
#pragma once

#include <cstdint>

namespace velatra::platform::os {

int32_t platformId();

}  // namespace velatra::platform::os
