#include "gameplay/courteval/game_state/team_focus.h"

#include "gameplay/gametype/normal/rating_sliders.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/player_data.h"

float CourtEval_GetTeamFocusRatingTerm(const PLAYER_GAME_STATE* state, int32_t index, float value) {
  if (!state) return 0.0f;
  constexpr uint32_t kAwayBits = 0x400u | 0x800u;
  const bool away = state->player && (state->player->word116 & kAwayBits);
  return GameType_GetCoachingBoost(Player_GetTeamGameRecord(away ? 1 : 0), index, value);
}
