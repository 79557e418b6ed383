#include "gameplay/ball/shot_choice/contact_reaction.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/contact/ball_ai_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace contact_reaction_local {
constexpr uint32_t kReactButton = 1u << 24;
constexpr float kSettleTime = 0.4f;
constexpr float kDeadBallGap = 198.12f;
constexpr float kMeasureLimit = 0.9f;
constexpr int32_t kDeadBall = 8;
// The reaction chance by the contact rule value: a rating-40 player's and
// a rating-90 player's.
constexpr TUNING_CURVE3 kLowChance = {0.0f, 0.5f, 1.0f, 0.0f, 0.1f, 0.3f};
constexpr TUNING_CURVE3 kHighChance = {0.0f, 0.5f, 1.0f, 0.0f, 0.3f, 0.6f};

bool Taking(int32_t category) {
  return category == 10 || category == 22 || category == 23 || category == 38 || category == 39;
}
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, i) : 25;
}
}  // namespace contact_reaction_local
namespace CRX = contact_reaction_local;

int32_t Ball_CanReactToContact(GAME_ACTOR* actor, GAME_ACTOR* other) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->busy_mark) return 0;
  if (actor->controller && (actor->controller->buttons & CRX::kReactButton)) return 1;
  if (s->time_in_state < CRX::kSettleTime) return 0;
  if (!s->contact_measure_flag) return 1;
  if (Rules_GetGameState() == CRX::kDeadBall) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (other && ball && ball->holder == other && actor->physics && other->physics) {
      const float dx = actor->physics->position[0] - other->physics->position[0];
      const float dz = actor->physics->position[2] - other->physics->position[2];
      if (dx * dx + dz * dz <= CRX::kDeadBallGap * CRX::kDeadBallGap) return 0;
    }
  }
  if (actor->controller && actor->controller->user_slot != -1) return s->contact_measure < CRX::kMeasureLimit ? 1 : 0;
  return 1;
}

int32_t Ball_TestContactReaction(GAME_ACTOR* actor, GAME_ACTOR* other, float*, float*) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !other || !other->team || other->team == actor->team || !CRX::Taking(Anim_GetStateCategory(other)))
    return 0;
  ++s->contact_count;
  const int32_t kind = s->move_entry ? s->move_entry[3] : -1;
  if (kind != 6 && kind != 9) return 0;
  if (s->contact_reaction_state == s->desc && s->time_in_state >= s->contact_reaction_time) return 0;
  s->contact_reaction_state = s->desc;
  s->contact_reaction_time = s->time_in_state;
  const float x = Rules_GetRuleChance12(actor);
  const float t = std::clamp(static_cast<float>(CRX::Rating(actor, kind == 6 ? 45 : 47) - 40) * 0.02f, 0.0f, 1.0f);
  const float low = TeamAI_EvalCurve3(&CRX::kLowChance, x);
  const float chance = low + t * (TeamAI_EvalCurve3(&CRX::kHighChance, x) - low);
  if (!Ball_DrawChance(chance) || !Ball_CanReactToContact(actor, other) || !actor->physics || !other->physics) return 0;
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(other->physics->position[0] - actor->physics->position[0],
                                                                other->physics->position[2] - actor->physics->position[2]));
  return Ball_PlayBumpReaction(actor, other, toward);
}
