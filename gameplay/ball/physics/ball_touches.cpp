#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/physics/ball_touches.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_touches_local {

constexpr BALL_DEFLECTION_TUNING kTuning = {0.85f, 76.2f, 60.96f, 0.8f, 76.2f};
constexpr uint32_t kHandFlags = 0x3e0u | 0x80000000u;
constexpr int32_t kStoppageState = 18;
constexpr int32_t kTipOffState = 2;
constexpr float kLobHeight = 243.84f;
constexpr float kLookAhead = 0.15f;
constexpr float kCorridorStart = 121.92f;
constexpr float kCorridorEnd = 152.4f;
constexpr float kReceiverRoom = 121.92f;
constexpr int32_t kFacingWindow = 10923;  // 60 degrees
constexpr float kReachEarliest = 0.2f;
constexpr float kReachLatest = 0.5f;
constexpr float kTouchSpinKept = 0.5f;  // of the spin, after a touch

const BALL_FRAME_SEAMS& Seams() { return *Ball_GetFrameSeams(); }

bool IsPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }

bool IsDefender(const GAME_ACTOR* a) {
  const RULES_STATE* rs = Rules_GetState();
  return a && rs && a->team && a->team == rs->defence;
}

// The state's category: bits 24..31 of its descriptor id.
int32_t Category(const GAME_ACTOR* a) {
  return a && a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id >> 24) : -1;
}

// Inside the cylinder over the attacked basket where a falling ball may be
// touched.
bool InBasketCylinder(const GAME_BALL* ball) {
  const RULES_STATE* rs = Rules_GetState();
  const float z = static_cast<float>(Actor_GetAttackDirection(rs ? rs->offence : nullptr)) * RIM_CENTRE_Z;
  const float y = ball->position[1];
  const float dx = ball->position[0], dz = ball->position[2] - z;
  return y >= BALL_GOALTEND_LOW && y <= BALL_GOALTEND_HIGH &&
         dx * dx + dz * dz < BALL_GOALTEND_RADIUS * BALL_GOALTEND_RADIUS;
}

void RecordBlock(GAME_BALL* ball, GAME_ACTOR* toucher, const float v[4], int32_t directed) {
  if (Seams().Rules_RecordBlockTouch) Seams().Rules_RecordBlockTouch(ball, toucher, v, directed ? 1 : 0);
}

void ShotReleased(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (Seams().CourtEval_OnShotReleased) Seams().CourtEval_OnShotReleased(ball, shooter);
}

// The kinematic velocity (cm/s) and spin (angle units per second) as the
// deflection leaves them, its derived fields and the record refreshed.
void SetMotion(GAME_BALL* ball, const float v[4], const float spin[4]) {
  BALL_KINEMATIC_STATE* k = ball->kinematic;
  if (!k) {
    for (int32_t i = 0; i < 3; ++i) ball->velocity[i] = v[i];
    return;
  }
  for (int32_t i = 0; i < 3; ++i) k->velocity[i] = v[i], k->spin[i] = spin[i];
  Ball_SyncFromCentimetres(k);
  Ball_MirrorIntoRecord(ball);
}

// The steals' shared check: the game state, the local variant, a player
// holding the current ball and the defender marking him, or (paired) the
// defender whose two-player reach names the holder his contact partner: the
// reach-ins come from help defenders, who mark another man.
bool MayTake(const GAME_ACTOR* defender, const GAME_ACTOR* holder, bool tip_off_too, bool paired) {
  const int32_t g = GameType_GetCurrentStateId();
  if (g != GAME_STATE_LIVE && g != kStoppageState && !(tip_off_too && g == kTipOffState)) return false;
  if (GameMode_IsLocalVariant2() || !defender || !holder) return false;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder != holder || !IsPlayer(holder)) return false;
  if (defender->assignment == holder) return true;
  const ActorAiRecord* ai = paired ? Actor_GetAiRecord(defender) : nullptr;
  return ai && ai->contact_partner == holder;
}

