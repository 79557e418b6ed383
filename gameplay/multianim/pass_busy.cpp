#include "gameplay/multianim/pass_busy.h"

namespace pass_busy_local {
MULTIANIM_BUSY_TEST test = nullptr;
}  // namespace pass_busy_local

void MultiAnim_SetBusyForPassTest(MULTIANIM_BUSY_TEST test) { pass_busy_local::test = test; }

int32_t MultiAnim_IsBusyForPass(GAME_ACTOR* receiver) {
  if (!receiver) return 1;
  return pass_busy_local::test && pass_busy_local::test(receiver) ? 1 : 0;
}
