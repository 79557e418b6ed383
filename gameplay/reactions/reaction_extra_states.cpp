#include "gameplay/reactions/reaction_extra_states.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/basket_wait.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"

const ANIM_STATE_DESC CELEBRATION_STATE = {0x00000018u, &GameType_EnterCelebration, nullptr,
                                           &GameType_FinishCelebration, &GameType_ExitCelebration};
const ANIM_STATE_DESC TURN_REACTION_STATE = {0x0100001Cu, nullptr, &GameType_UpdateTurnReaction,
                                             [](GAME_ACTOR* a, const ANIM_CLIP*) { Anim_SwitchToRequestedMove(a); },
                                             &Actor_ExitAnimState};
const ANIM_STATE_DESC SHOT_DISRUPT_STATE = {0x53000000u, nullptr, nullptr, &Anim_DefaultFinish, &Actor_ExitAnimState};

namespace reaction_extra_states_local {

constexpr uint32_t kDrillClass[21] = {2, 4, 4, 16, 2, 2, 2, 2, 8, 8, 8, 8, 8, 8, 2, 8, 2, 8, 8, 8, 8};
constexpr int32_t kParamWords = 124;
constexpr uint32_t kBallTaken = 0x1000u;
constexpr float kReachFar = 243.84f;
constexpr float kReachNearSq = 59457.945f;

REACTION_RECORD Row(uint32_t clip) {
  REACTION_RECORD r{};
  r.a.name_hash = clip;
  r.b.name_hash = clip;
  r.grade_mask = 0x0F;
  r.weight = 1.0f;
  r.name_hash = REACTION_ANY_PLAYER;
  return r;
}
// The program's celebrations: a shrug for the lowest grade, a fist pump
// for the others; no turn, shot-disrupt or reach animation ships.
REACTION_RECORD grade0[] = {Row(ANIM_CLIP_REACT_SHRUG)};
REACTION_RECORD grade1[] = {Row(ANIM_CLIP_REACT_FIST_PUMP)};
REACTION_RECORD grade2[] = {Row(ANIM_CLIP_REACT_FIST_PUMP)};
REACTION_RECORD grade3[] = {Row(ANIM_CLIP_REACT_FIST_PUMP)};
constexpr uint32_t kGrade3Masks[] = {2u | 4u | 8u | 16u};

EXTRA_REACTION_TABLES Defaults() {
  EXTRA_REACTION_TABLES t{};
  t.celebrations[0] = {grade0, 1, nullptr};
  t.celebrations[1] = {grade1, 1, nullptr};
  t.celebrations[2] = {grade2, 1, nullptr};
  t.celebrations[3] = {grade3, 1, kGrade3Masks};
  const float centres[REACH_ROWS] = {0.0f, 45.0f, -90.0f, -135.0f, 180.0f, 0.0f};
  for (int32_t i = 0; i < REACH_ROWS; ++i) {
    t.reach[i].centre = centres[i];
    t.reach[i].half_window = i == 5 ? 180.0f : 23.0f;
    t.reach[i].far = i == 5 ? 1u : 0u;
  }
  return t;
}
EXTRA_REACTION_TABLES tables = Defaults();
EXTRA_REACTION_SERVICES services{};

struct CELEBRATION_WORDS {
  int32_t grade;
};
struct REACH_WORDS {
  GAME_ACTOR* holder;
};

void Resolve(ANIM_REF* ref) {
  ref->animation = nullptr;
  if (Anim_IsNamedHash(ref->name_hash)) Anim_ResolveNameHash(ref);
}
int32_t Angle16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
const ANIM_CLIP* Current(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
void Play(GAME_ACTOR* a, const ANIM_CLIP* clip, float blend, int32_t turn) {
  Anim_PlayOnActorSimple(a, clip, 0.0f, blend, 1.0f, turn, 0, 0, nullptr);
}

}  // namespace reaction_extra_states_local
namespace RXS = reaction_extra_states_local;

EXTRA_REACTION_TABLES* GameType_GetExtraReactionTables() { return &RXS::tables; }
void GameType_RestoreExtraReactionTables() { RXS::tables = RXS::Defaults(); }
void GameType_SetExtraReactionServices(const EXTRA_REACTION_SERVICES* services) {
  RXS::services = services ? *services : EXTRA_REACTION_SERVICES{};
}
const EXTRA_REACTION_SERVICES& GameType_GetExtraReactionServices() { return RXS::services; }

uint32_t GameType_GetDrillClass(int32_t drill_kind) {
  return drill_kind >= 0 && drill_kind < 21 ? RXS::kDrillClass[drill_kind] : 0u;
}

void GameType_ResolveCelebrationTables() {
  for (CELEBRATION_TABLE& t : RXS::tables.celebrations)
    for (int32_t i = 0; i < t.count && t.records; ++i) {
      RXS::Resolve(&t.records[i].a);
      RXS::Resolve(&t.records[i].b);
    }
  if (GameMode_GetPlayType() != 6) return;
  for (auto& row : RXS::tables.turns)
    for (TURN_REACTION_ENTRY& e : row) {
      RXS::Resolve(&e.animation);
      const ANIM_CLIP* clip = e.animation.animation.get();
      if (!clip) continue;
      float out[4];
      e.root_turn = Anim_PredictRootTransform(clip, out, 1.0f, 0.0f, clip->duration);
      std::copy(out, out + 4, e.displacement);
      e.travel = std::sqrt(out[0] * out[0] + out[2] * out[2]);
    }
}
void GameType_ForgetExtraReactionClips() {
  for (CELEBRATION_TABLE& t : RXS::tables.celebrations)
    for (int32_t i = 0; i < t.count && t.records; ++i) t.records[i].a.animation = t.records[i].b.animation = nullptr;
  for (auto& row : RXS::tables.turns)
    for (TURN_REACTION_ENTRY& e : row) e.animation.animation = nullptr;
  for (auto& pair : RXS::tables.shot_disrupts)
    for (ANIM_REF& r : pair) r.animation = nullptr;
  for (REACH_ROW& r : RXS::tables.reach) r.a.animation = r.b.animation = nullptr;
}
void GameType_ResolveShotDisruptTable() {
  for (auto& pair : RXS::tables.shot_disrupts)
    for (ANIM_REF& r : pair) RXS::Resolve(&r);
}
void GameType_ResolveReachTable() {
  for (REACH_ROW& r : RXS::tables.reach) {
    RXS::Resolve(&r.a);
    RXS::Resolve(&r.b);
  }
}

void GameType_PlayChallengeCelebration(GAME_ACTOR* actor, int32_t grade) {
  uint32_t block[RXS::kParamWords];
  std::memset(block, ANIM_STATE_PARAMS_FILL, sizeof block);
  block[0] = static_cast<uint32_t>(grade);
  MultiAnim_SwitchAnimState(actor, &CELEBRATION_STATE, block);
}

void GameType_EnterCelebration(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const int32_t grade = std::clamp(Anim_StateParams<RXS::CELEBRATION_WORDS>(actor->anim_state)->grade, 0, 3);
  const CELEBRATION_TABLE& t = RXS::tables.celebrations[grade];
  const REACTION_RECORD* chosen = nullptr;
  uint32_t mask = 0;
  if (t.records && t.count > 0) {
    if (grade == 3 && t.class_masks) {
      const uint32_t drill_class = GameType_GetDrillClass(GameType_GetDrillKind());
      int32_t seen = 0;
      for (int32_t i = 0; i < t.count; ++i) {
        if (!(t.class_masks[i] & drill_class)) continue;
        ++seen;
        if (Util_RandomIntInRange(0, seen - 1) == 0) {
          chosen = &t.records[i];
          mask = t.class_masks[i];
        }
      }
      if (!chosen) {
        chosen = &t.records[0];
        mask = t.class_masks[0];
      }
    } else {
      chosen = &t.records[Util_RandomIntInRange(0, t.count - 1)];
    }
  }
  const ANIM_CLIP* clip = chosen ? GameType_GetReactionAnimation(chosen, 0) : nullptr;
  // The shipped and installed tables may hold no playable record: the
  // celebrant then stands in the default state.
  if (!clip) {
    GameType_SwitchToDefaultState(actor);
    return;
  }
  if (mask & 1u) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball) {
      if (!GameMode_IsLocalVariant2() && ball->holder && ball->holder != actor && ball->holder->kind == ACTOR_KIND_PLAYER)
        Ball_ReleaseFromHolder(ball, 8);
      ball->flags &= ~RXS::kBallTaken;
      Rules_GiveBallToActor(ball, actor);
    }
  }
  const REACTION_STATE_SERVICES& s = GameType_GetReactionStateServices();
  if (grade >= 1 && s.Player_PlayPositiveExpression) s.Player_PlayPositiveExpression(actor);
  if (grade == 0 && s.Player_PlayNegativeExpression) s.Player_PlayNegativeExpression(actor);
  RXS::Play(actor, clip, GameType_GetReactionBlend(clip, 0.0f), 0);
  GameType_SetReactionBusy(actor, 1);
}

