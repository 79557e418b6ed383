/*
 * Records launched passes, lends a user's control from the ball holder to a teammate, and steps
 * the defender of one drill. A launched pass goes to the drill notifier, then to the pass record,
 * statistics, play tally and situation dispatcher, and may earn a defender a channel award. For
 * lent control, Begin saves who is involved and pins the holder's behaviour, Update rechecks the
 * conditions, and End undoes the loan once one fails. The records hold raw actor pointers, so they
 * must be reset before those actors go away.
 */
#include "gameplay/rules/off_ball_control.h"
#include "gameplay/rules/situation_trackers.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/actor_controller.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/holder_decisions.h"
#include "gameplay/courteval/situation_flags.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/box_recorders.h"
#include "gameplay/rules/rules_chase.h"
#include "gameplay/rules/lesson_drills.h"
#include "gameplay/rules/player_channels.h"
#include "gameplay/rules/rules_ball.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/rules/stat_hooks.h"
#include "gameplay/teamai/control_handover.h"
#include "league/game_mode/settings/game_settings.h"

namespace off_ball_control_local {
RULES_PASS_RECORD pass = {};
RULES_PASS_LAUNCH_SERVICES services = {};
RULES_OFF_BALL_CONTROL control = {0, nullptr, nullptr, -1};
RULES_DRILL_ROW_RECORD drill_row = {};
constexpr int32_t kLiveState = 10;
constexpr int32_t kRestartState = 8;
constexpr int32_t kRestartPhase = 3;
constexpr int32_t kShotSweepCategory = 0x1e;
constexpr int32_t kOffBallState = 18;
constexpr uint32_t kTakenControl = 0x1000u;
constexpr float kBasketZ = 1274.445f;

// Measured on the floor plane, leaving height out; both actors must have physics.
float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
// Squared planar distance to the basket the team attacks.
float BasketDistanceSq(const GAME_ACTOR* a, const TEAM_GAME_RECORD* team) {
  // The baskets lie on the z axis at x = 0, and the attack direction picks the sign.
  const float z = static_cast<float>(Actor_GetAttackDirection(team)) * kBasketZ;
  const float dx = a->physics->position[0];
  const float dz = a->physics->position[2] - z;
  return dx * dx + dz * dz;
}
// An actor without an animation state counts as not busy.
int32_t Busy(const GAME_ACTOR* a) { return a->anim_state && !Anim_IsStateNotBusy(a->anim_state) ? 1 : 0; }
int32_t UserSlot(const GAME_ACTOR* a) { return a && a->controller ? a->controller->user_slot : -1; }
const BEHAVIOR_DESC* TopRow(const GAME_ACTOR* a) {
  const BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  return s && s->count > 0 ? s->entries[s->count - 1].row : nullptr;
}
// Does no work per update. The row serves as a marker that the drill step looks for on top of the
// stack, so it does not push the pass twice.
int32_t PassToPlayerUpdate(GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }
}  // namespace off_ball_control_local

namespace OBL = off_ball_control_local;

const BEHAVIOR_DESC Rules_DrillPassToPlayer = {OBL::PassToPlayerUpdate, nullptr, 0, &Rules_DrillPassToPlayer};

RULES_PASS_RECORD* Rules_GetPassRecord() { return &OBL::pass; }
void Rules_SetPassLaunchServices(const RULES_PASS_LAUNCH_SERVICES* services) {
  OBL::services = services ? *services : RULES_PASS_LAUNCH_SERVICES{};
}

