#include "gameplay/multianim/services/option_checks.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

namespace option_checks_local {
constexpr int32_t kPostCategory = 0x24;
constexpr int32_t kLiveState = 10;
}  // namespace option_checks_local

namespace OCL = option_checks_local;

int32_t MultiAnim_CanInterruptState(const GAME_ACTOR*) { return 0; }
int32_t MultiAnim_IsTeammateBlocked(const GAME_ACTOR*, const GAME_ACTOR*) { return 0; }

int32_t MultiAnim_IsPassTargetOnCourt(const GAME_ACTOR* handler, const GAME_ACTOR* mate) {
  if (GameType_GetCurrentStateId() != OCL::kLiveState) return 1;
  if (GameMode_GetPlayType() == 3) {
    const int32_t o = GameMode_GetPlayTypeOption();
    if (o != 1 && o != 2 && o != 4) return 1;
  }
  if (!mate || !mate->physics) return 0;
  const bool computer = handler && handler->controller && handler->controller->user_slot == -1;
  const float grow = computer ? 0.0f : 152.4f;
  const float* p = mate->physics->position;
  return std::fabs(p[0]) <= 762.0f + grow && std::fabs(p[2]) <= 1432.56f + grow ? 1 : 0;
}

float MultiAnim_GetPostMatchupEdge(const GAME_ACTOR* attacker, const GAME_ACTOR* defender, int32_t) {
  return MultiAnim_GetReachDifference(attacker, defender, 0);
}

float MultiAnim_GetMatchupEdge(const GAME_ACTOR*, const GAME_ACTOR*, int32_t) { return 0.0f; }

GAME_ACTOR* MultiAnim_GetPostUpDefender(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || Anim_GetStateCategory(actor) != OCL::kPostCategory) return nullptr;
  return Anim_PostWords(const_cast<ANIM_STATE*>(actor->anim_state))->post_opponent;
}

int32_t MultiAnim_GetPostSide(const GAME_ACTOR* post_player) {
  const GAME_ACTOR* d = MultiAnim_GetPostUpDefender(post_player);
  if (!d) d = Player_FindMatchedOpponent(post_player);
  if (!post_player || !d || !post_player->physics || !d->physics) return 2;
  return d->physics->position[0] < post_player->physics->position[0] ? 1 : 2;
}
