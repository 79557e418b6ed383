#include "gameplay/actors/defence/matchup_mix.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/player_data.h"

namespace matchup_mix_local {
// Weights of height, weight, rating 41, rating 27 and the post rating.
constexpr float kMixWeights[3][5] = {
    {0.3f, 0.15f, 0.1f, 0.1f, 0.35f},
    {0.15f, 0.15f, 0.4f, 0.0f, 0.3f},
    {0.05f, 0.05f, 0.05f, 0.45f, 0.4f},
};
constexpr int32_t kOffencePostRating = 15;
constexpr int32_t kDefencePostRating = 19;
}  // namespace matchup_mix_local

float Actor_GetMatchupMix(const GAME_ACTOR* a, int32_t kind, int32_t offence) {
  namespace L = matchup_mix_local;
  if (!a || kind < 0 || kind > 2) return 0.0f;
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  if (!row || !s) return 0.0f;
  const float* w = L::kMixWeights[kind];
  const float h = static_cast<float>(GameMode_HeightToRating(row->height_cm));
  const float weight = static_cast<float>(GameMode_ScaleTo99(static_cast<float>(static_cast<int32_t>(row->weight_lb))));
  const float r41 = static_cast<float>(Player_GetRating(s, 41));
  const float r27 = static_cast<float>(Player_GetRating(s, 27));
  const float r = static_cast<float>(Player_GetRating(s, offence ? L::kOffencePostRating : L::kDefencePostRating));
  return w[0] * h + w[1] * weight + w[2] * r41 + w[3] * r27 + w[4] * r;
}
