#include "gameplay/courteval/possession/event_glue.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace event_glue_local {

constexpr TUNING_CURVE3 kShotBlend = {30.48f, 182.88f, 304.8f, 0.3f, 0.3f, 0.6f};
constexpr float kEndLine = 1432.56f;
constexpr uint32_t kShotEventFlag = 0x200u;  // also hands the arc record on
constexpr uint32_t kBackboardFlag = 0x10u;
constexpr uint32_t kThreePointFlag = 0x400u;
constexpr uint32_t kRestartActorFlag = 0x8u;
constexpr uint32_t kRestartAnimFlags = 0x1c00u;
constexpr uint32_t kPassLobBits = (1u << 6) | (1u << 7);
constexpr uint32_t kCatchFlags = (1u << 5) | (1u << 0) | (1u << 7);
constexpr uint32_t kHoldFlagOut = 0x40u;

COURTEVAL_EVENT_SERVICES services = {};
GAME_ACTOR* pair_passer = nullptr;
GAME_ACTOR* pair_receiver = nullptr;

bool DrillMode() { return GameMode_IsOverrideEnabled() != 0; }
int32_t State() { return GameType_GetCurrentStateId(); }

// Categories 10..39 but 10, 22, 23, 38 and 39 blend toward the state's arc.
bool BlendsArc(int32_t cat) {
  return cat >= 10 && cat <= 39 && cat != 10 && cat != 22 && cat != 23 && cat != 38 && cat != 39;
}

// The shot's follow-up: the ball's release bookkeeping, then, with flag bit
// 9 and a shooting state that carries an arc record, the shot-arc step.
void ShotFollowUp(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (services.release_bookkeeping) services.release_bookkeeping(ball, shooter);
  const int32_t cat = Anim_GetStateCategory(shooter);
  if (!ball || !(ball->flags & kShotEventFlag) || cat < 10 || cat > 39) return;
  const void* record = nullptr;
  if (services.shot_arc_record && services.shot_arc_record(shooter, &record) && record && services.shot_arc_step)
    services.shot_arc_step(ball, record);
}

}  // namespace event_glue_local

namespace EGL = event_glue_local;

void CourtEval_SetEventServices(const COURTEVAL_EVENT_SERVICES* services) {
  EGL::services = services ? *services : COURTEVAL_EVENT_SERVICES{};
}
const COURTEVAL_EVENT_SERVICES& CourtEval_GetEventServices() { return EGL::services; }

GAME_ACTOR* CourtEval_GetPassPairPasser() { return EGL::pair_passer; }
GAME_ACTOR* CourtEval_GetPassPairReceiver() { return EGL::pair_receiver; }
void CourtEval_ResetEventGlue() { EGL::pair_passer = EGL::pair_receiver = nullptr; }

float CourtEval_GetShotBlend(float distance) { return TeamAI_EvalCurve3(&EGL::kShotBlend, distance); }

