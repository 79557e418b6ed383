#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/rules/stats/situation_trackers.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_touches.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/gather_catch.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/ball/shots/shot_search.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/shots/release_grade.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_actions_local {
constexpr float kHoldTime = 0.13333334f;
constexpr int32_t kHoldKind = 8;
constexpr float kHoopY = 288.95673f;
constexpr float kBasketZ = 1274.445f;
// How far from the hoop's centre a missed dunk thrown off the rim comes
// down (cm), nearest first.
constexpr float kOffTheRimReach[] = {45.0f, 60.0f, 80.0f, 100.0f, 120.0f};
constexpr float kJumperReach = 42.672f;
constexpr float kBallGravity = 9.26592f;  // m/s²
constexpr float kAngleToRadians = 9.58738e-05f;
// The action words sit past the shot state's own word groups (its words,
// the slide words and the timing record end before byte 320).
constexpr size_t kWordsOffset = 320;
struct WORDS_BLOCK {
  uint8_t before[kWordsOffset];
  BALL_ACTION_WORDS words;
};
static_assert(sizeof(WORDS_BLOCK) <= ANIM_STATE_PARAMS_BYTES, "the action words fit the parameter block");

struct LAUNCH_ROLE {
  uint32_t flags;
  int32_t grade;
  int32_t arc;
  float chance;
};
LAUNCH_ROLE last_launch = {};

const BALL_ACTION_SEAMS& Sv() { return *Ball_GetActionSeams(); }
float Now() { return GameTimer_GetRootSeconds(); }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t Category(const GAME_ACTOR* a) { return a && a->anim_state ? Anim_GetStateCategory(a) : -1; }
int32_t InScriptState(const GAME_ACTOR* a) {
  return a && a->anim_state && a->anim_state->desc && a->anim_state->desc->id == 0u;
}
float OffenceSide() { return Ball_GetOffenceSide(); }
float TeamSide(const GAME_ACTOR* a) { return Ball_GetAttackSide(a); }
int32_t IsUserWithoutAssist(const GAME_ACTOR* a) {
  return a && a->controller && a->controller->user_slot != -1 && a->controller->assist_flags == 0;
}
void NoteShot(GAME_BALL* ball, GAME_ACTOR* actor, float chance, int32_t grade, float a, float b, float c,
              int32_t flag) {
  Ball_NoteShotReleased(ball, actor, chance, grade, a, b, c, flag);
}
float ShotMakeChance(GAME_ACTOR* actor, int32_t kind, float quality, float weight, float timing, float values[2]) {
  values[0] = values[1] = 0.0f;
  if (Sv().TeamAI_ShotMakeChance) return Sv().TeamAI_ShotMakeChance(actor, kind, quality, weight, timing, values);
  // The built chance of a shot by its type: quality and weight are its two
  // factors, the timing its quality.
  return TeamAI_GetShotChanceByType(nullptr, actor, kind, quality, weight, timing, 0);
}
float GradedChance(GAME_ACTOR* actor, int32_t grade, int32_t metered, float timing) {
  if (Sv().TeamAI_GradedShotChance) return Sv().TeamAI_GradedShotChance(actor, grade, metered, timing);
  // The release timing is the shot's quality input, as in the shot-kind
  // chance above: a computer's untimed release (0) is a clean one.
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  const float quality = timing > 0.0f ? (timing < 1.0f ? timing : 1.0f) : 0.0f;
  const float chance = TeamAI_GetShotChanceByType(nullptr, actor, w ? w->shot_type : 0, 1.0f, 1.0f, quality, 0);
  return chance * TeamAI_GetReleaseGradeFactor(actor, grade);
}
void GiveByKind(GAME_BALL* ball, GAME_ACTOR* actor) { Ball_GiveToActorByKind(ball, actor); }
// A missed dunk whose search found no miss: from over the rim every aim the
// search draws drops through the hoop, and the last one (the basket's
// centre) would score a decided miss. The ball is thrown off the rim away
// from the basket instead, along the line from the hoop's centre through
// the ball: the first of these aims whose flight misses is taken, and the
// farthest, whose arc never comes back over the ring, when none does.
void LaunchOffTheRim(GAME_BALL* ball, float side) {
  if (!ball || !ball->kinematic) return;
  BALL_SHOT_RECORD* r = Ball_GetShotRecord();
  const float basket_z = (side < 0.0f ? -1.0f : 1.0f) * kBasketZ;
  float dx = ball->kinematic->position[0], dz = ball->kinematic->position[2] - basket_z;
  float len = std::sqrt(dx * dx + dz * dz);
  if (len < 1.0f) dx = 0.0f, dz = side < 0.0f ? 1.0f : -1.0f, len = 1.0f;
  dx /= len;
  dz /= len;
  r->armed = 1;
  bool found = false;
  for (const float reach : kOffTheRimReach) {
    const float aim[4] = {dx * reach, kHoopY, basket_z + dz * reach, 1.0f};
    if (Ball_SearchShotTrajectory(1, aim)) {
      found = true;
      break;
    }
  }
  if (!found) {
    const float far = kOffTheRimReach[sizeof kOffTheRimReach / sizeof kOffTheRimReach[0] - 1];
    const float aim[4] = {dx * far, kHoopY, basket_z + dz * far, 1.0f};
    std::memcpy(r->result.aim, aim, sizeof aim);
  }
  r->armed = 0;
  Ball_LaunchShot(ball, nullptr);
}
}  // namespace ball_actions_local
namespace BAL = ball_actions_local;

