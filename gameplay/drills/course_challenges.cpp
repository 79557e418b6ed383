#include "gameplay/drills/course_challenges.h"

#include <cmath>
#include <numbers>

#include "engine/input/actor_controller.h"
#include "engine/math/point_table.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_rows.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/reactions/special_states.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"

namespace course_challenges_local {

// LINE_COURSE's typed view of the drill scratch block.
struct LINE_SCRATCH {
  const void* props[LINE_COURSE_LINES];
  int32_t touches[LINE_COURSE_LINES];
  int32_t latch;
};
struct COURSE_DEFENDER {
  int32_t angle;  // 16-bit units on its circle
  float speed;    // cm/s along the circle
  int32_t beaten;
};
// DRIBBLE_COURSE's.
struct DRIBBLE_SCRATCH {
  COURSE_DEFENDER defenders[2];
  float reaction_time;
  float reaction_delay, top_speed, top_acceleration;
  float blink_time;
  int32_t blink;
};
static_assert(sizeof(LINE_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
static_assert(sizeof(DRIBBLE_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
LINE_SCRATCH& Line() { return *static_cast<LINE_SCRATCH*>(CourtEval_GetDrillScratch()); }
DRIBBLE_SCRATCH& Dribble() { return *static_cast<DRIBBLE_SCRATCH*>(CourtEval_GetDrillScratch()); }

constexpr float kUnitsToRadians = 2.0f * std::numbers::pi_v<float> / 65536.0f;
constexpr uint32_t kLineTurnMove = 0x1000000u;
constexpr uint32_t kLineTouch = 0x2000000u;

GAME_ACTOR* Trainee(int32_t kind) { return GameType_GetChallengeRoleActor(kind, 0); }
bool Blocked() { return GameType_IsChallengeInputBlocked() != 0; }
float Now() { return Rules_Now(); }
void AttackDirections(int32_t home) {
  if (TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(0); t && t->court_side) t->court_side->attack_direction = home;
  if (TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(1); t && t->court_side) t->court_side->attack_direction = -home;
}

}  // namespace course_challenges_local

namespace CCL = course_challenges_local;

// ---- LINE_COURSE ----

void GameType_AdvanceLineCourse(ChallengeRecord* r, int32_t t) {
  if (!r || (*r)[CHALLENGE_WORD_KIND] != CHALLENGE_KIND_LINE_COURSE || (*r)[CHALLENGE_WORD_DONE]) return;
  int32_t& target = (*r)[8];
  int32_t& returning = (*r)[9];
  int32_t& second_lap = (*r)[10];
  if (!returning) {
    if (t != 0 && t == target) returning = 1;
    return;
  }
  if (t != 0) return;
  returning = 0;
  if (target >= 1 && target <= 3) {
    target += 1;
  } else if (target == 4) {
    if (!second_lap) {
      second_lap = 1;
      target = 1;
    } else {
      target = 0;
    }
  }
}

int32_t GameType_GetLineTouchCount(int32_t line) {
  return line >= 0 && line < LINE_COURSE_LINES ? CCL::Line().touches[line] : 0;
}

void GameType_StartLineCourseAttempt() {
  GameType_StartChallengeAttempt();
  if (GAME_BALL* ball = Ball_GetCurrentBall()) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    ball->flags |= 0x1000u;
  }
  CCL::LINE_SCRATCH& s = CCL::Line();
  for (int32_t& t : s.touches) t = 0;
  GAME_ACTOR* t = CCL::Trainee(CHALLENGE_KIND_LINE_COURSE);
  GameType_SetActorDrillBehavior(t, CHALLENGE_KIND_LINE_COURSE, nullptr);
  s.latch = 0;
  if (t && t->controller) t->controller->assist_flags |= 0x601u;
}

namespace course_challenges_local {

// The line-approach prompt's texts by move (forms 4, 3, 4).
constexpr uint32_t kApproachText[3] = {0x70aefaf8u, 0xf15750d8u, 0x0c888a82u};
constexpr int32_t kApproachForm[3] = {4, 3, 4};

// The move the trainee's approach to the target line calls for; -1 none.
// The speed along the court is his stick's component along +z.
int32_t ApproachMove(int32_t target, float z, const ACTOR_CONTROLLER* c) {
  const float l = LINE_COURSE_Z[target];
  const float along = c->stick_magnitude * std::cos(static_cast<float>(c->stick_angle & 0xffff) * kUnitsToRadians);
  if (target != 0) {
    if (!(z > l - 216.408f)) return -1;
    if (z > l - 124.968f) return 2;
    if (!(along < -0.6f)) return -1;
    return z < l - 155.448f ? 0 : 1;
  }
  if (!(z < l + 216.408f)) return -1;
  if (z < l + 124.968f) return 2;
  if (!(along > 0.6f)) return -1;
  return z > l + 155.448f ? 0 : 1;
}

void ApproachPrompt(GAME_ACTOR* trainee, const GAME_BALL* ball, int32_t target) {
  if (!ball || !(ball->flags & 0x1000u) || !trainee->controller || (trainee->controller->assist_flags & 0x1u)) return;
  const int32_t move = ApproachMove(target, trainee->physics->position[2], trainee->controller);
  if (move < 0) return;
  GameType_AddChallengeResultLine(GameType_GetChallengeResultList(),
                                  ChallengeResultLine{kApproachForm[move], kApproachText[move], {0, 0, 0, 0}}, 1, 0);
  GameType_StartListAnimation(trainee, move);
}

void Touched(ChallengeRecord* r, int32_t line) {
  if (line != 0) Line().touches[line] += 1;
  GameType_AdvanceLineCourse(r, line);
  AttackDirections(1);
}
}  // namespace course_challenges_local

void GameType_UpdateLineCourseFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  ChallengeRecord* r = GameType_GetDrillRecord();
  GAME_ACTOR* trainee = CCL::Trainee(CHALLENGE_KIND_LINE_COURSE);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!trainee || !trainee->physics) return;
  CCL::LINE_SCRATCH& s = CCL::Line();
  const bool returning = (*r)[9] != 0;
  const int32_t target = returning ? 0 : (*r)[8];
  // The ball comes back for the second lap once the far line was touched.
  if (ball && !GameType_AreChallengeRecordsDone() && (returning || (*r)[8] == 0) && s.touches[4] &&
      (ball->flags & 0x1000u)) {
    ball->flags &= ~0x1000u;
    const float p[4] = {0.0f, 12.192f, -1463.04f, 1.0f};
    Ball_PlaceLooseAt(p);
  }
  CCL::ApproachPrompt(trainee, ball, target);
  GameType_SetChallengeAiActive(trainee, ball && !(ball->flags & 0x1000u) ? 1 : 0);
  const float z = trainee->physics->position[2];
  const uint32_t control = trainee->controller ? trainee->controller->assist_flags : 0u;
  const bool turning = (control & CCL::kLineTurnMove) != 0;
  const bool second_lap = (*r)[10] != 0;
  const bool holder = ball && ball->holder;
  if (!CCL::Blocked() && !turning) {
    if (target != 0) {
      if (z > LINE_COURSE_Z[target] && (!second_lap || holder)) CCL::Touched(r, target);
    } else if (z < LINE_COURSE_Z[0] && (!second_lap || (holder && !(*r)[CHALLENGE_WORD_DONE]))) {
      CCL::Touched(r, 0);
    }
  }
  const bool touching = (control & CCL::kLineTouch) != 0;
  if (!touching && s.latch) {
    CCL::Touched(r, (*r)[9] ? 0 : (*r)[8]);
    s.latch = 0;
  } else if (touching && !s.latch) {
    s.latch = 1;
  }
}

void GameType_InstallLineCourseChallenge() {
  GameType_BeginChallengeInstall(0, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartLineCourseAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateLineCourseFrame);
  CourtEval_SetDrillPeriodEndHook([]() -> int32_t {
    const int32_t over = GameType_IsChallengeGameOver();
    ChallengeHookState& h = *GameType_GetChallengeHookState();
    if (over && h.clock_running && h.clock_started) GameTimer_Hold(&h.clock);
    return over;
  });
}

// ---- DRIBBLE_COURSE ----

int32_t GameType_IsGatePassed(int32_t region, float x, float z) {
  float g[4];
  if (GameType_GetCourseRegionKind(region) != 1 || !GameType_GetCourseRegionPoint(region, g)) return 0;
  const int32_t side = GameType_GetCourseRegionSide(region);
  const bool along = GameType_GetCourseRegionOrientation(region) == 2;
  const float dz = std::fabs(z - g[2]), dx = std::fabs(x - g[0]);
  switch (side) {
    case 1: return dz < 15.0f && (along ? g[0] > x : g[0] < x) ? 1 : 0;
    case 2: return dz < 15.0f && (along ? g[0] < x : g[0] > x) ? 1 : 0;
    case 3: return dx < 15.0f && (along ? z < g[2] : z > g[2]) ? 1 : 0;
    default: return 0;
  }
}

void GameType_MoveCourseDefender(int32_t index, const float anchor[4], const float trainee[4], float dt) {
  if (index < 0 || index > 1 || !anchor || !trainee || !(dt > 0.0f)) return;
  CCL::DRIBBLE_SCRATCH& s = CCL::Dribble();
  CCL::COURSE_DEFENDER& d = s.defenders[index];
  float spot[4];
  if (!GameType_GetDefenderSpot(index, spot)) return;
  const float r = std::sqrt((spot[0] - anchor[0]) * (spot[0] - anchor[0]) + (spot[2] - anchor[2]) * (spot[2] - anchor[2]));
  if (!(r > 0.0f)) return;
  const int32_t wanted = static_cast<int32_t>(
      std::lround(std::atan2(trainee[0] - anchor[0], trainee[2] - anchor[2]) / CCL::kUnitsToRadians));
  const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(wanted - d.angle)));
  const float want = static_cast<float>(gap) * CCL::kUnitsToRadians * r / dt;
  float limit = s.top_acceleration * dt;
  if ((want > 0.0f) != (d.speed > 0.0f) && d.speed != 0.0f) limit *= 2.0f;
  float speed = d.speed + std::fmax(-limit, std::fmin(limit, want - d.speed));
  speed = std::fmax(-s.top_speed, std::fmin(s.top_speed, speed));
  d.speed = speed;
  if (CCL::Now() <= s.reaction_time) return;
  d.angle = (d.angle + static_cast<int32_t>(std::lround(speed * dt / r / CCL::kUnitsToRadians))) & 0xffff;
}

