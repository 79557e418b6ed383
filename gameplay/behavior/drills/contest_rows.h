// The behaviours of the one-on-one and small-sided contests (descriptor
// flag 1, one shared exit that ends the contest step): the man and handler
// guards, the help, the roaming attacker that moves between the eight roam
// spots, the walk to a contest spot and the closing pose.
// What they ask of the contest code not written yet (the contest mode's
// opponent, the roam spot's court point, the contest move, the holder's
// start, the contest step's end, the walk's end, the screens the help may
// be drawn to and the contest's result words) goes through
// Behavior_SetContestServices; a null entry answers as no contest running:
// the opponent is Actor_GetOpponent's, no spot is made (the spot stays), no
// contest move runs, no screen draws the help, nothing is marked
// and nothing starts or ends. Draws come from the game generator. The
// poses are content: the eight rows name the default clip set's standing
// idle. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct BEHAVIOR_CONTEST_ROAM_SPOT {
  float degrees;
  float feet;
};
constexpr int32_t BEHAVIOR_CONTEST_ROAM_SPOT_COUNT = 8;
extern const BEHAVIOR_CONTEST_ROAM_SPOT CONTEST_ROAM_SPOTS[BEHAVIOR_CONTEST_ROAM_SPOT_COUNT];

extern const BEHAVIOR_DESC BEHAVIOR_CONTEST_GUARD_MAN;
extern const BEHAVIOR_DESC BEHAVIOR_CONTEST_GUARD_HANDLER;
extern const BEHAVIOR_DESC BEHAVIOR_CONTEST_ROAM;
extern const BEHAVIOR_DESC BEHAVIOR_CONTEST_WALK_TO;
extern const BEHAVIOR_DESC BEHAVIOR_CONTEST_HELP;
extern const BEHAVIOR_DESC BEHAVIOR_CONTEST_POSE;

constexpr int32_t BEHAVIOR_CONTEST_POSE_COUNT = 8;
constexpr int32_t BEHAVIOR_CONTEST_HELP_END_CATEGORY = 0x2d;
// The result marks of the help: its end in category 0x2d with the side's
// drill actor the first of two (word 0), and no handler or no defence
// without a drill actor (word 1).
constexpr uint32_t BEHAVIOR_CONTEST_MARK_HELP_ENDED = 0x20000000u;
constexpr uint32_t BEHAVIOR_CONTEST_MARK_NO_HANDLER = 0x40000000u;
constexpr float BEHAVIOR_CONTEST_SCREEN_TOLERANCE = 30.48f;

// The family's words: 1 a phase or state, 2 a float, 3 the guard's
// distance to his spot (last frame's), 4-7 a spot, 8 the spot index, 9 the
// arrival mark.
struct BEHAVIOR_CONTEST_PARAMS {
  int32_t word0;
  int32_t phase;
  float value;
  float distance;
  float spot[4];
  int32_t spot_index;
  int32_t arrived;
};
static_assert(offsetof(BEHAVIOR_CONTEST_PARAMS, spot) == 16 && offsetof(BEHAVIOR_CONTEST_PARAMS, arrived) == 36,
              "contest words 4 and 9");

struct BEHAVIOR_CONTEST_SERVICES {
  GAME_ACTOR* (*Rules_GetContestOpponent)(const GAME_ACTOR* defender);
  // 1 and the court point of a roam spot (degrees, feet) for the actor
  // against the opponent.
  int32_t (*Behavior_MakeContestSpot)(GAME_ACTOR* actor, GAME_ACTOR* opponent, float degrees, float feet, float out[4]);
  // 1 when the contest move drove the actor this frame.
  int32_t (*Behavior_RunContestMove)(GAME_ACTOR* actor, void* params);
  // A roamer with the ball: the ball-holding behaviour and the start
  // routine.
  void (*Behavior_StartContestHolder)(GAME_ACTOR* actor);
  void (*Behavior_EndContestStep)(GAME_ACTOR* actor);
  // The contest kind's end after an arrived walk.
  void (*GameType_EndContestWalk)(GAME_ACTOR* actor);
  // 1 when the screen the handler's team-mate sets may draw the help: its
  // table row allows it and it has no run value.
  int32_t (*Behavior_IsContestScreenOpen)(const GAME_ACTOR* screener);
  // 1 when the side's drill actor is the first of the contest's two.
  int32_t (*GameType_IsFirstDrillActor)(const GAME_ACTOR* drill_actor);
  // Sets the bits in the contest's result word 0 or 1.
  void (*GameType_MarkContestResult)(int32_t word, uint32_t bits);
};
// The table is copied; null restores the world without a contest.
void Behavior_SetContestServices(const BEHAVIOR_CONTEST_SERVICES* services);
const BEHAVIOR_CONTEST_SERVICES& Behavior_GetContestServices();

// In contest mode the contest opponent, else Actor_GetOpponent.
GAME_ACTOR* Behavior_GetContestOpponent(const GAME_ACTOR* actor);
// The family's exit.
void Behavior_ExitContestStep(GAME_ACTOR* actor, void* params);
// The contest defence's hook on its state and float words: in state 1, once
// the opponent plays a synchronised ball animation, the float takes the
// time left before its release (MultiAnim_GetTimeToRelease) and the state
// becomes 2; in state 2 the float counts the frames' time down and, once
// not above 0, the defender asks for the contest jump (move 112).
void Behavior_ContestHook(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t* state, float* value);

// The contest defence: the defender leaves without an opponent or (outside
// the local variant 2 of play type 4) unless the ball is held (1) or passed
// (5); otherwise he tracks the guard spot against his man while the man
// holds the ball, else the help-and-deny spot (nothing while the man
// posts), and the contest hook runs (Behavior_ContestHook). The handler's guard takes the ball
// handler and always the guard spot, pulled to 723.9 cm from the attacked
// basket toward him when it lies on the other half.
int32_t Behavior_UpdateContestGuardMan(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateContestGuardHandler(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateContestRoam(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateContestWalkTo(GAME_ACTOR* actor, void* params);
// The help of the side off the offence: ends in category 0x2d; with a ball
// handler the control state is reset and the help steps to a team-mate of
// the handler who sets an open screen, else it guards the handler's spot;
// without a handler, or for the offence, it ends.
int32_t Behavior_UpdateContestHelp(GAME_ACTOR* actor, void* params);
// The closing pose: word 1 at 0 or 1 starts one of the eight poses (a held
// ball is let go, state 7) and becomes 2; 2 becomes 3 once the pose has
// ended; 3 ends the contest step and the row (1). Nothing while busy.
int32_t Behavior_UpdateContestPose(GAME_ACTOR* actor, void* params);
