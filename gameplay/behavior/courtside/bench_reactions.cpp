#include "gameplay/behavior/courtside/bench_reactions.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/behavior/launchers/stand_spots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/records/ratings/rating_scheme.h"

const float BEHAVIOR_STAGGER_DELAYS[BEHAVIOR_STAGGER_ENTRIES] = {0.15f, 0.0f,  0.35f, 0.15f, 0.05f, 0.2f,
                                                                  0.45f, 0.15f, 0.35f, 0.1f,  0.25f};
const uint32_t BEHAVIOR_SEAT_APPROACH_HASHES[BEHAVIOR_SEAT_APPROACHES] = {0x123b03d2u, 0xe8343eb1u, 0xf2f87ce9u,
                                                                          0x08f7418au};
static_assert(BEHAVIOR_SEAT_APPROACHES == 4, "the seat module's four approaches");

namespace bench_reactions_local {

// The one cycle counter of every staggered reaction: it lives for the match
// (a game start sets it back to 0, so a second match in one process draws
// the same delays as the first) and within it only wraps.
int32_t stagger = 0;

constexpr float kSeatDrop = 0.6f;
constexpr float kFirstMove = 0.4f;
constexpr int32_t kStateSeventeen = 17;
constexpr int32_t kStarEvent = 19;
constexpr int32_t kSubstituteEvent = 23;
constexpr float kStarMomentum = 0.6f;
constexpr int32_t kStarRating = 70;
constexpr float kStarZ = 518.16f;
constexpr float kStarX = 640.08f;
constexpr int32_t kWalkCone = 0x2AAB;
constexpr float kWalkReach = 152.4f;
constexpr int32_t kClearAngle = 0x1555;
constexpr int32_t kNoStandHeading = static_cast<int16_t>(0xC000);
constexpr uint16_t kSeatHalfBits = (1u << 2) | (1u << 3);

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float Now() { return GameTimer_GetRootSeconds(); }

float StaggeredStart() {
  stagger = (stagger + 1) % BEHAVIOR_STAGGER_ENTRIES;
  return Now() + 2.0f * BEHAVIOR_STAGGER_DELAYS[stagger];
}

void Single(GAME_ACTOR* actor, int32_t move) {
  if (!actor) return;
  const float r = Draw();
  if (r >= kSeatDrop && !Behavior_IsStanding(actor)) return;
  Behavior_PushTimedReaction(actor, StaggeredStart(), move);
}

void Either(GAME_ACTOR* actor, int32_t first, int32_t second) {
  if (!actor) return;
  const int32_t move = Draw() < kFirstMove ? first : second;
  Behavior_PushTimedReaction(actor, StaggeredStart(), move);
}

int32_t Column(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_BENCH && a->team ? a->team->bench_column : 1; }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

int32_t AngleTo(const GAME_ACTOR* a, const float p[4]) {
  const float* q = Position(a);
  return static_cast<int32_t>(Util_Atan2Angle16(p[0] - q[0], p[2] - q[2]));
}

int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }

// The seat module's approach animations, resolved on first use in a match.
ANIM_REF approaches[BEHAVIOR_SEAT_APPROACHES] = {
    {0x123b03d2u, {}}, {0xe8343eb1u, {}}, {0xf2f87ce9u, {}}, {0x08f7418au, {}}};

void ResetApproaches() {
  for (int32_t i = 0; i < BEHAVIOR_SEAT_APPROACHES; ++i) approaches[i] = ANIM_REF{BEHAVIOR_SEAT_APPROACH_HASHES[i], {}};
}

struct APPROACH {
  const ANIM_CLIP* clip;
  float pose[4];
  int32_t start_facing;
};