float Planar(const float a[4], const float b[4]) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }
// Busy for a pass: in the multi-actor sense, locked in his state, or
// already reaching (an interception running is not started again).
bool Busy(const GAME_ACTOR* p) {
  if (MultiAnim_IsBusy(p)) return true;
  if (p->anim_state && (p->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return true;
  const int32_t c = Anim_GetStateCategory(p);
  return c == 0x29 || c == 0x2a;
}

// A touched shot's forecast, pick-up and catch times are predicted again.
void ForgetFlight(GAME_BALL* ball) {
  if (ball == Ball_GetCurrentBall()) Ball_ResetForecast();
  ball->pick_up_time = FLT_MAX;
  ball->rebound_kind = 0;
  ball->catch_height_time = FLT_MAX;
}

}  // namespace ball_touches_local

namespace BTCH = ball_touches_local;

const BALL_DEFLECTION_TUNING& Ball_GetDeflectionTuning() { return BTCH::kTuning; }

void Ball_OnPlayerTouch(GAME_ACTOR* toucher, GAME_BALL* ball, int32_t allow_block, int32_t falling,
                        int32_t interference, int32_t was_state5, int32_t directed, const float new_velocity[4]) {
  if (!ball) return;
  const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float* v = new_velocity ? new_velocity : none;
  const BALL_FRAME_SEAMS& s = BTCH::Seams();
  if (ball->state == 3 || ball->state == 4) BTCH::ForgetFlight(ball);
  if (ball->state == 3 && BTCH::IsPlayer(toucher)) {
    if (BTCH::IsDefender(toucher) && interference) {
      const bool allowed = falling && BTCH::InBasketCylinder(ball);
      const bool dead = (ball->flags & BALL_FLAG_OUT_OF_PLAY) != 0;
      const bool finishing = s.Rules_IsDunkerFinishing && s.Rules_IsDunkerFinishing();
      if (!allowed && !dead && !finishing && s.Rules_CallGoaltending) s.Rules_CallGoaltending(toucher, ball);
    } else if (allow_block) {
      const bool own_held = ball->holder && ball->holder->team == toucher->team;
      if (!own_held && !(ball->flags & BALL_FLAG_OUT_OF_PLAY)) {
        // A shot in flight has no holder: its release was told when it left
        // the hands, and the block opens no second record.
        BTCH::ShotReleased(ball, ball->holder);
        BTCH::RecordBlock(ball, toucher, v, directed);
      }
    }
  } else if (ball->state != 3) {
    if (allow_block && !was_state5 && BTCH::IsPlayer(toucher) && ball->holder) {
      GAME_ACTOR* holder = ball->holder;
      Ball_ReleaseFromHolder(ball, 3);
      ball->flags &= ~BALL_FLAG_ATTACH_CLEARED;
      ball->basket_shooter = holder;
      BTCH::ShotReleased(ball, holder);
      BTCH::RecordBlock(ball, toucher, v, directed);
    }
    if (ball->state != 3 && ball->state != 4) Ball_SetState(ball, 7);
  }
  ball->shooter = toucher;
  if (BTCH::IsPlayer(toucher)) ball->last_toucher = toucher;
  if (s.Rules_OnPlayerTouchesBall) s.Rules_OnPlayerTouchesBall(toucher, ball);
}

void Ball_ApplyTouch(GAME_BALL* ball, const float velocity[4]) {
  if (!ball || !velocity || ball->holder) return;
  const BALL_KINEMATIC_STATE* k = ball->kinematic;
  float v[4] = {}, spin[4] = {};
  for (int32_t i = 0; i < 3; ++i) {
    v[i] = (k ? k->velocity[i] : ball->velocity[i]) + velocity[i];
    spin[i] = k ? k->spin[i] * BTCH::kTouchSpinKept : 0.0f;
  }
  BTCH::SetMotion(ball, v, spin);
  if (ball->state == 3 || ball->state == 4) BTCH::ForgetFlight(ball);
  ball->decided_made = 0;
}

int32_t Ball_DeflectToward(GAME_ACTOR* toucher, GAME_BALL* ball, uint32_t a, float b) {
  if (!toucher || !ball) return 0;
  const int32_t was_state5 = ball->state == 5;
  float v[4] = {}, spin[4] = {};
  const int32_t kind = Ball_ChooseDeflectionLaunch(toucher, ball, a, b, v, spin, 1);
  BTCH::SetMotion(ball, v, spin);
  Ball_OnPlayerTouch(toucher, ball, 1, v[1] < 0.0f, 0, was_state5, 1, v);
  ball->decided_made = 0;
  return kind;
}

void Ball_DeflectRandomly(GAME_ACTOR* toucher, GAME_BALL* ball) {
  if (!ball) return;
  const BALL_DEFLECTION_TUNING& t = BTCH::kTuning;
  const bool bank = (ball->flags & BALL_FLAG_BANK_SHOT) != 0;
  const float factor = bank ? t.bank_factor : t.factor;
  const float jitter = bank ? t.jitter : 0.5f * t.jitter;
  const BALL_KINEMATIC_STATE* k = ball->kinematic;
  float v[4] = {}, spin[4] = {};
  for (int32_t i = 0; i < 3; ++i) {
    v[i] = (k ? k->velocity[i] : ball->velocity[i]) * factor;
    spin[i] = (k ? k->spin[i] : 0.0f) * factor;
  }
  v[1] += bank ? t.bank_upward : t.upward;
  v[0] += (Util_GetGameRandomGenerator().Next() & 1u) ? jitter : -jitter;
  const int32_t was_state5 = ball->state == 5;
  Ball_OnPlayerTouch(toucher, ball, 1, v[1] < 0.0f, 0, was_state5, 0, v);
  BTCH::SetMotion(ball, v, spin);
  ball->decided_made = 0;
}

int32_t Ball_StealFromHolder(GAME_ACTOR* defender, GAME_ACTOR* holder) {
  if (!BTCH::MayTake(defender, holder, false, true)) return 0;
  const BALL_FRAME_SEAMS& s = BTCH::Seams();
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float chance = s.Ball_GetStealFoulChance ? s.Ball_GetStealFoulChance(defender) : 0.0f;
  if (MultiAnim_IsShotCategory(BTCH::Category(holder)) && s.Rules_DrawRefereeCall &&
      s.Rules_DrawRefereeCall(defender, 4, chance)) {
    if (s.Rules_CallShootingFoul) s.Rules_CallShootingFoul(defender, holder, 1);
  } else if (s.Ball_PlayTouchedReaction) {
    s.Ball_PlayTouchedReaction(holder);
  }
  if (s.CourtEval_OnBallTouchedByActor) s.CourtEval_OnBallTouchedByActor(defender, holder, ball);
  // The shooting foul may have stopped play and moved the ball already.
  if (ball->holder == holder) Ball_ReleaseFromHolder(ball, 7);
  Rules_GiveBallToActor(ball, defender);
  return 1;
}

int32_t Ball_StealFromShooter(GAME_ACTOR* defender, GAME_ACTOR* shooter) {
  if (!BTCH::MayTake(defender, shooter, true, false)) return 0;
  const BALL_FRAME_SEAMS& s = BTCH::Seams();
  if (s.Ball_StartStealAction) s.Ball_StartStealAction(defender, shooter);
  if (s.Audio_PlayActorSound) s.Audio_PlayActorSound(BALL_STEAL_SOUND, defender);
  return 1;
}

void Ball_GiveToActorWithoutBall(GAME_ACTOR** out_receiver, GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !ball || Actor_IsHoldingBall(actor)) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  Ball_GiveToActorByKind(ball, actor);
  if (actor->anim_state) actor->anim_state->flag_word1 &= ~BTCH::kHandFlags;
  if (out_receiver) *out_receiver = actor;
}

