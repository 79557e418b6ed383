/*
 * Keeps ten fixed request records in one static array, five a team, and finds a player's by his
 * team and court slot. Storing overwrites whatever the slot held; taking copies the choice out and
 * zeroes the category, so a request is handed over once. Both go through the same lookup and
 * return 0 for an actor without a slot.
 */
#include "gameplay/ball/contact/slot_requests.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"

namespace slot_requests_local {
BALL_SLOT_REQUEST requests[10] = {};
}  // namespace slot_requests_local

BALL_SLOT_REQUEST* Ball_GetSlotRequest(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->team) return nullptr;
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot < 1 || slot > 5) return nullptr;
  const int32_t side = actor->team == Player_GetTeamGameRecord(0) ? 0 : actor->team == Player_GetTeamGameRecord(1) ? 1 : -1;
  // Side 1 with slot 3 gives index 1 * 5 + 3 - 1 = 7.
  return side < 0 ? nullptr : &slot_requests_local::requests[side * 5 + slot - 1];
}

int32_t Ball_SetSlotRequest(const GAME_ACTOR* actor, const void* choice, int32_t bytes, int32_t category) {
  BALL_SLOT_REQUEST* r = Ball_GetSlotRequest(actor);
  if (!r || !choice || bytes < 0 || bytes > BALL_SLOT_REQUEST_BYTES) return 0;
  // Cleared in full first, so a shorter choice leaves no bytes of an older one behind it.
  std::memset(r->choice, 0, sizeof r->choice);
  std::memcpy(r->choice, choice, static_cast<size_t>(bytes));
  r->category = category;
  r->frame = GameTimer_GetStepCount();
  return 1;
}

int32_t Ball_TakeSlotRequest(const GAME_ACTOR* actor, int32_t category, void* out, int32_t bytes) {
  BALL_SLOT_REQUEST* r = Ball_GetSlotRequest(actor);
  if (!r || r->category != category || bytes < 0 || bytes > BALL_SLOT_REQUEST_BYTES) return 0;
  if (out) std::memcpy(out, r->choice, static_cast<size_t>(bytes));
  r->category = 0;
  return 1;
}

void Ball_ResetSlotRequests() {
  for (BALL_SLOT_REQUEST& r : slot_requests_local::requests) r = BALL_SLOT_REQUEST{};
}
