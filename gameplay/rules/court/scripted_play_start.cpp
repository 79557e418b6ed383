#include "gameplay/rules/court/scripted_play_start.h"

#include <utility>

#include "gameplay/actors/offence/play_call.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/hooks/scripted_plays.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"

namespace scripted_play_start_local {
// The player of the court slot takes the role: he trades roles with the
// player bound there.
void Feature(GAME_ACTOR* players[PLAY_SLOTS], const TEAM_GAME_RECORD* team, int32_t slot, int32_t role) {
  if (slot < 1 || slot > PLAY_SLOTS || role < 0 || role >= PLAY_SLOTS) return;
  GAME_ACTOR* featured = Player_FindBySlot(team, slot);
  for (int32_t i = 0; i < PLAY_SLOTS; ++i)
    if (featured && players[i] == featured) std::swap(players[i], players[role]);
}
}  // namespace scripted_play_start_local

int32_t Rules_StartScriptedPlay(SetPlayState* state, const GAMETYPE_SCRIPTED_PLAY* play, int32_t slot,
                                int32_t second_slot) {
  if (!state || !play) return 0;
  const PLAY_RECORD* row = Ball_GetPlayRecord(static_cast<uint32_t>(Ball_FindPlayIndex(play->play_key)));
  const TEAM_GAME_RECORD* team = Rules_GetState()->offence;
  if (!row || !team) return 0;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) state->players[i] = Player_FindBySlot(team, i + 1);
  scripted_play_start_local::Feature(state->players, team, slot, Ball_PlayFirstSlot(row));
  scripted_play_start_local::Feature(state->players, team, second_slot, Ball_PlaySecondSlot(row));
  return Actor_StartPlayRecord(state->play, row, state);
}
