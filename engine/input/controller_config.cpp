#include "engine/input/controller_config.h"

#include "engine/memory/memory.h"

namespace controller_config_local {

// Block 0's defaults come with the program's data; the rest is filled when
// the store is made.
CONTROLLER_CONFIG_STORE store = {};
uint32_t guard = 0;  // bit 0: made

}  // namespace controller_config_local

void Controller_MakeConfigStore(CONTROLLER_CONFIG_STORE* store) {
  if (!store) return;
  store->current_block = 0;
  for (int32_t i = 1; i < CONTROLLER_CONFIG_BLOCKS; ++i)
    Util_CopyMemory(&store->blocks[i], &store->blocks[0], sizeof(CONTROLLER_CONFIG));
}

CONTROLLER_CONFIG_STORE* Controller_GetConfigStore() {
  namespace L = controller_config_local;
  if (!(L::guard & 1)) {
    L::guard |= 1;
    Controller_MakeConfigStore(&L::store);
  }
  return &L::store;
}

CONTROLLER_CONFIG_STORE* Controller_PeekConfigStore() { return &controller_config_local::store; }

