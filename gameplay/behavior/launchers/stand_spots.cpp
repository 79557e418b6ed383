#include "gameplay/behavior/launchers/stand_spots.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_save.h"

namespace stand_spots_local {

constexpr float kSideZ = 609.6f;
constexpr float kStandLineReach = 91.44f;
constexpr float kTakenMargin = 30.48f;
constexpr uint32_t kAiBit0 = 1u << 0;
constexpr uint32_t kHeadingBit4 = 1u << 4;
constexpr uint16_t kEntryBit2 = 1u << 2;
constexpr int32_t kSlideCone = 0x2000;
constexpr float kSlideMagnitude = 0.3f;
constexpr float kSlideRelease = 0.625f;
constexpr uint32_t kActionKeep = (1u << 16) | (1u << 18) | (1u << 19) | (1u << 25) | (1u << 26);
constexpr uint32_t kActionMode = (1u << 20) | (1u << 21);
constexpr uint32_t kActionBit16 = 1u << 16;
constexpr uint32_t kActionBit24 = 1u << 24;

int32_t placing = 0;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

}  // namespace stand_spots_local

namespace ssl = stand_spots_local;

void Behavior_GetSideStandSpot(GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  Player_GetStandTarget(actor, 0, out);
  const int32_t state = GameType_GetCurrentStateId();
  if (state == 8 || state == 3) return;
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  if (d * out[2] < 0.0f) out[2] = out[2] > 0.0f ? ssl::kSideZ : -ssl::kSideZ;
}

int32_t Behavior_IsOutsideStandLine(GAME_ACTOR* actor, const void* params) {
  if (!actor || !actor->physics || Behavior_IsAtStandSpot(actor, 0)) return 0;
  float spot[4];
  Player_GetStandTarget(actor, 2, spot);
  if (params && Behavior_GetWord(params, 3) == 3 && Player_GetDistanceToPoint(actor, spot) < ssl::kStandLineReach)
    return 0;
  return std::fabs(actor->physics->position[0]) <= std::fabs(spot[0]) ? 1 : 0;
}

void Behavior_PlaceAtStandSpot(GAME_ACTOR* actor) {
  if (!actor || !actor->physics || !actor->anim_state) return;
  ssl::placing = 1;
  float spot[4];
  Player_GetStandTarget(actor, 1, spot);
  float kind_spot[4];
  int32_t heading = Anim_GetActorFacing(actor);
  if (!Player_GetKindStandPosition(actor, kind_spot, &heading)) heading = Anim_GetActorFacing(actor);
  actor->physics->teleport = 1;
  Actor_MoveBy(actor, spot[0] - actor->physics->position[0], spot[2] - actor->physics->position[2]);
  Anim_ResetMoveSpring(actor);
  if (actor->kind == ACTOR_KIND_PLAYER) Anim_SetPlacementMarks(actor);
  Anim_ResetStride(actor);
  Anim_TurnActorTo(actor, heading);
  actor->anim_state->behavior_hint = 1;
  const ANIM_KIND_ATTACH* row =
      actor->kind >= 0 && actor->kind < ANIM_ACTOR_KINDS ? &ANIM_KIND_ATTACH_TABLE[actor->kind] : nullptr;
  if (row && row->choice_table) Anim_SelectBySpeedAndAngle(actor, row->choice_table);
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  if (actor->body) actor->body->kind_mask = static_cast<uint16_t>(actor->body->kind_mask & ~ssl::kEntryBit2);
  ssl::placing = 0;
}

int32_t Behavior_IsPlacingAtStandSpot() { return ssl::placing; }

int32_t Behavior_IsSpotTakenByOther(const GAME_ACTOR* actor, const float point[4], float radius) {
  if (!point) return 0;
  const float reach = radius + ssl::kTakenMargin;
  for (const GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o == actor || (o->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR)) || !o->physics) continue;
    if (!o->body || !(o->body->flags & ssl::kAiBit0)) continue;
    if (!o->anim_player || !(o->anim_player->clip_word & ssl::kHeadingBit4)) continue;
    if (Player_GetDistanceToPoint(o, point) < reach) return 1;
  }
  return 0;
}

