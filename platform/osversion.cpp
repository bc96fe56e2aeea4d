/*
 * Reports platform id 0, so neither Windows family test holds.
 */
#include "platform/osversion.h"

namespace velatra::platform::os {

int32_t platformId()
{
    return 0;
}

}  // namespace velatra::platform::os