BALL_ACTION_WORDS* Ball_GetActionWords(GAME_ACTOR* actor) {
  BAL::WORDS_BLOCK* b = actor ? Anim_StateParams<BAL::WORDS_BLOCK>(actor->anim_state) : nullptr;
  return b ? &b->words : nullptr;
}

GAME_BALL* Ball_GetActorBall(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  for (const ACTOR_ATTACHMENT* t = actor->attachments; t; t = t->next)
    if (t->kind == ACTOR_ATTACHMENT_BALL) return static_cast<GAME_BALL*>(t->object);
  return nullptr;
}

uint32_t Ball_GetActorClipFlags(const GAME_ACTOR* actor) {
  return actor && actor->anim_player ? actor->anim_player->clip_word : 0u;
}

void Ball_SetActionVelocity(GAME_BALL* ball, const float velocity[4]) {
  if (!ball) return;
  for (int32_t i = 0; i < 3; ++i) ball->velocity[i] = velocity[i];
  ball->velocity[3] = 0.0f;
  if (BALL_KINEMATIC_STATE* k = ball->kinematic) {
    std::memcpy(k->velocity, ball->velocity, sizeof k->velocity);
    std::memcpy(k->spin, ball->spin, sizeof k->spin);
    Ball_SyncFromCentimetres(k);
  }
  std::memcpy(ball->frame_start_velocity, ball->velocity, sizeof ball->frame_start_velocity);
}

void Ball_PlaceActionBall(GAME_BALL* ball, const float position[4]) {
  if (!ball) return;
  for (int32_t i = 0; i < 3; ++i) ball->position[i] = position[i];
  ball->position[3] = 1.0f;
  for (int32_t i = 0; i < 3; ++i) ball->model_position[i] = ball->position[i] * 0.01f;
  ball->model_position[3] = 1.0f;
  if (BALL_KINEMATIC_STATE* k = ball->kinematic) {
    std::memcpy(k->position, ball->position, sizeof k->position);
    Ball_SyncPositionFromCentimetres(k);
  }
  std::memcpy(ball->frame_start_position, ball->position, sizeof ball->frame_start_position);
}

void Ball_SetAiHold(GAME_ACTOR* actor, uint32_t mask) {
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) {
    r->lock_count = BAL::kHoldKind;
    r->lock_end_time = BAL::Now() + BAL::kHoldTime;
    r->lock_mask = mask;
  }
}

