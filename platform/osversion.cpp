#include "platform/osversion.h"

namespace platform::os {

int32_t platformId()
{
    return 0;
}

}  // namespace platform::os