// The approach whose start facing lies nearest the heading to the target
// (the first on ties); none when no approach resolves.
APPROACH ChooseApproach(const GAME_ACTOR* actor, const float target[4], int32_t facing) {
  APPROACH best{nullptr, {target[0], target[1], target[2], target[3]}, facing};
  const int32_t heading = AngleTo(actor, target);
  int32_t best_diff = 0x8000;
  for (ANIM_REF& ref : approaches) {
    if (!Anim_IsNamedHash(ref.name_hash)) continue;
    const ANIM_CLIP* clip = Anim_GetRefAnimation(&ref);
    if (!clip) continue;
    float pose[4];
    int32_t start = 0;
    Anim_SolveRootStart(clip, target, 0.0f, clip->duration, facing, actor->scale != 0.0f ? actor->scale : 1.0f, pose,
                        &start, 1);
    const int32_t d = AbsDiff(start, heading);
    if (d < best_diff) {
      best_diff = d;
      best = APPROACH{clip, {pose[0], pose[1], pose[2], pose[3]}, start};
    }
  }
  return best;
}

}  // namespace bench_reactions_local

namespace BRL = bench_reactions_local;

const BEHAVIOR_DESC Behavior_TimedReaction = {&Player_UpdateBenchReaction, nullptr, 0, &Behavior_TimedReaction};

int32_t Behavior_GetReactionStagger() { return BRL::stagger; }


void Behavior_ResetEventReactions() {
  BRL::ResetApproaches();
  BRL::stagger = 0;
}

BEHAVIOR_ENTRY* Behavior_PushTimedReaction(GAME_ACTOR* actor, float start_time, int32_t move) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_TimedReaction, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  BEHAVIOR_TIMED_REACTION_PARAMS* p = Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(e);
  if (!p) return nullptr;
  p->start_time = start_time;
  p->move = move;
  p->column = BRL::Column(actor);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushMoveAtTime(GAME_ACTOR* actor, float start_time, int32_t move) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_RequestMoveAtTime, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  BEHAVIOR_MOVE_WORDS* p = Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(e);
  if (!p) return nullptr;
  p->time = start_time;
  p->move = move;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToBenchSeat(GAME_ACTOR* actor, float stick_magnitude) {
  if (!actor) return nullptr;
  float target[4];
  Player_GetStandTarget(actor, 1, target);
  int32_t facing = BRL::kNoStandHeading;
  float kind_point[4];
  if (Player_GetKindStandPosition(actor, kind_point, &facing) == PLAYER_STAND_NONE) facing = BRL::kNoStandHeading;
  const BRL::APPROACH a = BRL::ChooseApproach(actor, target, facing);

  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ReturnToSpot, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  BEHAVIOR_RETURN_TO_SPOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RETURN_TO_SPOT_PARAMS>(e);
  if (!p) return nullptr;
  p->stage = 0;
  for (int32_t k = 0; k < 4; ++k) p->target[k] = a.pose[k];
  p->start_facing = a.start_facing;
  p->animation = static_cast<int32_t>(Window_ToOffset(a.clip));
  p->speed = stick_magnitude;
  if (COLLISION_BODY* body = actor->body) {
    body->kind_mask = static_cast<uint16_t>(body->kind_mask | BRL::kSeatHalfBits);
    body->flags = (body->flags & ~BEHAVIOR_BODY_AI_BIT6) | BEHAVIOR_BODY_AI_BIT0;
  }
  return e;
}

void Behavior_React134(GAME_ACTOR* actor, int32_t) { BRL::Single(actor, 134); }
void Behavior_React135(GAME_ACTOR* actor, int32_t) { BRL::Single(actor, 135); }
void Behavior_React136(GAME_ACTOR* actor, int32_t) { BRL::Single(actor, 136); }
void Behavior_React138(GAME_ACTOR* actor, int32_t) { BRL::Single(actor, 138); }
void Behavior_React139(GAME_ACTOR* actor, int32_t) { BRL::Single(actor, 139); }
void Behavior_React140Or145(GAME_ACTOR* actor, int32_t) { BRL::Either(actor, 140, 145); }
void Behavior_React141Or145(GAME_ACTOR* actor, int32_t) { BRL::Either(actor, 141, 145); }
void Behavior_React142Or144(GAME_ACTOR* actor, int32_t) { BRL::Either(actor, 142, 144); }
void Behavior_React148Now(GAME_ACTOR* actor, int32_t) {
  if (actor) Behavior_PushTimedReaction(actor, BRL::Now(), 148);
}

