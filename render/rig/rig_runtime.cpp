#include "render/rig/rig_runtime.h"

namespace rig_runtime_local {
int32_t starts = 0;
}  // namespace rig_runtime_local

void Rig_InitComputerCount() { ++rig_runtime_local::starts; }
int32_t Rig_GetComputerCount() { return rig_runtime_local::starts; }
