#include "gameplay/players/events/player_call.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"

namespace player_call_local {

// One record for each player a game can field (both rosters' lists).
constexpr int32_t kRecords = 40;
PLAYER_CALL_RECORD records[kRecords] = {};

PLAYER_CALL_RECORD* Find(const GAME_ACTOR* player) {
  if (!player) return nullptr;
  for (PLAYER_CALL_RECORD& r : records)
    if (r.player == player) return &r;
  return nullptr;
}

PLAYER_CALL_RECORD* FindOrTake(GAME_ACTOR* player) {
  if (PLAYER_CALL_RECORD* r = Find(player)) return r;
  for (PLAYER_CALL_RECORD& r : records)
    if (!r.player) {
      r = PLAYER_CALL_RECORD{};
      r.player = player;
      return &r;
    }
  return nullptr;
}

bool OnOffer(const PLAYER_CALL_RECORD& r) {
  return r.player && r.pending && GameTimer_GetRootSeconds() - r.time <= PLAYER_CALL_WINDOW;
}

}  // namespace player_call_local

namespace PCL = player_call_local;

void Player_RequestCall(GAME_ACTOR* player, int32_t code) {
  if (!player || !player->team || code < PLAYER_CALL_FIRST_CODE || code > PLAYER_CALL_LAST_CODE) return;
  PLAYER_CALL_RECORD* r = PCL::FindOrTake(player);
  if (!r) return;
  // An answer to a team-mate's call is for him.
  if (GAME_ACTOR* offer = Player_GetCallCandidate(player)) r->target = offer;
  if (!r->pending) r->time = GameTimer_GetRootSeconds();
  r->code = code;
  r->pending = 1;
}

void Player_ClearCall(GAME_ACTOR* player) {
  if (PLAYER_CALL_RECORD* r = PCL::Find(player)) *r = PLAYER_CALL_RECORD{};
}

int32_t Player_GetCallState(GAME_ACTOR* player) {
  const PLAYER_CALL_RECORD* r = PCL::Find(player);
  return r ? r->pending : 0;
}

void Player_DropPendingCall(GAME_ACTOR* player) {
  if (PLAYER_CALL_RECORD* r = PCL::Find(player)) r->pending = 0;
}

int32_t Player_IsCalling(GAME_ACTOR* player) {
  const PLAYER_CALL_RECORD* r = PCL::Find(player);
  return r && PCL::OnOffer(*r) ? 1 : 0;
}

GAME_ACTOR* Player_GetCallCandidate(GAME_ACTOR* player) {
  if (!player || !player->team || GameType_GetCurrentStateId() != GAME_STATE_LIVE || GameMode_IsLocalVariant2())
    return nullptr;
  for (const PLAYER_CALL_RECORD& r : PCL::records) {
    if (r.player == player || !PCL::OnOffer(r) || r.player->team != player->team) continue;
    // The call is for whoever answers it, or for this player.
    if (!r.target || r.target == player) return r.player;
  }
  return nullptr;
}

int32_t Player_IsCallTargetReady(GAME_ACTOR* player) {
  const PLAYER_CALL_RECORD* r = PCL::Find(Player_GetCallCandidate(player));
  return r && r->target == player ? 1 : 0;
}

void Player_NoteCallTarget(GAME_ACTOR* player) {
  if (PLAYER_CALL_RECORD* r = PCL::Find(Player_GetCallCandidate(player))) r->target = player;
}

const PLAYER_CALL_RECORD* Player_FindCall(const GAME_ACTOR* player) { return PCL::Find(player); }

void Player_ResetCalls() {
  for (PLAYER_CALL_RECORD& r : PCL::records) r = PLAYER_CALL_RECORD{};
}