void Behavior_OnSubstituteEnter(GAME_ACTOR* actor, int32_t) {
  if (!actor) return;
  GAME_ACTOR* leaving = nullptr;
  GAME_ACTOR* entering = nullptr;
  if (!TeamAI_GetSubstitutionPair(actor->team, &leaving, &entering) || entering != actor || !leaving) return;
  float point[4];
  for (int32_t k = 0; k < 4; ++k) point[k] = BRL::Position(leaving)[k];
  Behavior_ClearStack(actor);
  Behavior_PushGoToStandSpot(actor, point, BRL::kSubstituteEvent, BEHAVIOR_REACTION_WALK_SPEED);
}

void Behavior_OnReturnToPlaces(GAME_ACTOR* actor, int32_t argument) {
  if (!actor) return;
  Behavior_PushBenchIdle(actor);
  if (argument == 1) {
    Behavior_PlaceAtStandSpot(actor);
    return;
  }
  const int32_t slow =
      GameType_GetCurrentStateId() == BRL::kStateSeventeen || GameType_GetPreviousStateId() == BRL::kStateSeventeen;
  Behavior_PushWalkToBenchSeat(actor, slow ? BEHAVIOR_REACTION_SLOW_WALK_SPEED : BEHAVIOR_REACTION_WALK_SPEED);
}

void Behavior_HandleEvent20(GAME_ACTOR* actor, int32_t) { Player_WarpToStandSpot(actor); }

int32_t Behavior_IsSpotOpenForWalk(GAME_ACTOR* actor, const float target[4], int32_t allowance) {
  if (!actor || !target) return 0;
  if (BRL::AbsDiff(BRL::AngleTo(actor, target), Anim_GetActorFacing(actor)) >= BRL::kWalkCone) return 0;
  const float* p = BRL::Position(actor);
  if (Util_Hypot(target[0] - p[0], target[2] - p[2]) >= BRL::kWalkReach) return 0;
  if (!Behavior_IsSpotClearOfAll(actor, target, BRL::kClearAngle)) return 0;
  return Actor_StepToPoint(actor, target, allowance, 0) ? 1 : 0;
}

int32_t Behavior_IsSpotClearOfAll(GAME_ACTOR* actor, const float target[4], int32_t angle) {
  if (!actor || !target) return 0;
  GAME_ACTOR* heads[] = {Actor_GetFirstPlayer(), Actor_GetFirstBench(), Actor_GetKindHead(ACTOR_KIND_COACH),
                         Actor_GetKindHead(ACTOR_KIND_SECOND_COACH)};
  for (GAME_ACTOR* head : heads)
    for (GAME_ACTOR* o = head; o; o = Actor_GetNextOfKind(o))
      if (o != actor && !Player_IsSpotClearOf(actor, o, target, angle)) return 0;
  return 1;
}

void Behavior_CheckStarPassesBench(GAME_ACTOR* player) {
  if (!player || !player->team) return;
  if (Behavior_GetCrowdMomentum() < BRL::kStarMomentum) return;
  const PLAYER_ACTOR* pa = Actor_AsPlayer(player);
  if (!pa || !pa->player || RosterRecord_GetRating03(pa->player) < BRL::kStarRating) return;
  TEAM_GAME_RECORD* opposing = player->team->opponent;
  if (!opposing) return;
  float marker[4];
  if (!Behavior_GetSideMarker(opposing == Player_GetTeamGameRecord(0) ? 0 : 1, 0, marker)) return;
  const float* p = BRL::Position(player);
  const int32_t beyond = marker[2] > 0.0f ? p[2] > BRL::kStarZ : p[2] < -BRL::kStarZ;
  if (beyond && p[0] > BRL::kStarX) Player_BroadcastEventHook(opposing, BRL::kStarEvent, 0);
}

int32_t Behavior_IsStanding(const GAME_ACTOR* actor) {
  const int32_t s = actor && actor->anim_state ? actor->anim_state->sideline_state : 0;
  return s == 0 || s == 7 ? 1 : 0;
}

int32_t Behavior_IsEventHookAllowed(const GAME_ACTOR*, int32_t) { return 1; }
void Behavior_PrepareEventHook(GAME_ACTOR*) {}