void Ball_LaunchShotByRole(uint32_t flags, int32_t grade, GAME_ACTOR* shooter, GAME_BALL* ball, float side,
                           float chance, int32_t arc) {
  BAL::last_launch = {flags, grade, arc, chance};
  if (!ball) return;
  // The release's bank bit is the shot code's board request; the family,
  // free-throw and second-event bits pass through.
  uint32_t release = flags & ~1u & ~BALL_SHOT_FLAG_BANK;
  if (flags & 1u) release |= BALL_SHOT_FLAG_BANK;
  const float target[4] = {0.0f, BAL::kHoopY, (side < 0.0f ? -1.0f : 1.0f) * BAL::kBasketZ, 1.0f};
  Ball_ReleaseShot(shooter, ball, target, chance < 0.0f ? 0.0f : chance > 1.0f ? 1.0f : chance, release);
}

void Ball_LaunchDunkAsShot(GAME_ACTOR* actor, GAME_BALL* ball, float side, int32_t made) {
  if (!ball) return;
  if (made) {
    // A release whose ball is not yet over the rim is put out of the hoop's
    // column beside the rim and below it, where every arc meets the rim
    // from underneath: the made dunk leaves the hands just over the rim.
    const float over = RIM_HEIGHT + Ball_GetRadius() + 1.0f;
    if (ball->position[1] < over) {
      const float at[4] = {ball->position[0], over, ball->position[2], 1.0f};
      Ball_PlaceActionBall(ball, at);
    }
  } else {
    // A miss leaves the hands where its searched flight starts: out of the
    // hoop's column (the launch's own release point), so that no correction
    // toward the hands' point under the rim carries it back in.
    float m[4] = {ball->position[0] * 0.01f, ball->position[1] * 0.01f, ball->position[2] * 0.01f, 1.0f};
    Ball_KeepOutOfHoopColumn(m);
    const float at[4] = {m[0] * 100.0f, m[1] * 100.0f, m[2] * 100.0f, 1.0f};
    if (at[0] != ball->position[0] || at[2] != ball->position[2]) Ball_PlaceActionBall(ball, at);
  }
  Ball_LaunchShotByRole(made ? BALL_SHOT_FLAG_MAKE : BALL_SHOT_FLAG_MISS, 0, actor, ball, side, made ? 1.0f : 0.0f,
                        0);
  if (!made && !Ball_GetShotRecord()->success) BAL::LaunchOffTheRim(ball, side);
}

float Ball_GetAttackSide(const GAME_ACTOR* actor) {
  return actor && actor->team && Actor_GetAttackDirection(actor->team) < 0 ? -1.0f : 1.0f;
}
float Ball_GetOffenceSide() {
  const RULES_STATE* rs = Rules_GetState();
  return rs && rs->offence && Actor_GetAttackDirection(rs->offence) < 0 ? -1.0f : 1.0f;
}
void Ball_NoteShotReleased(GAME_BALL* ball, GAME_ACTOR* actor, float chance, int32_t grade, float a, float b, float c,
                           int32_t flag) {
  // The rules open the shot's record; the action words tell whether the
  // release was contested.
  const BALL_ACTION_WORDS* w = actor ? Ball_GetActionWords(actor) : nullptr;
  Rules_OpenShotRecord(actor, ball, w && w->contested_release ? 1.0f : 0.0f);
  Rules_DispatchShotSituation(ball, actor, a, b, nullptr, c);
  if (const auto note = BAL::Sv().CourtEval_OnShotReleased) {
    note(ball, actor, chance, grade, a, b, c, flag);
    return;
  }
  (void)grade;
  (void)b;
  CourtEval_OnShotRelease(ball, actor, chance, a, c, static_cast<uint32_t>(flag));
}

void Ball_GetLastLaunchRole(uint32_t* flags, int32_t* grade, int32_t* arc, float* chance) {
  if (flags) *flags = BAL::last_launch.flags;
  if (grade) *grade = BAL::last_launch.grade;
  if (arc) *arc = BAL::last_launch.arc;
  if (chance) *chance = BAL::last_launch.chance;
}