void GameType_FinishCelebration(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  GameType_SetReactionBusy(actor, 0);
  Anim_DefaultFinish(actor, ended);
}

void GameType_ExitCelebration(GAME_ACTOR* actor) {
  if (GameType_IsDrillRunning() && GameType_GetDrillStage() == 13) GameType_SetDrillStage(14);
  Actor_ExitAnimState(actor);
}

int32_t GameType_IsInCelebration(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &CELEBRATION_STATE ? 1 : 0;
}

int32_t GameType_PlayTurnReaction(GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !actor->anim_state || GameType_IsReactionBusy(actor)) return 0;
  const float d = Player_GetDistanceToPoint(actor, point);
  const float* p = actor->physics ? actor->physics->position : point;
  const int32_t a = static_cast<int32_t>(Util_Atan2Angle16(point[0] - p[0], point[2] - p[2]));
  const int32_t f = GameType_GetActorFacing(actor);
  const float s = actor->scale;
  const TURN_REACTION_ENTRY* chosen = nullptr;
  int32_t seen = 0;
  for (const auto& row : RXS::tables.turns)
    for (const TURN_REACTION_ENTRY& e : row) {
      if (!e.animation.animation.get()) continue;
      if (!(d - 30.48f > e.travel * s)) continue;
      if (std::abs(RXS::Angle16(a - e.root_turn - f)) > 8191) continue;
      ++seen;
      if (Util_RandomIntInRange(0, seen - 1) == 0) chosen = &e;
    }
  if (!chosen) return 0;
  const ANIM_CLIP* clip = chosen->animation.animation.get();
  Anim_SwitchState(actor, &TURN_REACTION_STATE, 0);
  GameType_SetReactionBusy(actor, 1);
  float* window = actor->anim_state->target_record;
  window[0] = window[1] = window[2] = 0.0f;
  window[3] = 0.25f;
  window[4] = clip->duration;
  Player_StopNamedScript(actor);
  RXS::Play(actor, clip, 0.3f, RXS::Angle16(a - chosen->root_turn - f));
  return 1;
}

