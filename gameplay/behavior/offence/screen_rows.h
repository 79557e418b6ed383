// Screens and the roll after them: the screen-point geometry, the off-ball
// screen for a team-mate's cut (BEHAVIOR_SCREEN_FOR_MATE), the screener's
// roll to the basket (BEHAVIOR_ROLL_TO_BASKET) and the start of a two-man
// screen (Behavior_StartScreenPair).
//
// The screen itself is an animation the ball code starts
// (Ball_StartScreen): it fails while the screener's animation is locked or
// farther than 213.36 from the point; otherwise the installed screen
// starter answers, and without one no screen animation exists to start (0).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr float BEHAVIOR_SCREEN_BEHIND = 100.584f;
constexpr float BEHAVIOR_SCREEN_ADOPT_REACH = 457.2f;
constexpr float BEHAVIOR_SCREEN_AROUND = 121.92f;
constexpr float BEHAVIOR_SCREEN_START_REACH = 213.36f;
constexpr float BEHAVIOR_ROLL_CHANCE = 0.08f;

// The point 100.584 behind the defender along the screen heading + 0x8000,
// y 0, written to out only while it lies within 457.2 of the base point;
// 1 when adopted.
int32_t Behavior_ComputeScreenPoint(float out[4], const GAME_ACTOR* defender, int32_t heading, const float base[4]);
// The go-around point: the defender's position + 121.92 at heading a +
// 0x4000 when b - a is 1 or more, else a - 0x4000 (a the heading from the
// defender to the screener, b to the screen point); y 0.
void Behavior_GetGoAroundPoint(float out[4], const GAME_ACTOR* defender, int32_t a, int32_t b);
// 1 when the screener stands on the right side of the defender: |b - a|
// below 21846 (120 degrees).
int32_t Behavior_IsScreenSideOk(int32_t a, int32_t b);
// The roll choice: word 18 = 3 when word 18 is set; else, with the chance
// flag, for side 1 within 609.6 of the attacked basket, one draw below 0.08.
int32_t Behavior_ChooseScreenRoll(GAME_ACTOR* screener, int32_t roll_choice, int32_t chance_flag, int32_t side);

using BALL_SCREEN_STARTER = int32_t (*)(GAME_ACTOR* actor, const float point[4], int32_t heading, int32_t kind);
void Ball_SetScreenStarter(BALL_SCREEN_STARTER starter);
int32_t Ball_StartScreen(GAME_ACTOR* actor, const float point[4], int32_t heading, int32_t kind);

struct BEHAVIOR_SCREEN_FOR_MATE_PARAMS {
  float spot[4];          // 0-3
  float point[4];         // 4-7
  int32_t words8_11[4];
  BEHAVIOR_ACTOR_REF mate;      // 12
  BEHAVIOR_ACTOR_REF defender;  // 13
  int32_t heading;              // 14
  float end_time;               // 15
  int32_t phase;                // 16
};
struct BEHAVIOR_ROLL_PARAMS {
  BEHAVIOR_ACTOR_REF mate;  // 0: the team-mate the screen was for
  int32_t phase;            // 1
  int32_t side;             // 2: -1 or 1
  int32_t turn;             // 3
  float start[4];           // 4-7: the roller's position at the push
};
// The screen request of a two-man screen.
struct BEHAVIOR_SCREEN_REQUEST {
  float run_to[4];   // 0-3
  float spot[4];     // 4-7
  float second[4];   // 8-11
  int32_t kind;      // 12
  int32_t variant;   // 13
  int32_t near_basket;  // 14
  int32_t roll;         // 15
};
struct BEHAVIOR_SCREEN_BY_KIND_PARAMS {
  float point[4];     // 0-3
  float approach[4];  // 4-7
  BEHAVIOR_ACTOR_REF mate;  // 8
  int32_t mode;             // 9
  int32_t side;             // 10
  int32_t phase;            // 11
  int32_t line;             // 12
};

struct BEHAVIOR_PLAY_SCREEN_PARAMS {
  float base[4];    // 0-3
  float point[4];   // 4-7
  float handler_x;  // 8
  int32_t w9;
  float handler_z;  // 10
  int32_t w11;
  BEHAVIOR_ACTOR_REF handler;   // 12
  BEHAVIOR_ACTOR_REF defender;  // 13
  int32_t heading;              // 14
  float end_time;               // 15
  int32_t phase;                // 16
  int32_t side;                 // 17: 1 left, else right
  int32_t roll_choice;          // 18
  int32_t roll_chance;          // 19
  int32_t roll;                 // 20
};
// The on-ball screen for the ball handler. No screen-side routine, contact
// test, spot in front or new screen call exists yet: the screen goes to the
// side the screener stands on of the defender (1 at his lower x), contact
// is the handler within 121.92 of the screener, and leaving the screen
// pops it without a spot to go to.
extern const BEHAVIOR_DESC BEHAVIOR_PLAY_SCREEN;
int32_t Behavior_UpdatePlayScreen(GAME_ACTOR* actor, void* params);

extern const BEHAVIOR_DESC BEHAVIOR_SCREEN_FOR_MATE;
// The set-play screen step. No play-step approach, end test, screen-set
// test or slot screen record exists yet: the approach is the run to the
// approach point, the play step never ends, the screen is set within 60.96
// of its point and the team-mate's pass by the screen is only marked
// (word 12). It leaves for a holder who drives on its side of the court.
extern const BEHAVIOR_DESC BEHAVIOR_SCREEN_BY_KIND;
int32_t Behavior_UpdateScreenByKind(GAME_ACTOR* actor, void* params);
extern const BEHAVIOR_DESC BEHAVIOR_ROLL_TO_BASKET;
int32_t Behavior_UpdateScreenForMate(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRollToBasket(GAME_ACTOR* actor, void* params);

// Pushes the roll with the team-mate and turn flag and the roller's
// position, takes floor spot 2 for him and, for the offence, sets his slot
// action state to 4; null when the push fails.
BEHAVIOR_ENTRY* Behavior_PushRollToBasket(GAME_ACTOR* actor, GAME_ACTOR* mate, int32_t turn);
// 0 when a push failed, else 1.
int32_t Behavior_StartScreenPair(GAME_ACTOR* screener, GAME_ACTOR* mate, const BEHAVIOR_SCREEN_REQUEST* request);