int32_t GameType_GetCourseDefenderAngle(int32_t index) {
  return index >= 0 && index <= 1 ? CCL::Dribble().defenders[index].angle : 0;
}

void GameType_StartDribbleCourseAttempt() {
  GameType_StartChallengeAttempt();
  GameType_PlaceCourseProps();
  ChallengeHookState& h = *GameType_GetChallengeHookState();
  h.clock_running = 0;
  if (GAME_BALL* ball = Ball_GetCurrentBall()) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 0);
    const float p[4] = {-563.88f, 12.192f, -1127.76f, 1.0f};
    Ball_PlaceLooseAt(p);
    ball->flags &= ~(0x1000u | 0x2000u);
  }
  GAME_ACTOR* trainee = CCL::Trainee(CHALLENGE_KIND_DRIBBLE_COURSE);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_DRIBBLE_COURSE, nullptr);
  if (trainee && trainee->controller) trainee->controller->assist_flags |= 0x601u;
  CCL::AttackDirections(1);
  CCL::DRIBBLE_SCRATCH& s = CCL::Dribble();
  s.defenders[0] = s.defenders[1] = CCL::COURSE_DEFENDER{};
  PLAYER_GAME_STATE* gs = trainee ? Player_GetActorGameState(trainee) : nullptr;
  const float rating = gs ? static_cast<float>(Player_GetRating(gs, 26)) : 25.0f;
  static constexpr float kDelay[4] = {25.0f, 0.9f, 99.0f, 0.9f};
  static constexpr float kSpeed[4] = {25.0f, 447.04f, 99.0f, 670.56f};
  static constexpr float kAcceleration[4] = {25.0f, 894.08f, 99.0f, 1341.12f};
  s.reaction_delay = Util_EvalPointTable(kDelay, 2, rating);
  s.top_speed = Util_EvalPointTable(kSpeed, 2, rating);
  s.top_acceleration = Util_EvalPointTable(kAcceleration, 2, rating);
  ChallengeRecord* r = GameType_GetDrillRecord();
  (*r)[8] = 0;
  (*r)[9] = 0;
  if (GameType_GetChallengeStage() == 6) GameType_SetDrillStage(2);
}