int32_t Ball_TryInterceptLobPass() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const BALL_FRAME_SEAMS& s = BTCH::Seams();
  if (!ball || ball->state != 5 || !ball->receiver || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const int32_t option = GameMode_GetPlayTypeOption();
  if (GameMode_GetPlayType() == 3 && option != 1 && option != 2 && option != 4) return 0;
  if (!(ball->position[1] < BTCH::kLobHeight)) return 0;
  float from[4], to[4];
  Ball_PredictState(ball, from, BTCH::kLookAhead);
  const float arrival = ball->catch_time - GameTimer_GetRootSeconds();
  Ball_PredictState(ball, to, arrival > BTCH::kLookAhead ? arrival : BTCH::kLookAhead);
  const float ax = to[0] - from[0], az = to[2] - from[2];
  const float length = Util_Hypot(ax, az);
  const float speed = Util_Hypot(ball->velocity[0], ball->velocity[2]);
  if (!(length > 0.0f) || !(speed > 0.0f)) return 0;
  const RULES_STATE* rs = Rules_GetState();
  const TEAM_GAME_RECORD* defence = rs ? rs->defence : nullptr;
  const GAME_ACTOR* receiver = ball->receiver;
  GAME_ACTOR* best = nullptr;
  float best_distance = FLT_MAX;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!defence || p->team != defence || !p->physics || BTCH::Busy(p)) continue;
    const float* at = p->physics->position;
    const int32_t to_ball = static_cast<int32_t>(Util_Atan2Angle16(ball->position[0] - at[0], ball->position[2] - at[2]));
    if (std::abs(static_cast<int16_t>(static_cast<uint16_t>(to_ball - Anim_GetActorFacing(p)))) >= BTCH::kFacingWindow)
      continue;
    if (receiver->physics && BTCH::Planar(at, receiver->physics->position) < BTCH::kReceiverRoom) continue;
    // Along the corridor's axis and off it; the width grows along it.
    const float u = ((at[0] - from[0]) * ax + (at[2] - from[2]) * az) / length;
    if (u < 0.0f || u > length) continue;
    const float off = std::fabs((at[0] - from[0]) * az - (at[2] - from[2]) * ax) / length;
    const float half = 0.5f * (BTCH::kCorridorStart + (BTCH::kCorridorEnd - BTCH::kCorridorStart) * u / length);
    if (off > half) continue;
    const float d = BTCH::Planar(ball->position, at);
    if (d < best_distance) best_distance = d, best = p;
  }
  if (!best) return 0;
  const float* at = best->physics->position;
  const float along = ((at[0] - ball->position[0]) * ball->velocity[0] + (at[2] - ball->position[2]) * ball->velocity[2]) / speed;
  const float t = along / speed;
  if (t < BTCH::kReachEarliest || t > BTCH::kReachLatest || !s.MultiAnim_StartMove6F) return 0;
  return s.MultiAnim_StartMove6F(best) ? 1 : 0;
}
