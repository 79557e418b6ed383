// Every stoppage a referee calls in live play: the violations, the fouls
// and the technicals. Each whistle stamps the last change, records its
// whistle kind, signals, records the turnover or the foul, posts the FOUL
// event with its kind, stops or holds the clock, sets the throw-in, awards
// free throws, arms the restart (game state 18) and runs the reactions and
// hooks 14 and 13. A refused call (a guard) returns 0 and changes nothing.
// The per-frame checks run the backcourt, out-of-bounds and shot-clock
// detectors. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// The clock column of a whistle.
enum RULES_WHISTLE_CLOCK : int32_t { RULES_CLOCK_NONE = 0, RULES_CLOCK_STOP = 1, RULES_CLOCK_HOLD = 2 };
// The spot column: a throw-in kind (0 sideline, 1 side at z, 2 the 28-ft
// side, 4 the half-court side, 5 baseline) or none.
constexpr int32_t RULES_SPOT_NONE = -1;
constexpr float RULES_BASELINE_OUT_Z = 1432.56f;
constexpr float RULES_STAMP_MERGE = 0.05f;

struct RULES_WHISTLE_ROW {
  const char* name;
  int32_t foul;       // the FOUL event's kind; -1 none
  int32_t turnover;   // 0 none
  int32_t whistle;    // 0 none
  int32_t clock;      // RULES_WHISTLE_CLOCK
  int32_t spot;       // a throw-in kind or RULES_SPOT_NONE
  float delay;        // seconds to the restart
  int32_t signal;     // 0 none
  int32_t signal_all; // 1: every referee, else the nearest
  int32_t focus;      // the focus reason of the signal
};
// The row of a whistle routine by its name; null for an unknown name.
const RULES_WHISTLE_ROW* Rules_GetWhistleRow(const char* name);

// Hears each whistle's steps (the row's name and the step) as they run;
// null stops it.
void Rules_SetWhistleTrace(void (*trace)(const char* whistle, const char* step));

// Stamps the last change: the player replaces the stamp's unless it is
// under 0.05 s old and set; the time is renewed either way.
void Rules_StampLastChange(GAME_ACTOR* player);
// The kind and time become the last whistle's, the old ones the previous.
void Rules_RecordWhistleKind(int32_t kind);
// The whistle's player pair: the player and his next team-mate (his team's
// first player when he is the last).
void Rules_RecordWhistlePair(GAME_ACTOR* pair[2], GAME_ACTOR* player);

int32_t Rules_OnBallOutOfBounds(GAME_BALL* ball, int32_t over_backboard, int32_t side);
int32_t Rules_CallPlayerOutOfBounds(GAME_ACTOR* player, int32_t flag);
int32_t Rules_CallHoldingCountViolation(GAME_ACTOR* player);
int32_t Rules_OnBallUpThroughHoop(GAME_ACTOR* shooter, GAME_BALL* ball);
int32_t Rules_CallShotClockViolation();
int32_t Rules_CallHandlingViolation(GAME_ACTOR* player);
int32_t Rules_CallThrowInCountViolation(GAME_ACTOR* player);
int32_t Rules_CallOffensiveLaneViolation(GAME_ACTOR* player);
int32_t Rules_NoteFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
int32_t Rules_CallKickedBall(GAME_ACTOR* player);
int32_t Rules_CallBackcourtViolation(GAME_ACTOR* player);
int32_t Rules_CallBackcourtCountViolation(GAME_ACTOR* player);
int32_t Rules_CallOffensiveFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
int32_t Rules_CallFreeThrowViolation(GAME_ACTOR* shooter);
int32_t Rules_CallBenchTechnical(GAME_ACTOR* ignored_a, GAME_ACTOR* ignored_b, GAME_ACTOR* actor);
int32_t Rules_CallDefensiveLaneViolation(GAME_ACTOR* ignored_a, GAME_ACTOR* ignored_b, GAME_ACTOR* player);
int32_t Rules_CallGoaltending(GAME_ACTOR* player, GAME_BALL* ball);
int32_t Rules_CallShootingSituationFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t extra);
// The clear-path test: the fouled holder is 457.2 cm or more from his
// basket, no opponent within 91.44 cm is level or ahead of him, and the
// fouler comes more than a sixth of a turn (10923) off the line to the
// basket.
constexpr float RULES_CLEAR_PATH_DISTANCE = 457.2f;
constexpr float RULES_CLEAR_PATH_RADIUS = 91.44f;
constexpr float RULES_CLEAR_PATH_ANGLE = 10923.0f;
int32_t Rules_IsFoulOnShooterSide(const GAME_ACTOR* fouled, const GAME_ACTOR* fouler);
int32_t Rules_CallPersonalFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
int32_t Rules_CallOffBallFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t keep_shot);
int32_t Rules_CallContactFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t shooting);
int32_t Rules_CallChargeOnBallHandler(GAME_ACTOR* player, GAME_ACTOR* other);
int32_t Rules_CallShootingFoul(GAME_ACTOR* player, GAME_ACTOR* other, int32_t flag);
int32_t Rules_CallCollisionFoul(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
int32_t Rules_CallBallHandlerFoul(GAME_ACTOR* holder, GAME_ACTOR* fouler);

// The detectors and the per-frame checks of the game types. A holder back
// in the backcourt, or standing out of bounds, because a defender named by
// his state (Rules_GetStateTarget) pushed him there draws that defender's
// contact foul when the referee's draw (kind 2) sees it; otherwise the
// violation.
void Rules_CheckBackcourt(GAME_ACTOR* player, GAME_BALL* ball);
// The out-of-bounds check first sets the player's out-of-bounds mark
// (Rules_CheckOutOfBoundsStep) for the holder or the pass's receiver.
void Rules_CheckPlayerOutOfBounds(GAME_ACTOR* player);
void Rules_CheckShotClock(float dt);
// The half-court street games' shot-clock step: the shot-clock check in
// live play, with the frame's time.
void Rules_UpdateShotClock();
void Rules_CheckWhistlesEachFrame(float dt);
void Rules_CheckWhistlesEachFrameHalfCourt(float dt);