void GameType_UpdateDribbleCourseFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  ChallengeRecord* r = GameType_GetDrillRecord();
  GAME_ACTOR* trainee = CCL::Trainee(CHALLENGE_KIND_DRIBBLE_COURSE);
  GAME_BALL* ball = Ball_GetCurrentBall();
  CCL::DRIBBLE_SCRATCH& s = CCL::Dribble();
  const int32_t region = (*r)[8];
  const int32_t kind = GameType_GetCourseRegionKind(region);
  if (trainee && trainee->physics && !CCL::Blocked()) {
    const float* p = trainee->physics->position;
    if (kind == 1 && ball && ball->holder == trainee && GameType_IsGatePassed(region, p[0], p[2]))
      GameType_AdvanceCourseRegion(r, region);
    if (kind == 3) {
      if (CCL::Now() - s.blink_time >= 0.5f) {
        s.blink ^= 1;
        s.blink_time = CCL::Now();
      }
      float anchor[4];
      if (GameType_GetCourseRegionPoint(region, anchor)) {
        const int32_t side = anchor[0] < 0.0f ? 0 : 1;
        float spot[4];
        if (side < GameType_GetPlacedDefenderCount() && GameType_GetDefenderSpot(side, spot)) {
          GameType_MoveCourseDefender(side, anchor, p, dt);
          const float rr = Util_Hypot(spot[0] - anchor[0], spot[2] - anchor[2]);
          if (!s.defenders[side].beaten && Util_Hypot(p[0] - anchor[0], p[2] - anchor[2]) < rr) {
            GameType_AwardChallengeFlat(r, CHALLENGE_FLAT_DRIBBLE_COURSE, 0);
            s.defenders[side].beaten = 1;
          }
        }
      }
    }
  }
  ChallengeHookState& h = *GameType_GetChallengeHookState();
  if (h.clock_running && h.clock_started && h.clock.value <= 0.0f) {
    h.clock.value = 0.0f;
    GameTimer_Hold(&h.clock);
    if (!CCL::Blocked() && !(*r)[CHALLENGE_WORD_DONE]) {
      (*r)[10] += 1;
      if (!GameType_IsChallengeRecordDone(r)) h.attempt_over = 1;
    }
  }
}