int32_t Rules_OnPassLaunched(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, float value) {
  if (!passer || !receiver) return 0;
  // A running drill hears of the pass (its passer and receiver).
  Rules_NotifyDrillPass(passer, receiver);
  // Actors that are not players, or lack physics, stop here: the drill has heard of the pass, but
  // nothing is recorded and the result is still 1.
  if (passer->kind != ACTOR_KIND_PLAYER || receiver->kind != ACTOR_KIND_PLAYER || !passer->physics ||
      !receiver->physics)
    return 1;
  const RULES_STATE* rules = Rules_GetState();
  const float d = static_cast<float>(Actor_GetAttackDirection(rules->offence));
  const int32_t state = GameType_GetCurrentStateId();
  uint32_t bits = 0;
  // The forward bit needs a pass within the team to a receiver in the attacked half: direction -1
  // and z -300 multiply to +300, which qualifies.
  if (passer->team == receiver->team && d * receiver->physics->position[2] > 0.0f &&
      (state == OBL::kLiveState || (state == OBL::kRestartState && rules->inbound_phase == OBL::kRestartPhase))) {
    if (value == RULES_PASS_VALUE_NOT_GIVEN) value = CourtEval_ScorePassTarget(nullptr, passer, receiver, 0);
    const int32_t nearer = OBL::BasketDistanceSq(receiver, passer->team) < OBL::BasketDistanceSq(passer, passer->team);
    const int32_t ready = OBL::services.Anim_IsCatchReady && OBL::services.Anim_IsCatchReady(receiver);
    // Two ways to qualify: a value of 0.6 to a receiver nearer the basket and beyond the minimum
    // gap, or a catch-ready receiver with a value as low as -0.2.
    if ((value >= 0.5f && nearer && OBL::Distance(passer, receiver) > RULES_FORWARD_PASS_MIN_GAP) ||
        (ready && value > -0.5f)) {
      bits |= RULES_PASS_FORWARD;
      // Written for forward passes alone, so after another kind of pass it still names the earlier
      // passer.
      OBL::pass.forward_passer = passer;
    }
  }
  if (kind == 4) bits |= RULES_PASS_KIND4;
  const uint32_t f = passer->anim_state ? passer->anim_state->flag_word1 : 0u;
  OBL::pass.passer = passer;
  // Comes out 0 only when bit 0x40 is set and 0x20 is clear; a passer without an animation state
  // gets 1.
  OBL::pass.passer_flag = (!(f & 0x40u) || (f & 0x20u)) ? 1 : 0;
  OBL::pass.catcher = receiver;
  // The pass record is complete by now, so the hooks called from here on can read it.
  Rules_StatOnPass(passer, receiver);
  Rules_GetPlayTally()->catcher = receiver;
  Rules_DispatchPassSituation(passer, receiver, bits);
  if (Anim_GetStateCategory(passer) == OBL::kShotSweepCategory && state == OBL::kLiveState && passer->team &&
      passer->team->opponent) {
    const float own = OBL::BasketDistanceSq(passer, passer->team);
    GAME_ACTOR* best = nullptr;
    float best_d = 0.0f;
    for (GAME_ACTOR* o = passer->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
      // Keeps only defenders closer than the passer to the basket under attack; the nearest of
      // them to the passer is then rewarded if within reach.
      if (!o->physics || OBL::BasketDistanceSq(o, passer->team) >= own) continue;
      const float dist = OBL::Distance(o, passer);
      if (!best || dist < best_d) best = o, best_d = dist;
    }
    if (best && best_d <= RULES_PASS_CHANNEL_REACH) Rules_AwardChannelToActorUser(best, RULES_PASS_CHANNEL, 0, 1.0f);
  }
  return 1;
}

const RULES_OFF_BALL_CONTROL* Rules_GetOffBallControl() { return &OBL::control; }
void Rules_ResetOffBallControl() { OBL::control = RULES_OFF_BALL_CONTROL{0, nullptr, nullptr, -1}; }

int32_t Rules_CanHandOverControl(const GAME_ACTOR* holder, const GAME_ACTOR* teammate) {
  // The controller is tested on its own because UserSlot also gives -1 without one, and
  // Rules_BeginOffBallControl writes through it.
  if (!holder || !teammate || !teammate->controller) return 0;
  return OBL::UserSlot(holder) != -1 && !OBL::Busy(holder) && OBL::UserSlot(teammate) == -1 &&
                 GameType_GetCurrentStateId() == OBL::kLiveState
             ? 1
             : 0;
}

int32_t Rules_BeginOffBallControl(GAME_ACTOR* holder, GAME_ACTOR* teammate) {
  if (OBL::control.active || !Rules_CanHandOverControl(holder, teammate)) return 0;
  // Saved before the hand-over, while the user slot can still be read from the holder.
  OBL::control = RULES_OFF_BALL_CONTROL{1, holder, teammate, OBL::UserSlot(holder)};
  TeamAI_HandOverControl(teammate, holder);
  teammate->controller->assist_flags |= OBL::kTakenControl;
  Behavior_Push(holder, &Behavior_HoldingBall);
  if (holder->behavior_stack) holder->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  return 1;
}