// ------------------------------------------------------------ the handlers

void Ball_OnAnimEvent18(const ANIM_EVENT*, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  Ball_SetAiHold(actor, BALL_HOLD_ALL);
  const int32_t k = BAL::Category(actor);
  const uint32_t f = Anim_ClipFlagWord(clip);
  if (k == 0x51) return Ball_PassToIntroPartner(actor);
  if (f & BALL_CLIP_JUMP_BALL_TOSS) return Ball_TossJumpBall(actor);
  if (!(f & BALL_CLIP_PASS_RELEASE)) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  if (k == 0x0c || k == 0x1e || k == 0x1f || k == 0x14 || k == 0x15) {
    if (sv.MultiAnim_ReleasePassToPartner) sv.MultiAnim_ReleasePassToPartner(actor);
    if (sv.Anim_WantsToChainAfterPass && sv.Anim_WantsToChainAfterPass(actor) &&
        sv.Anim_ReturnToLocomotionKeepingMove)
      sv.Anim_ReturnToLocomotionKeepingMove(actor);
  } else if (k == 0x3b) {
    if (sv.GameType_TossBallToStateTarget) sv.GameType_TossBallToStateTarget(actor);
  } else if (k == 0x20) {
    Ball_HandOffToPartner(actor);
  }
}

void Ball_OnAnimEvent19(const ANIM_EVENT*, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  if (sv.Anim_IsEvent19SpecialState && sv.Anim_IsEvent19SpecialState(actor)) {
    if (sv.Anim_Event19SpecialState) sv.Anim_Event19SpecialState(actor);
    return;
  }
  if (sv.GameType_IsInHorseShotState && sv.GameType_IsInHorseShotState(actor)) {
    if (sv.GameType_ReleaseHorseShot) sv.GameType_ReleaseHorseShot(actor);
    return;
  }
  switch (BAL::Category(actor)) {
    case 0x2c:
    case 0x24: return Ball_ReleaseLowChanceShot(actor);
    case 0x32: return;
    case 0x14:
    case 0x15:
      if (sv.Anim_ReleaseCategory14Shot) sv.Anim_ReleaseCategory14Shot(actor);
      return;
    case 0x51: return Ball_ShootIntroBall(actor);
    case 0x50: return Ball_ReleaseCategory50Shot(actor);
    default: break;
  }
  const uint32_t f = Anim_ClipFlagWord(clip);
  if (f & BALL_CLIP_FREE_THROW) {
    Ball_ReleaseFreeThrow(actor);
  } else if (f & BALL_CLIP_JUMP_SHOT) {
    const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
    if (!w->jump_shot_guard) Ball_ReleaseJumpShot(actor);
  } else if (f & BALL_CLIP_SHOT_AT_EVENT) {
    Ball_ReleaseShotAtEvent(actor, 0);
  } else if (f & BALL_CLIP_DUNK) {
    Ball_ReleaseDunk(actor);
  }
}

void Ball_OnAnimEvent20(const ANIM_EVENT*, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  const int32_t k = BAL::Category(actor);
  auto call = [actor](void (*f)(GAME_ACTOR*)) {
    if (f) f(actor);
  };
  if (k == 0x39) return call(sv.Actor_Event20Category39);
  if (k == 0x08) return;
  if (Anim_ClipFlagWord(clip) & BALL_CLIP_DUNK) return call(sv.Anim_Event20PassFollowUp);
  if (k == 0x37 || (k == 0x55 && sv.Presentation_IsCategory55Moment && sv.Presentation_IsCategory55Moment()))
    return call(sv.Anim_Event20Category37);
  if (k == 0x50) return call(sv.Anim_Event20Category50);
  if (k == 0x0d) return Ball_CatchShotInFlight(actor);
  if (k == 0x31 || k == 0x32) return call(sv.MultiAnim_Event20Category31);
}

