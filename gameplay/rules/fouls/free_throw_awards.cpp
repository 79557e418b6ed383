/*
 * Decides what a foul gives and keeps the free-throw trip's state, along with tests for
 * interference and for the court's bounds. An award fills the shared scoring state with shooter,
 * kind and shot count and sets the free-throw kind; a foul award then also starts the hand-over,
 * whose pending flag the wait test reads. Cancelling empties the shots left and settles who
 * restarts play. Much of it depends on the play type, the era year and rule bits, and optional
 * services are checked for null before they are called.
 */
#include "gameplay/rules/fouls/free_throw_awards.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/game_mode/settings/game_settings.h"

namespace free_throw_awards_local {
constexpr uint32_t kCounts = 0x200u, kThree = 0x400u;
constexpr int32_t kJumpShotCategory = 10;
constexpr int32_t kNoInterferenceCategory = 0x50;
constexpr int32_t kFreeThrowRating = 5;
constexpr uint32_t kHeadingControl = 0x4000u;
constexpr float kBasketDepth = 1274.445f;
constexpr float kCourtHalfWidth = 762.0f, kCourtHalfLength = 1432.56f;

bool NoAwards() {
  const int32_t type = GameMode_GetPlayType();
  return type == 4 || type == 5 || (type == 3 && GameMode_GetPlayTypeOption() == 2);
}
int32_t EraYear() {
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  return GameMode_GetPlayType() == 8 && sv->GameMode_GetHistoricEraYear ? sv->GameMode_GetHistoricEraYear() : 0;
}
// Year 0 means no era applies, so the historic rules stay off outside play type 8 or without the
// era service.
bool HistoricBy(int32_t year) {
  const int32_t era = EraYear();
  return era > 0 && era <= year;
}
bool Holds(const GAME_ACTOR* actor) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && actor && ball->holder == actor;
}
int32_t Rating5(const GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  return s ? Player_GetRating(s, kFreeThrowRating) : 0;
}
}  // namespace free_throw_awards_local

namespace FTAL = free_throw_awards_local;

// Takes the fouling side, not the side that shoots. More than one late foul is enough whatever the
// period count, and a period of 0 or less counts as in the penalty.
int32_t Rules_IsTeamInPenalty(const TEAM_GAME_RECORD* team) {
  if (!team || !team->court_side) return 0;
  const RULES_COURT_SIDE* side = team->court_side;
  if (side->late_fouls > 1) return 1;
  const int32_t period = Rules_GetState()->period;
  if (period <= 0) return 1;
  const int32_t limit = period > 4 ? RULES_OVERTIME_FOUL_LIMIT : Rules_GetScoringState()->penalty_foul_limit;
  return side->period_fouls >= limit ? 1 : 0;
}

// The cases are tried in order: shooting foul, penalty, team foul limit, then the old-era rule. A
// return of 0 leaves any earlier award untouched, while *out_shooting has been cleared by then.
int32_t Rules_AwardFoulFreeThrows(GAME_ACTOR* fouled, GAME_ACTOR* fouler, int32_t attempt, int32_t* out_shooting,
                                  int32_t shooting) {
  if (out_shooting) *out_shooting = 0;
  if (FTAL::NoAwards() || !fouled || !fouler) return 0;
  int32_t kind = 0, shots = 0;
  const bool jump_shot = attempt && Rules_GetRuleChance15(fouler) > 0.01f && MultiAnim_IsInShotState(fouled) &&
                         Anim_GetStateCategory(fouled) == FTAL::kJumpShotCategory;
  if (shooting || jump_shot) {
    kind = 1;
    // With the ball still in his hands the fouled player's position decides between 2 and 3 shots;
    // once it has left them, the three flag on the ball does.
    if (FTAL::Holds(fouled)) {
      shots = 2 + (GameType_TestRuleBit(0, 22) && Rules_IsActorBeyondArc(fouled) ? 1 : 0);
    } else {
      const GAME_BALL* ball = Ball_GetCurrentBall();
      shots = ball && (ball->flags & FTAL::kThree) ? 3 : 2;
    }
    if (out_shooting) *out_shooting = 1;
    Rules_NoteShootingFoul(fouled);
  } else if (Rules_IsTeamInPenalty(fouler->team)) {
    kind = 3;
    shots = 2;
  } else if (fouler->team && fouler->team->court_side &&
             fouler->team->court_side->period_fouls >= Rules_GetScoringState()->team_foul_limit) {
    kind = 2;
    shots = 2;
  } else {
    // Below both limits a foul gives shots only in an era up to 1972 and only to the side on
    // offence: two in the backcourt, otherwise one.
    if (fouled->team != Rules_GetState()->offence || !FTAL::HistoricBy(1972)) return 0;
    const bool back = Rules_IsActorTouchingBackcourt(fouled) != 0;
    kind = back ? 1 : 10;
    shots = back ? 2 : 1;
  }
  // Up to 1980 a backcourt foul is raised to three shots: in era 1975 a penalty foul there goes
  // from kind 3 with 2 shots to kind 8 with 3. The two results of the old-era branch above are
  // left out, so its backcourt foul stays at two.
  if (kind != 10 && !(kind == 1 && !shooting && !jump_shot) && FTAL::HistoricBy(1980) &&
      Rules_IsActorTouchingBackcourt(fouled)) {
    kind = 8;
    shots = 3;
  }
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->award = RULES_FREE_THROW_AWARD{fouled, kind, shots, shots, 0};
  Rules_SetFreeThrowKind(kind);
  Rules_StartFreeThrowHandOver();
  return 1;
}

