/*
 * Counts end and release calls on two static strategy objects; the actors themselves are not
 * touched.
 */
#include "gameplay/multianim/multi_anim_strategy.h"

namespace multi_anim_strategy_local {
MULTI_ANIM_UTIL base_util{};
MULTI_ANIM_UTIL* stadium_intro = nullptr;
MULTI_ANIM_UTIL stadium_intro_storage{};
}  // namespace multi_anim_strategy_local

MULTI_ANIM_UTIL* MultiAnim_GetBaseUtil() { return &multi_anim_strategy_local::base_util; }

MULTI_ANIM_UTIL* MultiAnim_GetStadiumIntroUtil() {
  namespace L = multi_anim_strategy_local;
  // The first call after start or reset clears the storage; later calls return the same object
  // with its counts kept.
  if (!L::stadium_intro) {
    L::stadium_intro_storage = MULTI_ANIM_UTIL{};
    L::stadium_intro = &L::stadium_intro_storage;
  }
  return L::stadium_intro;
}

void MultiAnim_ResetUtils() {
  namespace L = multi_anim_strategy_local;
  L::base_util = MULTI_ANIM_UTIL{};
  L::stadium_intro_storage = MULTI_ANIM_UTIL{};
  // Makes the next getter call build the object again, at the same address.
  L::stadium_intro = nullptr;
}

void MultiAnim_EndActorState(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor, int32_t) {
  if (util && actor) ++util->ended;
}

void MultiAnim_ReleaseActor(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor) {
  if (util && actor) ++util->released;
}