void Ball_OnAnimEvent21(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  if (BAL::InScriptState(actor) && w->script_ball) {
    GAME_BALL* ball = w->script_ball;
    if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
    if (!ball->holder) {
      BAL::GiveByKind(ball, actor);
      ball->flags |= 0x10000000u;
    }
    return;
  }
  auto call = [actor](void (*f)(GAME_ACTOR*)) {
    if (f) f(actor);
  };
  switch (BAL::Category(actor)) {
    case 0x51: return Ball_GiveIntroBallOnCatch(actor);
    case 0x22: return sv.Anim_Event21Category22 ? sv.Anim_Event21Category22(actor) : Anim_Event21Category22(actor);
    case 0x14:
    case 0x15:
      if (sv.Anim_Event21Category14) sv.Anim_Event21Category14(event, clip, actor);
      return;
    case 0x13:
      if (sv.Ball_CatchAtHands) sv.Ball_CatchAtHands(event, clip, actor);
      return;
    case 0x11:
      if (sv.TeamAI_Event21Category11) return sv.TeamAI_Event21Category11(actor);
      // Unset: the catch reach at the event, as every frame of the catch.
      Ball_ReachForCaughtPass(actor);
      return;
    case 0x34:
    case 0x2f: return;
    case 0x0a:
    case 0x0b:
    case 0x26: return call(sv.TeamAI_Event21Category0A);
    case 0x37: {
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (ball && ball->holder) Ball_StealFromHolder(actor, ball->holder);
      return;
    }
    case 0x39: return Ball_GiveIfFree(actor);
    case 0x4f: return Ball_RegainNotedBall(actor);
    default: return;
  }
}

void Ball_OnAnimEvent41(const ANIM_EVENT*, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  auto clear_timer = [w, actor] {
    if (w->contact_timer_on) Ball_ClearContactTimer(actor);
  };
  auto call = [actor](void (*f)(GAME_ACTOR*)) {
    if (f) f(actor);
  };
  if (BAL::InScriptState(actor)) {
    clear_timer();
    call(sv.Anim_EndBallContact);
    if (actor->anim_player && actor->anim_player->layer_a) actor->anim_player->layer_a->rate = 1.0f;
    return;
  }
  ANIM_STATE* s = actor->anim_state;
  if (s->desc == &DRIBBLE_STATE) s->state_flags &= ~1u;
  const uint32_t f = Anim_ClipFlagWord(clip);
  const int32_t k = BAL::Category(actor);
  if (f & BALL_CLIP_CONTACT_CLEAN_UP) {
    call(sv.MultiAnim_EndContactCleanUp);
  } else if (k == 0x0a || k == 0x0b || k == 0x26) {
    call(sv.MultiAnim_EndContact);
  } else if (k == 0x08) {
    call(sv.Ball_EndWarmUpShotContact);
  } else if (f & BALL_CLIP_JUMP_SHOT) {
    call(sv.MultiAnim_EndContact);
  } else if (f & BALL_CLIP_PASS_RELEASE) {
    call(sv.MultiAnim_StopDrift);
  } else if (f & BALL_CLIP_AIRBORNE_RELEASES) {
    call(sv.MultiAnim_EndContact);
  } else if (k == 0x34 || k == 0x2f) {
    call(sv.MultiAnim_EndContactTimer);
  } else if (k == 0x13) {
    call(sv.TeamAI_EndContactCategory13);
  } else if (k == 0x14 || k == 0x15) {
    call(sv.Anim_EndContactCategory14);
  } else if (k == 0x09) {
    call(sv.Ball_EndContactCategory09);
  } else if (k == 0x0d) {
    call(sv.Anim_EndContactCategory0D);
  } else if (k == 0x50) {
    call(sv.MultiAnim_EndContactCategory50);
  } else {
    call(sv.Ball_EndWarmUpShotContact);
  }
  clear_timer();
  if (actor->kind == ACTOR_KIND_PLAYER) call(sv.GameType_OnBallContactEnded);
  Actor_StartRumble(actor, 6, -1.0f);
}