void Rules_StartFreeThrowHandOver() {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->trip_started = 1;
  s->trip_timer = 0.0f;
}
int32_t Rules_IsFreeThrowHandOverPending() { return Rules_GetScoringState()->trip_started != 0 ? 1 : 0; }
void Rules_EndFreeThrowHandOver() { Rules_GetScoringState()->trip_started = 0; }

// Answers 1 only while a hand-over is pending, once the ball is in one of four states or an
// on-court player other than the shooter holds it. A holder who is not on court does not end the
// wait.
int32_t Rules_IsFreeThrowWaitOver() {
  if (!Rules_IsFreeThrowHandOverPending()) return 0;
  const int32_t state = Rules_GetBallState();
  if (state == 0 || state == 2 || state == 7 || state == 8) return 1;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  return holder && holder != Rules_GetScoringState()->award.shooter && Rules_IsOnCourtPlayer(holder) ? 1 : 0;
}

int32_t Rules_AwardTechnicalFreeThrows(GAME_ACTOR* shooter, TEAM_GAME_RECORD* team, int32_t count) {
  if (!shooter && team) {
    // Starting at -1 lets a player rated 0 be chosen, and the strict comparison keeps the first of
    // equals.
    int32_t best = -1;
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
      if (!Rules_IsOnCourtPlayer(a)) continue;
      const int32_t r = FTAL::Rating5(a);
      if (r > best) {
        best = r;
        shooter = a;
      }
    }
  }
  if (!shooter) return 0;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  // Unlike a foul award, this does not start the hand-over.
  s->award = RULES_FREE_THROW_AWARD{shooter, 7, count, count, 0};
  Rules_SetFreeThrowKind(7);
  return 1;
}

// Each path ends in game state 8 with no shots left. Without a player or his team, possession is
// not touched.
void Rules_CancelFreeThrows(GAME_ACTOR* player, int32_t give_away) {
  Rules_ClearPendingHook();
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->award.left = 0;
  if (!player || !player->team) {
    GameType_SetState(8);
    return;
  }
  TEAM_GAME_RECORD* own = player->team;
  TEAM_GAME_RECORD* other = own->opponent;
  // The player's own team keeps the ball when nothing is to be given away, or when the
  // winner's-ball setting overrides the give-away.
  if (!give_away || (Rules_GetScoringServices()->GameMode_IsWinnersBallOn && Rules_GetScoringServices()->GameMode_IsWinnersBallOn())) {
    Rules_SetCheckBallSpot(player, own);
  } else if (GameType_TestRuleBit(2, 5)) {
    Rules_SetCheckBallSpot(Rules_FirstPlayer(other), other);
  } else {
    RULES_STATE* r = Rules_GetState();
    // The sides are assigned before the baseline set-up so that it runs with the other team on
    // offence.
    r->offence = other;
    r->defence = own;
    Rules_SetUpBaselineRestart();
  }
  GameType_SetState(8);
}

