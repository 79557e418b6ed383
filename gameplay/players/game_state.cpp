#include "gameplay/players/game_state.h"

#include <cstdint>

#include "engine/memory/window.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/players/match_teams.h"
#include "league/records/player_data.h"

namespace game_state_local {

PLAYER_GAME_STATE* states = nullptr;
int32_t used_count = 0;

// The rows name their records by window offsets, so the records live in the window.
PLAYER_GAME_STATE* States() {
  if (!states) {
    void* block = Window_AllocPages(sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES, 1);
    if (!block) return nullptr;
    states = static_cast<PLAYER_GAME_STATE*>(block);
    for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) states[i] = PLAYER_GAME_STATE{};
  }
  return states;
}

void ResetRecord(PLAYER_GAME_STATE* s) {
  *s = PLAYER_GAME_STATE{};
  for (int32_t& r : s->rating_cache) r = -1;
  s->sprint_energy = s->energy = s->readiness = 1.0f;
  s->streak_level = 2;
  s->player_type = 6;
}

}  // namespace game_state_local

PLAYER_GAME_STATE* Player_GetGameStates() { return game_state_local::States(); }
int32_t Player_GetUsedStateCount() { return game_state_local::used_count; }

void Player_ResetGameState() {
  PLAYER_GAME_STATE* states = game_state_local::States();
  game_state_local::used_count = 0;
  if (!states) return;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) game_state_local::ResetRecord(&states[i]);
  for (int32_t side = 0; side < 2; ++side) {
    PLAYERDATA* p = side == 0 ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
    for (; p && game_state_local::used_count < PLAYER_GAME_STATES;
         p = side == 0 ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p)) {
      PLAYER_GAME_STATE* s = &states[game_state_local::used_count++];
      s->player = p;
      p->reference48 = reinterpret_cast<uint8_t*>(s);
    }
  }
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    if (!s) continue;
    s->game_flags |= PLAYER_GAME_ON_COURT;
    s->actor = a;
    if (s->rules_record.court_timer_flags & 1u) s->rules_record.court_timer_held = 0;
  }
}

PLAYER_GAME_STATE* Player_GetGameState(const PLAYERDATA* player) {
  PLAYER_GAME_STATE* states = game_state_local::states;
  if (!player || !states || !player->reference48) return nullptr;
  // A word that names anything but one of the 40 records names none.
  const uintptr_t at = reinterpret_cast<uintptr_t>(player->reference48.get());
  const uintptr_t base = reinterpret_cast<uintptr_t>(states);
  if (at < base || at >= base + sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES) return nullptr;
  if ((at - base) % sizeof(PLAYER_GAME_STATE) != 0) return nullptr;
  PLAYER_GAME_STATE* s = &states[(at - base) / sizeof(PLAYER_GAME_STATE)];
  return s->player == player ? s : nullptr;
}

PLAYER_GAME_STATE* Player_GetActorGameState(const GAME_ACTOR* actor) {
  return Player_GetGameState(Actor_GetPlayerRow(actor));
}