void Ball_OnAnimEvent57(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball || !actor->anim_state) return;
  if (const auto bounce = Ball_GetFrameSeams()->CourtEval_OnBallBounce) bounce(ball);
  ANIM_STATE* s = actor->anim_state;
  if (s->flag_word1 & 0x20u) s->flag_word1 = (s->flag_word1 & ~0x80u) | 0x80000100u;
  Ball_RecordCatchPose(ball);
}

void Ball_OnAnimEvent96(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return;
  if (const auto react = BAL::Sv().Player_Event96Reaction) react(actor, clip, event);
}

void Ball_OnAnimEvent103(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* actor) {
  if (!actor || GameMode_IsLocalVariant2()) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !ball->holder || ball->holder->kind != ACTOR_KIND_PLAYER || ball->holder == actor) return;
  Ball_ReleaseFromHolder(ball, 8);
  Rules_GiveBallToActor(ball, actor);
}

void Ball_OnAnimEvent104(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const int32_t k = BAL::Category(actor);
  if (k == 0x31 || k == 0x32) {
    if (const auto f = BAL::Sv().Anim_Event104Category31) f(actor);
    return;
  }
  if ((k == 0x14 || k == 0x15) && !GameMode_IsLocalVariant2()) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
    if (ball && ball->holder == actor && actor->kind == ACTOR_KIND_PLAYER && w->contact_target)
      Ball_CheckContactFoul(actor, w->contact_target);
  }
}

// ------------------------------------------------------------- the actions

void Ball_TossJumpBall(GAME_ACTOR*) {
  float h = 0.0f;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!p->team || !p->anim_state || !(p->anim_state->flag_word1 & 0x8u)) continue;
    h = std::fmax(h, Player_GetHeight(p) - BAL::kJumperReach);
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  Ball_ReleaseFromHolder(ball, 6);
  float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (BAL::Sv().Rules_GetBallSpot) BAL::Sv().Rules_GetBallSpot(spot);
  const float at[4] = {spot[0], ball->position[1], spot[2], 1.0f};
  Ball_PlaceActionBall(ball, at);
  if (BAL::Sv().Ball_OnJumpBallToss) BAL::Sv().Ball_OnJumpBallToss(ball);
  if (BAL::Sv().Online_RecordGameEvent) BAL::Sv().Online_RecordGameEvent(4);
  const float v = std::sqrt(h * 0.01f * 2.0f * BAL::kBallGravity) * 100.0f;
  const float velocity[4] = {0.0f, v, 0.0f, 0.0f};
  Ball_SetActionVelocity(ball, velocity);
}

void Ball_PassToIntroPartner(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  if (!ball || !sv.MultiAnim_FindIntroPartner) return;
  float target[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float arrival = 0.0f;
  GAME_ACTOR* partner = sv.MultiAnim_FindIntroPartner(actor, target, &arrival);
  if (!partner) return;
  const float now = BAL::Now();
  if (arrival - now < 0.0f) return;
  // The launch reaches the point in the time asked for.
  const float t = arrival - now;
  if (ball->kinematic) {
    Ball_LaunchToPoint(ball->kinematic, target, t, 360.0f, 1);
    Ball_SetActionVelocity(ball, ball->kinematic->velocity);
  }
  Ball_ReleaseFromHolder(ball, 5);
  ball->flags &= ~0x10u;
  ball->catch_height_time = now + t;
  ball->receiver = partner;
  std::memcpy(ball->catch_point, target, sizeof ball->catch_point);
  if (BALL_ACTION_WORDS* pw = Ball_GetActionWords(partner)) pw->noted_ball = ball;
}

void Ball_ShootIntroBall(GAME_ACTOR* actor) {
  if (GAME_BALL* ball = Ball_GetActorBall(actor)) {
    const float side = actor->physics && actor->physics->position[2] > 0.0f ? 1.0f : -1.0f;
    const float r = BAL::Random();
    Ball_SetAiHold(actor, BALL_HOLD_HANDS);
    Ball_ReleaseFromHolder(ball, 3);
    Ball_LaunchShotByRole(0, 0, actor, ball, side, 0.3f * r + 0.7f, 0);
  }
  if (BAL::Sv().ScriptBind_RaiseGameEvent) BAL::Sv().ScriptBind_RaiseGameEvent(2);
}

void Ball_GiveIntroBallOnCatch(GAME_ACTOR* actor) {
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  if (w && w->noted_ball && !w->noted_ball->holder) BAL::GiveByKind(w->noted_ball, actor);
}

void Ball_HandOffToPartner(GAME_ACTOR* actor) {
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  GAME_ACTOR* partner = w ? w->partner : nullptr;
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!partner || BAL::Category(partner) != 0x21 || !ball) return;
  Ball_ReleaseFromHolder(ball, 5);
  if (actor->kind == ACTOR_KIND_PLAYER && partner->kind == ACTOR_KIND_PLAYER) {
    ball->receiver = partner;
    if (BAL::Sv().CourtEval_OnPassStarted) BAL::Sv().CourtEval_OnPassStarted(actor, partner, ball, ball->position);
  }
  if (BAL::Sv().Ball_CatchByActor)
    BAL::Sv().Ball_CatchByActor(partner, ball, 0);
  else
    BAL::GiveByKind(ball, partner);
  Actor_StartRumble(partner, 10, -1.0f);
}

