/*
 * Holds a short list of polled tests in a fixed array and drops each one once it answers nonzero,
 * keeping the rest in order of registration.
 */
#include "ui/menu/wait_conditions.h"

namespace wait_conditions_local {

struct CONDITION {
  void* owner;
  int32_t (*test)();
  int32_t kind;
};
CONDITION g_conditions[MENU_WAIT_CONDITIONS];
int32_t g_count = 0;

}  // namespace wait_conditions_local

int32_t VelkoMenu_AddWaitCondition(void* owner, int32_t (*condition)(), int32_t kind) {
  using namespace wait_conditions_local;
  if (!condition || g_count >= MENU_WAIT_CONDITIONS) return 0;
  g_conditions[g_count++] = CONDITION{owner, condition, kind};
  return 1;
}

void VelkoMenu_PollWaitConditions() {
  using namespace wait_conditions_local;
  int32_t kept = 0;
  // kept never passes i, so packing the survivors toward the front overwrites only entries that
  // have already been tested.
  for (int32_t i = 0; i < g_count; ++i)
    if (!g_conditions[i].test()) g_conditions[kept++] = g_conditions[i];
  g_count = kept;
}

int32_t VelkoMenu_GetWaitConditionCount() { return wait_conditions_local::g_count; }

void VelkoMenu_ClearWaitConditions() { wait_conditions_local::g_count = 0; }
