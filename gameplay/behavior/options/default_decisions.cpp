#include "gameplay/behavior/options/default_decisions.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/rules/court/rules_basket.h"

namespace default_decisions_local {

bool Computer(const GAME_ACTOR* a) { return a && (!a->controller || a->controller->user_slot < 0); }
bool Live() { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }

int32_t ClassifyHolder(GAME_ACTOR* a) {
  if (!Computer(a) || !Live() || !Actor_IsHoldingBall(a)) return BEHAVIOR_HOLDER_NONE;
  return Actor_GetClockTimeLeft() <= BEHAVIOR_DEFAULT_SHOOT_CLOCK ? 2 : 0;
}

int32_t IsExcludedReceiver(GAME_ACTOR* r);

int32_t DecidePass(GAME_ACTOR* a, float min_openness, float near, float far) {
  if (!Computer(a) || !Live() || !Actor_IsHoldingBall(a) || !a->team || !a->physics) return 0;
  const bool band = near > 0.0f || far > 0.0f;
  GAME_ACTOR* best = nullptr;
  float best_score = min_openness;
  for (GAME_ACTOR* r = a->team->first_player; r; r = Actor_GetNextTeammate(r)) {
    if (r == a || !r->physics || IsExcludedReceiver(r)) continue;
    const float d = Player_GetDistanceTo(a, r);
    if (band && (d < near || d > far)) continue;
    MOVE_DECISION decision{};
    const float score = CourtEval_ScorePassTarget(&decision, a, r, 0);
    if (score >= best_score && (!best || score > best_score)) {
      best = r;
      best_score = score;
    }
  }
  if (!best) return 0;
  Behavior_RequestPass(a, best, 0);
  return 1;
}

int32_t IsReadyState(const GAME_ACTOR* a) {
  return Computer(a) && Live() && Actor_IsHoldingBall(a) && !Behavior_HasFlag10Entry(const_cast<GAME_ACTOR*>(a))
             ? 1
             : 0;
}

int32_t WithinShootingReach(const GAME_ACTOR* a) {
  return a && Rules_GetDistanceToBasket(a) <= Behavior_GetRatedRange(a) ? 1 : 0;
}

constexpr BEHAVIOR_DECISIONS kDecisions = {ClassifyHolder, nullptr, DecidePass, IsReadyState, WithinShootingReach};

// Along the attack of the receiver's side: z times its attack direction.
float Ahead(const GAME_ACTOR* a, const float* point) {
  return point[2] * static_cast<float>(Actor_GetAttackDirection(a->team));
}

int32_t IsExcludedReceiver(GAME_ACTOR* r) {
  if (!r || !r->physics || !r->team) return 1;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* h = ball->holder;
  if (!h || h == r || h->team != r->team) return 0;
  return Ahead(r, ball->position) > 0.0f && Ahead(r, r->physics->position) < 0.0f ? 1 : 0;
}

constexpr int32_t kCategoryFree = 0x0f;
constexpr int32_t kCategoryCatch = 0x11;

// A holder locked in his animation state cannot start a pass: a pass asked
// for then would wait in the state and leave from wherever he is when it
// ends. Free movement and a catch that may already act do not hold him.
int32_t CanPassNow(GAME_ACTOR* a) {
  if (!a || !Actor_IsHoldingBall(a)) return 0;
  const ANIM_STATE* s = a->anim_state;
  if (!s || !(s->state_flags & 1u)) return 1;
  const int32_t category = Anim_GetStateCategory(a);
  if (category == kCategoryFree) return 1;
  return category == kCategoryCatch && s->catch_word == 0 && Anim_CanCatchInState(a) ? 1 : 0;
}

// The half-court read. A computer holder with an open lane drives
// (TestDriveLane, flag 0). One who has held the ball for kSizeUp and has
// no open shot where he stands passes to a team-mate with the better shot:
// within his rated range, his shot openness (by the passer's clock)
// kBetterShot above the holder's (a holder out of his range counts
// kNoShot), open enough to be passed to, the lane to him clear. The most
// open shooter gets the ball, the first of equal ones.
constexpr float kSizeUp = 1.5f;
constexpr float kPassOpenness = 0.6f;
constexpr uint32_t kPassMask = 0x20100u;
constexpr float kNoShot = -3.0f;
constexpr float kBetterShot = 0.5f;

// The drive through an open lane. Nobody may stand in his lane (within
// 304.8, his detour through the defender short); with flag 1 (the break)
// nobody may stand in his way all the way to the basket, with flag 0 no
// defender may press him and his way must be clear for the next 365.76,
// and he must be within kDriveReach. Inside his finish range he finishes
// instead; a holder who drives already goes on. On the end line (beyond
// kBaselineZ) no lane leads in: the drive would run along the line and
// never end.
constexpr float kDriveReach = 883.92f;
constexpr float kBaselineZ = 1243.965f;
int32_t TestDriveLane(GAME_ACTOR* a, int32_t flag) {
  if (!Computer(a) || !Live() || !CanPassNow(a) || !a->team || !a->physics) return 0;
  if (Behavior_FindEntry(a, &BEHAVIOR_HANDLER_SET_PLAY)) return 0;
  if (a->physics->position[2] > kBaselineZ || a->physics->position[2] < -kBaselineZ) return 0;
  const float d = Rules_GetDistanceToBasket(a);
  if (d <= Anim_GetFinishRange(a) || !Behavior_IsDriveLaneOpen(a)) return 0;
  if (flag ? !Behavior_IsPathToBasketClear(a, d) : d > kDriveReach || !Behavior_MayAttackBasket(a)) return 0;
  Behavior_StartDrive(a, 0);
  return 1;
}

int32_t DecideHalfCourt(GAME_ACTOR* a) {
  if (!Computer(a) || !Live() || !CanPassNow(a) || !a->team || !a->physics) return 0;
  if (GameType_GetDrillActor(a->team)) return 0;
  if (TestDriveLane(a, 0)) return 1;
  if (GameTimer_GetRootSeconds() - Ball_GetCurrentBall()->state_time < kSizeUp) return 0;
  BEHAVIOR_SHOT_CONTEXT clock{};
  Behavior_InitShotContext(&clock, a);
  const float own = WithinShootingReach(a) ? Behavior_ScoreShotOpenness(a, a, &clock) : kNoShot;
  if (own > 0.0f) return 0;
  GAME_ACTOR* best = nullptr;
  float best_shot = own + kBetterShot;
  for (GAME_ACTOR* r = a->team->first_player; r; r = Actor_GetNextTeammate(r)) {
    if (r == a || !r->physics || (r->flags & 3u) || IsExcludedReceiver(r) || Actor_IsPassRefused(r)) continue;
    if (r->anim_state && (r->anim_state->state_flags & 1u)) continue;
    if (!WithinShootingReach(r)) continue;
    const float shot = Behavior_ScoreShotOpenness(r, a, &clock);
    if (shot < best_shot || (best && shot == best_shot)) continue;
    if (MultiAnim_IsPassLaneBlocked(a, r) || !MultiAnim_CanPassTo(a, r)) continue;
    if (CourtEval_ScorePassTarget(nullptr, a, r, kPassMask) < kPassOpenness) continue;
    best = r;
    best_shot = shot;
  }
  if (!best) return 0;
  Behavior_RequestPass(a, best, 0);
  return 1;
}

BEHAVIOR_HOLDER_DECISIONS MakeHolderDecisions() {
  BEHAVIOR_HOLDER_DECISIONS d{};
  d.test_drive_lane = TestDriveLane;
  d.decide_half_court = DecideHalfCourt;
  d.can_pass_now = CanPassNow;
  d.is_excluded_receiver = IsExcludedReceiver;
  return d;
}
const BEHAVIOR_HOLDER_DECISIONS kHolderDecisions = MakeHolderDecisions();

}  // namespace default_decisions_local

const BEHAVIOR_DECISIONS* Behavior_GetDefaultDecisions() { return &default_decisions_local::kDecisions; }
const BEHAVIOR_HOLDER_DECISIONS* Behavior_GetDefaultHolderDecisions() {
  return &default_decisions_local::kHolderDecisions;
}
