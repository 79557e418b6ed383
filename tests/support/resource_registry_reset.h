// Fixtures that start from an empty resource registry. A load an earlier
// test left in flight (one a global hook queued, with nobody waiting) ends
// first: the loader's worker reads the registry's lists while it loads.
#pragma once
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_registry.h"

namespace test_support {

inline void ResetResourceRegistry() {
  Loading_GetService().WaitForAll();
  Util_GetResourceRegistry().Init();
}

}  // namespace test_support