int32_t GameType_UpdateTurnReaction(GAME_ACTOR* actor) {
  if (actor && actor->anim_state && RXS::services.Anim_StepTimedAlignment)
    RXS::services.Anim_StepTimedAlignment(actor, actor->anim_state->target_record);
  return 0;
}

int32_t GameType_PlayShotDisrupt(GAME_ACTOR* actor, int32_t force) {
  if (!actor || !actor->anim_state || force) return 0;
  if (RXS::services.Rules_GetTrainingFlowState && RXS::services.Rules_GetTrainingFlowState() != 0) return 0;
  const uint32_t category = actor->anim_state->desc ? actor->anim_state->desc->id >> 24 : 0u;
  if (!MultiAnim_TestActorStateCategory(static_cast<int32_t>(category))) return 0;
  if (actor->anim_state->contact_flag) return 0;
  if (!Rules_FindBallInList(actor, nullptr)) return 0;
  GameType_SetReactionBusy(actor, 0);
  MultiAnim_SwitchAnimState(actor, &SHOT_DISRUPT_STATE, nullptr);
  GameType_SetReactionBusy(actor, 1);
  const int32_t pair = static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 3u);
  const int32_t left = (actor->anim_state->flag_word1 & 0x800000u) ? 1 : 0;
  ANIM_REF* ref = &RXS::tables.shot_disrupts[pair][left];
  const ANIM_CLIP* clip = Anim_GetRefAnimation(ref);
  const int32_t facing = actor->anim_player ? actor->anim_player->heading : 0;
  if (clip) RXS::Play(actor, clip, 0.2f, RXS::Angle16((actor->physics ? actor->physics->facing : facing) - facing));
  return 1;
}

int32_t GameType_IsGarbageTime(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || GameMode_GetPlayType() == 3) return 0;
  return Rules_GetState()->period > 3 && Rules_GetGameClock() <= 24.0f && Rules_GetScoreMargin(actor->team) > 9 ? 1 : 0;
}