void GameType_OnDribbleControlMove(GAME_ACTOR* player, int32_t) {
  ChallengeRecord* r = GameType_GetDrillRecord();
  if (player && player == CCL::Trainee(CHALLENGE_KIND_DRIBBLE_COURSE) && GameType_GetCourseRegionKind((*r)[8]) == 3)
    CCL::Dribble().reaction_time = CCL::Now() + CCL::Dribble().reaction_delay;
}

void GameType_OnDribbleShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest) {
  GameType_OnChallengeShotReleased(shooter, ball, timing, contest);
  ChallengeRecord* r = GameType_GetDrillRecord();
  if (GameType_GetCourseRegionKind((*r)[8]) == 2) GameType_AdvanceCourseRegion(r, (*r)[8]);
}

void GameType_OnDribbleShotResult(GAME_BALL* ball, GAME_ACTOR* shooter, int32_t made) {
  if (made) GameType_OnChallengeMadeBasket(ball, shooter);
  else GameType_OnChallengeShotMissed(ball, shooter);
  ChallengeRecord* r = GameType_GetDrillRecord();
  if (GameType_GetCourseRegionKind((*r)[8]) != 3) return;
  const int32_t laps = (*r)[9];
  GameType_AdvanceCourseRegion(r, (*r)[8]);
  if ((*r)[9] == laps) {
    if (TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(0); t && t->court_side) CCL::AttackDirections(-t->court_side->attack_direction);
    return;
  }
  GameType_AwardDribbleTime(r, GameType_GetChallengeClockValue());
  (*r)[10] += 1;
  if (!GameType_IsChallengeRecordDone(r)) GameType_GetChallengeHookState()->attempt_over = 1;
}

void GameType_InstallDribbleCourseChallenge() {
  GameType_BeginChallengeInstall(0, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartDribbleCourseAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateDribbleCourseFrame);
  CourtEval_SetDrillReleaseValuesHook(&GameType_OnDribbleShotReleased);
  CourtEval_SetDrillThroughHoopHook([](GAME_BALL* b, GAME_ACTOR* s) { GameType_OnDribbleShotResult(b, s, 1); });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL* b, GAME_ACTOR* s) -> int32_t {
    GameType_OnDribbleShotResult(b, s, 0);
    return 0;
  });
  CourtEval_SetDrillBehaviourStartHook(&GameType_OnDribbleControlMove);
  CourtEval_SetDrillPeriodHook([](int32_t phase) {
    GameType_OnChallengeRestart(phase);
    if (phase == 0) CCL::AttackDirections(1);
  });
}