void Rules_SetStoppage(int32_t kind) {
  RULES_STATE* r = Rules_GetState();
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  r->stoppage_kind = kind;
  if (kind != 2 && sv->ScriptBind_RaiseGameEvent) sv->ScriptBind_RaiseGameEvent(225);
  if (sv->Camera_StartShake) sv->Camera_StartShake(kind ? 0.1f : 0.065f, kind ? 0.02f : 0.01f);
  const bool restored = sv->Arena_IsRestoredFromSnapshot && sv->Arena_IsRestoredFromSnapshot();
  const bool league = sv->GameMode_IsStoppageLeagueOption && sv->GameMode_IsStoppageLeagueOption();
  // A restored snapshot takes precedence and gives 10 for any kind. Otherwise kind 0 gives 20, and
  // other kinds give 60, or 100 with the league option.
  r->stoppage_value = restored ? 10.0f : kind ? (league ? 100.0f : 60.0f) : 20.0f;
}

int32_t Rules_IsThreePointPosition(const GAME_ACTOR* actor) {
  return GameType_TestRuleBit(0, 22) && Rules_IsActorBeyondArc(actor) ? 1 : 0;
}

int32_t Rules_IsInterferenceTouch(GAME_BALL* ball, GAME_ACTOR* player) {
  if (!ball || ball->state != 3 || !(ball->flags & FTAL::kCounts)) return 0;
  const int32_t state = Rules_GetGameState();
  if (state != 10 && state != 18) return 0;
  const GAME_ACTOR* shooter = ball->shooter;
  // When the shooter's controller carries this flag, the ball's heading alone decides; the
  // toucher's animation and the goaltending service are not consulted.
  if (shooter && shooter->controller && (shooter->controller->assist_flags & FTAL::kHeadingControl))
    return Rules_IsBallHeadingToBasket(ball, shooter);
  if (player && Anim_GetStateCategory(player) == FTAL::kNoInterferenceCategory) return 0;
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  if (!sv->Ball_IsGoaltendingTouch) return 0;
  return sv->Ball_IsGoaltendingTouch(ball, Rules_IsOnCourtPlayer(player) ? player : nullptr);
}

int32_t Rules_IsBallHeadingToBasket(const GAME_BALL* ball, const GAME_ACTOR* shooter) {
  if (!ball || !shooter || !shooter->team) return 0;
  const float z = static_cast<float>(Actor_GetAttackDirection(shooter->team)) * FTAL::kBasketDepth;
  const float dx = -ball->position[0], dz = z - ball->position[2];
  // The dot product of the floor-plane offset to the basket and the velocity; height is ignored.
  // Attacking +z with the ball at x 0, z 1000 and moving at +500 in z, 274.445 * 500 is positive,
  // so 1; from z 1300 the offset is negative, so 0.
  return dx * ball->velocity[0] + dz * ball->velocity[2] > 0.0f ? 1 : 0;
}

// Returns 1 when the player is inside the bounds, despite the name, and also when there is no
// player or physics. The margin shrinks the court on every side, and each excess carries the sign
// of its coordinate: with margin 10 and x -760, the limit is 752 and x_excess is -8.
int32_t Player_MeasureFeetOutOfBounds(GAME_ACTOR* player, float margin, float* x_excess, float* z_excess) {
  if (x_excess) *x_excess = 0.0f;
  if (z_excess) *z_excess = 0.0f;
  if (!player || !player->physics) return 1;
  const float* p = player->physics->position;
  const float x_over = std::fabs(p[0]) - (FTAL::kCourtHalfWidth - margin);
  const float z_over = std::fabs(p[2]) - (FTAL::kCourtHalfLength - margin);
  if (x_excess && x_over > 0.0f) *x_excess = std::copysign(x_over, p[0]);
  if (z_excess && z_over > 0.0f) *z_excess = std::copysign(z_over, p[2]);
  return x_over <= 0.0f && z_over <= 0.0f ? 1 : 0;
}

int32_t Rules_IsActorOutOfBounds(GAME_ACTOR* actor) {
  if (!actor || Rules_GetGameState() != 10 || !GameType_TestRuleBit(0, 1)) return 0;
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  // An empty bounds service counts as bounds on; only one that answers 0 turns the test off.
  if (sv->Arena_AreBoundsOn && !sv->Arena_AreBoundsOn()) return 0;
    return Player_MeasureFeetOutOfBounds(actor, RULES_BOUNDS_FOOT_MARGIN, nullptr, nullptr) ? 0 : 1;
}