int32_t GameType_ChooseReachRow(GAME_ACTOR* actor, int32_t* out_row, int32_t* out_mirrored) {
  GAME_ACTOR* holder = Actor_GetBallHandler();
  if (!actor || !holder || !holder->physics || !actor->physics) return 0;
  float point[4] = {holder->physics->position[0] + holder->physics->velocity[0], 0.0f,
                    holder->physics->position[2] + holder->physics->velocity[2], 1.0f};
  const int32_t b = static_cast<int32_t>(
      Util_Atan2Angle16(point[0] - actor->physics->position[0], point[2] - actor->physics->position[2]));
  const int32_t a = actor->physics->facing;
  const uint32_t far = actor->physics->move_distance > RXS::kReachFar ? 1u : 0u;
  int32_t seen = 0, chosen = -1, mirrored = 0;
  for (int32_t i = 0; i < REACH_ROWS; ++i) {
    const REACH_ROW& r = RXS::tables.reach[i];
    if (r.far != far) continue;
    const int32_t centre = Util_DegreesToAngle16(r.centre);
    const int32_t half = Util_DegreesToAngle16(r.half_window);
    const bool first = std::abs(RXS::Angle16(b - a - centre)) < half;
    const bool second = std::abs(RXS::Angle16(b - a + centre)) < half;
    if (!first && !second) continue;
    const int32_t m = first && second ? static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 1u) : (second ? 1 : 0);
    ++seen;
    if (Util_RandomIntInRange(0, seen - 1) == 0) {
      chosen = i;
      mirrored = m;
    }
  }
  if (chosen < 0) return 0;
  if (out_row) *out_row = chosen;
  if (out_mirrored) *out_mirrored = mirrored;
  return 1;
}

void GameType_EnterReach(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  GAME_ACTOR* holder = Actor_GetBallHandler();
  RXS::REACH_WORDS* w = Anim_StateParams<RXS::REACH_WORDS>(actor->anim_state);
  w->holder = holder;
  const bool allowed = actor->kind == ACTOR_KIND_PLAYER && holder && holder->kind == ACTOR_KIND_PLAYER &&
                       GameType_GetReactionGameState() == REACTION_STATE_LIVE && !GameType_IsReactionBusy(actor) &&
                       GameType_TestRuleBit(0, 16) && !GameType_IsGarbageTime(actor);
  int32_t row = 0, mirrored = 0;
  const ANIM_CLIP* clip = nullptr;
  if (allowed && GameType_ChooseReachRow(actor, &row, &mirrored)) {
    REACH_ROW& r = RXS::tables.reach[row];
    clip = Anim_GetRefAnimation(mirrored ? &r.b : &r.a);
  }
  if (!clip) {
    GameType_SwitchToDefaultState(actor);
    return;
  }
  GameType_SetReactionBusy(actor, 1);
  const int32_t facing = actor->anim_player ? actor->anim_player->heading : actor->physics->facing;
  RXS::Play(actor, clip, 0.25f, RXS::Angle16(actor->physics->facing - facing));
}

int32_t GameType_UpdateReach(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  GAME_ACTOR* holder = Anim_StateParams<RXS::REACH_WORDS>(actor->anim_state)->holder;
  const ANIM_CLIP* clip = RXS::Current(actor);
  const float t = actor->anim_player && actor->anim_player->layer_a ? actor->anim_player->layer_a->time : 0.0f;
  const ANIM_EVENT* e = clip ? Anim_FindEvent(clip, 43) : nullptr;
  const bool passed = e && t >= e->time;
  if (!passed && holder && holder->physics &&
      Player_GetDistanceSqToPoint(actor, holder->physics->position) < RXS::kReachNearSq &&
      RXS::services.Ball_OnHolderReached)
    RXS::services.Ball_OnHolderReached(holder, actor);
  return 0;
}

int32_t GameType_IsInReactionFamily(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return 0;
  const ANIM_STATE_DESC* d = actor->anim_state->desc;
  const uint32_t category = d->id >> 24;
  // Of the animation system's states only the basket-facing wait exists.
  return d == &REACTION_STATE || d == &MOVE_REACTION_STATE || d == &CELEBRATION_STATE ||
                 GameType_IsInPose(actor) || category == 64 || category == 65 || d == &ANIM_STATE_BASKET_WAIT
             ? 1
             : 0;
}

void GameType_EndReactionFamily(GAME_ACTOR* actor) {
  if (GameType_IsInReactionFamily(actor)) GameType_SwitchToDefaultState(actor);
}