void CourtEval_OnShotRelease(GAME_BALL* ball, GAME_ACTOR* s, float r, float a1, float a2, uint32_t) {
  if (!s) return;
  if (GameType_IsThreePointContest()) GameType_MarkShotRelease(s);
  const float e = CourtEval_GetShotBlend(Rules_GetDistanceToBasket(s));
  float v = 0.0f;
  if (EGL::BlendsArc(Anim_GetStateCategory(s)) && EGL::services.state_arc_value &&
      EGL::services.state_arc_value(s, &v)) {
    a1 = (1.0f - e) * a1 + e * v;
    a2 = (1.0f - e) * a2 + e * v;
  }
  (void)a2;
  if (ball) ball->shooter = s;
  if (ball && ball == Ball_GetCurrentBall()) {
    Rules_GetState()->last_shooter = s;
    if (EGL::services.shooter_bookkeeping) EGL::services.shooter_bookkeeping(s);
  }
  if (GameType_TestRuleBit(2, 5) && EGL::services.is_release_violation && EGL::services.is_release_violation(s)) {
    if (EGL::services.handle_violation) EGL::services.handle_violation(s);
    return;
  }
  if (EGL::DrillMode() && EGL::services.drill_release_hook) EGL::services.drill_release_hook(s, ball, r, a1);
  if (EGL::services.online_release) EGL::services.online_release(s, ball, r, a1);
  if (EGL::services.launch) EGL::services.launch(ball, r);
  if (EGL::services.shot_start_bookkeeping) EGL::services.shot_start_bookkeeping(ball);
  if (GameMode_IsLocalVariant2()) return;
  if (EGL::services.game_type_takes_shot && EGL::services.game_type_takes_shot(s, ball)) {
    CourtEval_LaunchShot(s);
    if (EGL::services.post_shot_event) EGL::services.post_shot_event(s);
    EGL::ShotFollowUp(ball, s);
    return;
  }
  const bool practice = GameMode_GetPlayType() == 3 && (GameMode_GetPlayTypeOption() == 1 || GameMode_GetPlayTypeOption() == 2);
  if (practice) {
    Rules_EndTeamPlayState(s);
    CourtEval_LaunchShot(s);
  }
  if (Rules_GetState()->free_throw_in_flight) {
    CourtEval_OnFreeThrowReleased(ball);
  } else if (!practice && EGL::services.record_release) {
    EGL::services.record_release(s);
  }
  if (EGL::services.ball_sound) EGL::services.ball_sound(ball);
  if (ball && (ball->flags & EGL::kShotEventFlag) && EGL::services.post_shot_event) EGL::services.post_shot_event(s);
  EGL::ShotFollowUp(ball, s);
  if (Behavior_IsComputerControlled(s) && EGL::services.commentary_shot_cue)
    EGL::services.commentary_shot_cue(s, r, Rules_GetDistanceToBasket(s));
  if (EGL::services.shot_statistics) EGL::services.shot_statistics(s);
}

void CourtEval_ProcessBallRelease(GAME_BALL* ball, GAME_ACTOR* holder) {
  if (!ball || !holder) return;
  Ball_SetShooter(holder, ball);
  Ball_NoteShotReleased(ball, holder, 0.4f, 0, 1.0f, 0.0f, 1.0f, 0);
}

void CourtEval_OnFreeThrowReleased(GAME_BALL* ball) {
  RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  const int32_t before = award.left;
  if (award.left > 0) award.left -= 1;
  if (ball) ball->flags &= ~EGL::kThreePointFlag;
  // With more to shoot the trip goes on at the line (no game type row asks
  // for the restart); the last one puts the ball in play.
  if (before < 2 && GameType_GetCurrentKind() != 5) CourtEval_RestartPlay();
}

int32_t CourtEval_LaunchShot(GAME_ACTOR* s) {
  if (Actor_GetTeamPlayRecordWord(Rules_GetState()->offence) == 2) return 1;
  if (EGL::services.shooter_bookkeeping) EGL::services.shooter_bookkeeping(s);
  if (EGL::services.launch) EGL::services.launch(Ball_GetCurrentBall(), 0.0f);
  return 0;
}