void Ball_ReleaseCategory50Shot(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  const BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  const int32_t bank = BAL::Sv().Ball_ShouldBank ? (BAL::Sv().Ball_ShouldBank(actor, ball, 0) ? 1 : 0) : 0;
  float values[2];
  const float chance = BAL::ShotMakeChance(actor, 3, w->release_quality, 1.0f, w->timing, values);
  Ball_SetAiHold(actor, BALL_HOLD_NO_REACH);
  Ball_ReleaseFromHolder(ball, 3);
  Ball_LaunchShotByRole(static_cast<uint32_t>(bank), 0, actor, ball, BAL::OffenceSide(), chance, 0);
  BAL::NoteShot(ball, actor, chance, 0, values[0], values[1], 0.0f, 1);
}

void Ball_ReleaseLowChanceShot(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  if (BAL::Category(actor) != 0x2c && !(Ball_GetActorClipFlags(actor) & 0x2000f000u)) return;
  Ball_SetShooterOf(ball, actor);
  Ball_ReleaseFromHolder(ball, 3);
  const uint32_t bank = BAL::Random() < 1.0f / 3.0f ? 1u : 0u;
  Ball_LaunchShotByRole(bank, 0, actor, ball, BAL::OffenceSide(), 0.05f, 0);
  BAL::NoteShot(ball, actor, 0.05f, 0, 1.0f, 1.0f, 1.0f, 0);
  Ball_SetAiHold(actor, BALL_HOLD_ALL);
}

void Ball_ReleaseJumpShot(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  float value[6];
  for (int32_t g = 0; g < 6; ++g) value[g] = BAL::GradedChance(actor, g, 0, 0.0f);
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  w->noted_ball = Ball_GetActorBall(actor);
  const int32_t option = sv.GameMode_GetReleaseOption ? sv.GameMode_GetReleaseOption() : 0;
  const int32_t metered = BAL::IsUserWithoutAssist(actor) && option == 0 && w->forced_grade == 0;
  int32_t grade;
  if (metered) {
    const float timing = sv.Ball_GetReleaseTiming ? sv.Ball_GetReleaseTiming(actor, -1.0f) : -1.0f;
    grade = sv.TeamAI_GradeReleaseTiming ? sv.TeamAI_GradeReleaseTiming(actor, timing) : 0;
    grade = grade < 0 ? 0 : grade > 5 ? 5 : grade;
    value[grade] = BAL::GradedChance(actor, grade, 1, timing);
  } else {
    grade = w->forced_grade == 1 ? 5 : 0;
    value[grade] = BAL::GradedChance(actor, grade, 1, 0.0f);
  }
  Ball_LaunchJumpShot(actor, value, grade);
  if (metered) TeamAI_ShowReleaseGrade(actor, grade);
  Ball_SetAiHold(actor, BALL_HOLD_NO_REACH);
}

