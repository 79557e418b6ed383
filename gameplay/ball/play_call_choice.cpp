/*
 * Scores players for a play kind from their ratings and picks the best of a team. The ranking
 * walks the team's list, scores those who qualify and sorts them in local arrays, so the team
 * itself is not changed.
 */
#include "gameplay/ball/play_call_choice.h"

#include <algorithm>

#include "gameplay/actors/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"

namespace play_call_choice_local {
constexpr int32_t kGoodRating = 60;
constexpr int32_t kTeamMax = 16;

int32_t Rating(PLAYER_GAME_STATE* g, int32_t index) { return Player_GetRating(g, index); }
}  // namespace play_call_choice_local

namespace PCCL = play_call_choice_local;

float Ball_ScorePlayerForPlay(const GAME_ACTOR* player, int32_t kind) {
  PLAYER_GAME_STATE* g = player ? Player_GetActorGameState(player) : nullptr;
  if (!g) return -1.0f;
  const int32_t r20 = PCCL::Rating(g, 20);
  switch (kind) {
    case 0:
      // This kind scores in hundredths, the others in whole rating points, so a minimum must suit
      // its kind. Ratings 80 and 75 give 0.8 + 0.1 = 0.9.
      return static_cast<float>(PCCL::Rating(g, 65)) * 0.01f +
             std::clamp(static_cast<float>(r20 - 50) * 0.004f, 0.0f, 0.2f);
    // Whole-number division drops the rest: a rating 20 of 73 gives 230 / 50 = 4.
    case 1: return static_cast<float>(PCCL::Rating(g, 15) + std::clamp((10 * r20 - 500) / 50, 0, 10));
    case 2: {
      const int32_t r3 = PCCL::Rating(g, 3);
      const float bonus = r3 > 70 ? std::clamp(static_cast<float>(r20 - 50) * 20.0f / 49.0f, 0.0f, 20.0f) : 0.0f;
      return static_cast<float>(r3) + bonus;
    }
    default: return -1.0f;
  }
}

GAME_ACTOR* Ball_RankPlayersForPlay(TEAM_GAME_RECORD* team, int32_t kind, float minimum, int32_t only_good) {
  if (!team || kind < 0 || kind > 2) return nullptr;
  GAME_ACTOR* players[PCCL::kTeamMax];
  float scores[PCCL::kTeamMax];
  int32_t n = 0;
  for (GAME_ACTOR* a = team->first_player; a && n < PCCL::kTeamMax; a = Actor_GetNextTeammate(a)) {
    PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
    if (!g) continue;
    // Skipped players take no place in the arrays.
    if (kind == 1 && only_good && PCCL::Rating(g, 5) < PCCL::kGoodRating) continue;
    players[n] = a;
    scores[n++] = Ball_ScorePlayerForPlay(a, kind);
  }
  // A stable exchange sort, highest first.
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && scores[j] > scores[j - 1]; --j) {
      std::swap(scores[j], scores[j - 1]);
      std::swap(players[j], players[j - 1]);
    }
  // The count is tested first, since scores[0] is unset when nobody qualified.
  return n > 0 && scores[0] >= minimum ? players[0] : nullptr;
}