void CourtEval_OnPass(GAME_ACTOR* p, GAME_ACTOR* r, GAME_BALL* ball, int32_t kind, const float target[4],
                      uint32_t flags) {
  const int32_t lob = (flags & EGL::kPassLobBits) ? 1 : 0;
  const int32_t cat = Anim_GetStateCategory(r);
  if (cat == 10 || cat == 11) {
    EGL::pair_passer = p;
    EGL::pair_receiver = r;
  }
  if (EGL::services.pass_bookkeeping) EGL::services.pass_bookkeeping(p, r);
  RULES_STATE* rules = Rules_GetState();
  rules->shot_attempt = rules->shot_attempt_second = 0;
  rules->pass_flag = 1;
  if (EGL::services.post_pass_event) EGL::services.post_pass_event(p, r, kind, target, flags & 1u, lob, flags);
  if (ball && ball == Ball_GetCurrentBall()) {
    if (const CONTROL_STATE_DESC* row = rules->defence ? CourtEval_GetControlStateRow(CourtEval_GetTeamControl(rules->defence)->current_scheme) : nullptr;
        row && row->pass)
      row->pass(p, r, target);
    if (EGL::services.pass_screen_test) EGL::services.pass_screen_test(p, r);
  }
  if (EGL::DrillMode() && EGL::services.drill_pass_hook) EGL::services.drill_pass_hook(p, r);
  if (EGL::services.online_pass) EGL::services.online_pass(p, r);
  if (EGL::services.catch_preparation) EGL::services.catch_preparation(p, r, flags & EGL::kCatchFlags, target);
  const bool throw_in = EGL::State() == GAME_STATE_DEAD_BALL;
  if (throw_in && p && p == rules->inbounder && p->physics) {
    if (ball && std::fabs(p->physics->position[2]) > EGL::kEndLine)
      ball->countdown = std::max(ball->countdown, COURTEVAL_INBOUND_BALL_TIMER);
    if (rules->inbound_phase == 3) {
      rules->inbound_phase = 4;
      if (EGL::services.inbound_pass_follow_up) EGL::services.inbound_pass_follow_up(p, r);
    }
  }
  if (!(throw_in && r == rules->inbounder) && EGL::services.receiver_hand_over)
    EGL::services.receiver_hand_over(p, r, target);
}

void CourtEval_OnBackboardHit(GAME_BALL* ball, int32_t, float strength) {
  if (EGL::services.backboard_sound) EGL::services.backboard_sound(ball);
  if (EGL::services.post_backboard_event) EGL::services.post_backboard_event(ball, strength);
  if (ball) ball->flags |= EGL::kBackboardFlag;
  if (EGL::services.game_type_backboard) EGL::services.game_type_backboard(ball);
  if (GameType_GetCurrentKind() != 7 && EGL::State() != 17 && !CourtEval_IsDrillFlag2Set(DRILL_FLAG2_NO_SHOT_CLOCK) &&
      EGL::services.backboard_follow_up)
    EGL::services.backboard_follow_up(ball);
}

void CourtEval_OnPickCollision(GAME_ACTOR* s, GAME_ACTOR* d, int32_t kind, int32_t flag) {
  if (EGL::services.post_collision_event) EGL::services.post_collision_event(s, d, kind);
  if (EGL::services.pick_statistics) EGL::services.pick_statistics(s, d);
  if (EGL::DrillMode() && EGL::services.drill_pick_hook) EGL::services.drill_pick_hook(s, d, kind, flag);
  if (EGL::services.record_last_pick) EGL::services.record_last_pick(Actor_GetOpponent(d), GameTimer_GetRootSeconds());
  if (EGL::services.react_to_pick) EGL::services.react_to_pick(s, d);
  if (EGL::services.switch_after_pick) EGL::services.switch_after_pick(s, d, flag);
  if (EGL::services.refresh_pick_state) EGL::services.refresh_pick_state(s);
  if (EGL::services.online_pick) EGL::services.online_pick(s, d, flag ? 1 : 0);
}

void CourtEval_OnActorImpact(GAME_ACTOR* a, int32_t kind, float strength) {
  if (EGL::DrillMode() && EGL::services.drill_impact_hook) EGL::services.drill_impact_hook(a, kind, strength);
  if (!a || !a->behavior_stack || !Behavior_IsComputerControlled(a)) return;
  const int32_t mode = a->controller ? a->controller->mode : 0;
  if (mode == 7 || mode == 11 || mode == 12 || strength <= COURTEVAL_IMPACT_HOLD) return;
  a->behavior_stack->reaction_time = GameTimer_GetRootSeconds() + COURTEVAL_IMPACT_HOLD_TIME;
}

int32_t CourtEval_NotifyPairAction(GAME_ACTOR* a, GAME_ACTOR* b, int32_t kind) {
  if (const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks(); hooks && hooks->pair_action) hooks->pair_action(a, b, kind);
  if (a && b && (kind == 4 || kind == 5) && EGL::services.touch_arena_actor) EGL::services.touch_arena_actor(b);
  return EGL::services.online_pair_action ? EGL::services.online_pair_action(a, b, kind) : 1;
}