int32_t Rules_EndOffBallControl() {
  if (!OBL::control.active) return 0;
  GAME_ACTOR* holder = OBL::control.holder;
  GAME_ACTOR* mate = OBL::control.teammate;
  if (holder && holder->behavior_stack) {
    // Unpinned before the pop. The pop happens only if the pushed row is still on top, so a
    // behaviour added since then is kept.
    holder->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
    if (OBL::TopRow(holder) == &Behavior_HoldingBall) Behavior_PopToLevel(holder, holder->behavior_stack->count - 1);
  }
  if (mate) {
    Behavior_ClearStack(mate);
    if (mate->controller) mate->controller->assist_flags &= ~OBL::kTakenControl;
  }
  // Control goes back only if the teammate still has a user and the holder has none, so a user who
  // has already moved is not pulled back.
  if (holder && mate && OBL::UserSlot(holder) == -1 && OBL::UserSlot(mate) != -1) TeamAI_HandOverControl(holder, mate);
  Rules_ResetOffBallControl();
  return 1;
}

void Rules_UpdateOffBallControl() {
  if (!OBL::control.active) return;
  const GAME_ACTOR* holder = OBL::control.holder;
  const GAME_ACTOR* mate = OBL::control.teammate;
  const int32_t state = GameType_GetCurrentStateId();
  // The teammate must still carry the very slot that was lent. State 18 is accepted here, although
  // a loan can begin only in the live state.
  const int32_t holds = mate && OBL::UserSlot(mate) == OBL::control.user_slot && !OBL::Busy(mate) &&
                        (state == OBL::kLiveState || state == OBL::kOffBallState) && holder &&
                        holder->team == Rules_GetState()->offence && Rules_ActorHasBall(holder);
  if (!holds) Rules_EndOffBallControl();
}

void Rules_SetDrillRowRecord(const RULES_DRILL_ROW_RECORD* record) {
  OBL::drill_row = record ? *record : RULES_DRILL_ROW_RECORD{};
}

int32_t Rules_UpdateAroundTheWorldDefender(GAME_ACTOR* player, void*) {
  if (!player) return RULES_DRILL_ROW_CONTINUE;
  // For other drill kinds the player is just held still.
  if (OBL::drill_row.kind != RULES_DRILL_KIND_AROUND_THE_WORLD) {
    if (player->controller) player->controller->stick_magnitude = 0.0f;
    return RULES_DRILL_ROW_CONTINUE;
  }
  if (OBL::drill_row.phase == 0 && Rules_ActorHasBall(player)) {
    int32_t open = 0;
    for (int32_t c : OBL::drill_row.spot_counters) open += c < RULES_DRILL_SPOT_FULL ? 1 : 0;
    // Returning here also keeps the modulo below from dividing by zero.
    if (open == 0) {
      if (player->controller) player->controller->stick_magnitude = 0.0f;
      return RULES_DRILL_ROW_DONE;
    }
    // Counted from the last open spot.
    int32_t pick = static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) %
                                        static_cast<uint32_t>(open));
    int32_t spot = -1;
    // Full spots do not use up the pick, because the counter test short-circuits. With 4 and 3 as
    // the highest open spots, a pick of 1 passes over 4 and takes 3.
    for (int32_t i = RULES_DRILL_SPOTS - 1; i >= 0; --i)
      if (OBL::drill_row.spot_counters[i] < RULES_DRILL_SPOT_FULL && pick-- == 0) {
        spot = i;
        break;
      }
    // Spots count from 0 and court slots from 1, so spot 2 looks for the opponent in slot 3.
    GAME_ACTOR* target = nullptr;
    if (player->team && player->team->opponent)
      for (GAME_ACTOR* o = player->team->opponent->first_player; o; o = Actor_GetNextTeammate(o))
        if (Actor_GetCourtSlot(o) == spot + 1) target = o;
    if (target && OBL::TopRow(player) != &Rules_DrillPassToPlayer)
      if (BEHAVIOR_ENTRY* e = Behavior_Push(player, &Rules_DrillPassToPlayer)) {
        // The entry's parameters hold raw pointer bytes, target first and ball right after; a
        // reader must use the same offsets.
        std::memcpy(e->params, &target, sizeof(target));
        GAME_BALL* ball = Ball_GetCurrentBall();
        std::memcpy(e->params + sizeof(target), &ball, sizeof(ball));
      }
    // Also returned when no target was found or the pass row is already on top.
    return RULES_DRILL_ROW_DONE;
  }
  // The ball response: a free ball is chased.
  const int32_t state = Rules_GetBallState();
  if (!GameMode_IsLocalVariant2() && (state == 0 || state == 2 || state == 7))
    Rules_TryChaseLooseBall(player, Ball_GetCurrentBall(), 2);
  return RULES_DRILL_ROW_CONTINUE;
}