int32_t Behavior_MayStartMarkCurve(GAME_ACTOR* actor) {
  if (Behavior_FindEntry(actor, &BEHAVIOR_HELP_ON_BALL)) return 0;
  if (Behavior_IsTopRow(actor, &BEHAVIOR_CLOSE_ON_DRIVER)) return 0;
  return Behavior_FindEntry(actor, &BEHAVIOR_SHADOW_PLAYER) ? 0 : 1;
}

int32_t Behavior_MayStartMarkBySlot(GAME_ACTOR* actor, const GAME_ACTOR* player) {
  if (Behavior_FindEntry(actor, &BEHAVIOR_HELP_BEHIND) || Behavior_FindEntry(actor, &BEHAVIOR_HELP_ON_BALL) ||
      Behavior_FindEntry(actor, &BEHAVIOR_HELP_ROTATE))
    return 0;
  if (player) {
    const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
    const int32_t slot = TeamAI_GetGameSlot(Actor_GetPlayerRow(player));
    const int32_t side = actor && actor->team ? actor->team->side_index : 0;
    const int32_t* extra = s.Main_GetGamePlayerExtra && slot >= 0 ? s.Main_GetGamePlayerExtra(side, slot % 12) : nullptr;
    if (extra && extra[4] == 1) return 0;
  }
  if (TeamAI_GetHelpRecord()->mode == 3) return 0;
  return Behavior_FindEntry(actor, &BEHAVIOR_SHADOW_PLAYER) ? 0 : 1;
}

int32_t Behavior_MayStartMarkMatched(GAME_ACTOR* actor) {
  return Behavior_MayStartMarkCurve(actor) && !Behavior_FindEntry(actor, &BEHAVIOR_HELP_ROTATE) &&
                 !Behavior_FindEntry(actor, &BEHAVIOR_HELP_BEHIND)
             ? 1
             : 0;
}

int32_t Behavior_RollSidelineStart(GAME_ACTOR* actor) {
  if (Behavior_IsTopRow(actor, &Behavior_GoToSidelineSeat)) return 0;
  const float p = TeamAI_EvalCurve3(&BEHAVIOR_SIDELINE_CURVE, static_cast<float>(Behavior_GetStaffValue(actor)));
  return Behavior_Roll() < p ? 1 : 0;
}

int32_t Behavior_SlideWithMarkedRun(GAME_ACTOR* actor, void* params) {
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || !params) return 0;
  const float m = c->stick_magnitude;
  if (!(m > 0.0f) || !Anim_IsActionCommitted(actor) || Behavior_GetWord(params, 8) != 1) return 0;
  const GAME_ACTOR* x = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 1)));
  if (x && x->physics) {
    const int32_t run = static_cast<int32_t>(Util_Atan2Angle16(x->physics->velocity[0], x->physics->velocity[2]));
    if (std::abs(ssl::Short(run - c->stick_angle)) < ssl::kSlideCone) {
      const int32_t facing = Anim_GetActorFacing(actor);
      c->stick_magnitude = ssl::kSlideMagnitude;
      c->stick_angle = (facing + (ssl::Short(run - facing) > 0 ? 0x4000 : 0xC000)) & 0xFFFF;
      if (actor->anim_state && actor->anim_state->desc == &ANIM_STATE_ACTION) {
        uint32_t& f = MultiAnim_LocomotionBlock(actor->anim_state)->active.flags;
        if (f & ssl::kActionBit24) {
          if (!(f & ssl::kActionKeep)) f &= ~ssl::kActionMode;
          f &= ~(ssl::kActionKeep | ssl::kActionBit24);
        }
        f |= ssl::kActionBit16;
      }
      return 1;
    }
  }
  if (m < ssl::kSlideRelease) c->stick_magnitude = 0.0f;
  return 0;
}