void CourtEval_RestartPlay() {
  if (GameType_GetCurrentKind() == 7) return;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0) a->flags &= ~EGL::kRestartActorFlag;
  GameType_SetState(GAME_STATE_LIVE);
  if (TEAM_GAME_RECORD* d = Rules_GetState()->defence) {
    const int32_t scheme = CourtEval_GetTeamControl(d)->current_scheme;
    CourtEval_ChangeControlState(d, scheme ? scheme : CONTROL_STATE_MAN, 0, 0);
  }
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_GetCourtSlot(a) <= 0) continue;
    if (a->anim_state) a->anim_state->flag_word1 &= ~EGL::kRestartAnimFlags;
    Behavior_SetStackFlag0(a, 1);
  }
  if (EGL::services.restart_follow_up) EGL::services.restart_follow_up();
}

int32_t CourtEval_IsRunningToward(const GAME_ACTOR* a, const float q[4], int32_t limit) {
  if (!a || !a->physics || !q) return 0;
  const float* v = a->physics->velocity;
  if (Util_Hypot(v[0], v[2]) < COURTEVAL_RUNNING_SPEED) return 0;
  const float* p = a->physics->position;
  const float run = Util_Atan2Angle16(v[0], v[2]);
  const float to = Util_Atan2Angle16(q[0] - p[0], q[2] - p[2]);
  // The difference wrapped to a signed 16-bit angle.
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(to - run)));
  return std::abs(d) < limit ? 1 : 0;
}

void CourtEval_ClearDefenceRequests() {
  if (EGL::State() == GAME_STATE_LIVE) return;
  static constexpr int32_t kRequests[] = {12, 13, 5, 6, 7, 8, 10, 11};
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Actor_GetCourtSlot(a) > 0)
      for (const int32_t r : kRequests) Actor_CancelRequest(a, r);
}

GAME_ACTOR* CourtEval_FindLineBlocker(GAME_ACTOR* from, uint32_t mask) {
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  if (!from || !from->physics || !defence) return nullptr;
  float basket[4];
  CourtEval_GetAttackedBasket(basket);
  const float* p = from->physics->position;
  const float lx = basket[0] - p[0], lz = basket[2] - p[2];
  const float length = Util_Hypot(lx, lz);
  GAME_ACTOR* best = nullptr;
  float best_count = 0.0f;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (a->team != defence || slot <= 0 || (mask & (1u << slot)) || !a->physics) continue;
    const float* q = a->physics->position;
    float count = Util_Hypot(basket[0] - q[0], basket[2] - q[2]);
    if (length > 0.0f) {
      const float along = ((q[0] - p[0]) * lx + (q[2] - p[2]) * lz) / length;
      const float off = std::fabs((q[0] - p[0]) * lz - (q[2] - p[2]) * lx) / length;
      if (along >= 0.0f && along <= length && off <= Actor_GetCollisionRadius(a)) count = along;
    }
    if (!best || count < best_count) best = a, best_count = count;
  }
  return best;
}

const BEHAVIOR_DESC BEHAVIOR_HOLD_FOR_DECISION = {CourtEval_UpdateHoldForDecision, nullptr, 0x4u,
                                                  &BEHAVIOR_HOLD_FOR_DECISION};

int32_t CourtEval_UpdateHoldForDecision(GAME_ACTOR* a, void* params) {
  const auto* p = static_cast<const BEHAVIOR_HOLD_FOR_DECISION_PARAMS*>(params);
  if (GameTimer_GetRootSeconds() > p->end_time) return BEHAVIOR_POP;
  if (ACTOR_CONTROLLER* c = a ? a->controller : nullptr) {
    if (p->flag_out) c->assist_flags |= EGL::kHoldFlagOut;
    c->force_switch = 0;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const bool holder = a && ball && ball->holder == a;
  if (p->holder_only) return holder ? BEHAVIOR_POP : BEHAVIOR_STAY;
  if (!holder) return BEHAVIOR_POP;
  TeamAI_TryQuickDecision(a, 0, 0);
  return BEHAVIOR_STAY;
}