void Ball_LaunchJumpShot(GAME_ACTOR* actor, const float value[6], int32_t grade) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball || !value) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  grade = grade < 0 ? 0 : grade > 5 ? 5 : grade;
  float c = value[grade];
  const int32_t bank = sv.Ball_ShouldBank ? (sv.Ball_ShouldBank(actor, ball, 0) ? 1 : 0) : 0;
  const float attack = BAL::OffenceSide();
  int32_t angle = static_cast<int32_t>(
      Util_Atan2Angle16(-ball->position[0], attack * BAL::kBasketZ - ball->position[2]));
  if (attack <= 0.0f) angle += 0x8000;
  angle = static_cast<int16_t>(angle & 0xffff);
  const int32_t wide = std::abs(angle) - 0x4000 > 2276 ? 1 : 0;
  const float quality = sv.Anim_GetShotReleaseQuality ? sv.Anim_GetShotReleaseQuality(actor) : 1.0f;
  const float e = quality * w->timing;
  const int32_t k = BAL::Category(actor);
  const int32_t post_family = k == 0x0a || k == 0x16 || k == 0x17 || k == 0x26 || k == 0x27;
  float d = 1.0f;
  if (post_family) {
    const float n = static_cast<float>(w->contest_count);
    d = n <= 0.0f ? 1.0f : n >= 8.0f ? 0.8f : 1.0f - 0.2f * n / 8.0f;
  }
  const auto by_type = post_family && (w->kind_word == 4 || w->kind_word == 5) ? sv.TeamAI_PostShotChanceByType
                                                                                : sv.TeamAI_JumpShotChanceByType;
  // Without the team AI's factor curve the graded chances stand.
  const float g = by_type ? by_type(actor, w->kind_word, e, d, w->arc_scale, wide) : 1.0f;
  for (int32_t i = 0; i < 6; ++i) w->graded[i] = g * value[i];
  c *= g;
  if (GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1 && sv.CourtEval_AdjustContestChance)
    c = sv.CourtEval_AdjustContestChance(actor, c);
  Ball_ReleaseFromHolder(ball, 3);
  c = c < 0.0f ? 0.0f : c > 1.0f ? 1.0f : c;
  if (GameType_GetDrillStage() == 4) c = 1.0f;
  if (sv.Rules_ClearPendingFreeThrow) sv.Rules_ClearPendingFreeThrow();
  w->bank_noted = bank;
  const int32_t arc = wide ? 3 : w->arc_word;
  w->arc_word = arc;
  Ball_LaunchShotByRole(8u | static_cast<uint32_t>(bank), grade, actor, ball, BAL::TeamSide(actor), c, arc);
  BAL::NoteShot(ball, actor, c, grade, w->arc_scale, static_cast<float>(arc), 0.0f, w->contested_release != 0);
}

void Ball_RegainNotedBall(GAME_ACTOR* actor) {
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  if (w && (w->catch_flags & 0x4u) && w->noted_ball && !w->noted_ball->holder) BAL::GiveByKind(w->noted_ball, actor);
}

void Ball_CheckContactFoul(GAME_ACTOR* holder, GAME_ACTOR* target) {
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() != 1) return;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  const BALL_ACTION_SEAMS& sv = BAL::Sv();
  if (sv.Rules_NoteFoul) sv.Rules_NoteFoul(holder, target);
  GAME_ACTOR* first = sv.Actor_GetFirstSecondaryActor ? sv.Actor_GetFirstSecondaryActor() : nullptr;
  const uint32_t* rules = GameType_GetRules();
  if (first && !(first->flags & 1u) && rules && rules[4] == 5) {
    const int32_t holder_first = holder && holder->team == Player_GetTeamGameRecord(0);
    if (sv.Rules_SetUpJumpBall) sv.Rules_SetUpJumpBall(holder_first ? holder : target, holder_first ? target : holder);
  } else if (sv.TeamAI_ScheduleContactRestart) {
    sv.TeamAI_ScheduleContactRestart(holder);
  }
}
