// One copy per installation directory: the lock file "open" in the run directory, held open
// without sharing for the life of the process.
#pragma once
#include <string_view>

#include "platform/handles.h"

namespace app {

// The held lock, or an empty handle when another process holds it. A lock file that cannot be
// created (a read-only folder) gives an empty handle too, and the caller runs without a lock.
platform::win::UniqueFile tryTakeInstanceLock(std::string_view runDirectory, bool& heldElsewhere);

// Returns the lock to hold when this process may run; otherwise ends it with exit code 0,
// showing nothing.
platform::win::UniqueFile takeInstanceLock(std::string_view runDirectory);

}  // namespace app
