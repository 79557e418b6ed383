// The contests' reaction animations and two small actor steps: a paired
// reaction of two actors, a random reaction clip, the control reaction of
// the local variant's bench moves 144 and 145, the steer toward a drill
// step's point and the dunk contest's radii refresh.
//
// The clips are the contest's reaction sets, data the game types install
// (none ships: nothing plays). The paired behaviour, the multi-actor
// test, the steering, the radii refresh and the ball code's follow-up are
// other subsystems' entries of COURTEVAL_REACTION_SERVICES; without them
// no pair starts, no control reaction plays, nobody is steered and the
// radii stay. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t COURTEVAL_REACTION_CLIPS = 4;
constexpr int32_t COURTEVAL_REACTION_TURN = 5461;  // 30 degrees
constexpr float COURTEVAL_REACTION_BLEND = 0.4f;
constexpr float COURTEVAL_CONTROL_BLEND = 1.0f / 3.0f;
constexpr uint32_t COURTEVAL_DRILL_HOLD_FLAG = 0x2000000u;
constexpr float COURTEVAL_DRILL_POINT_SHIFT = 10.16f;
constexpr float COURTEVAL_DRILL_POINT_REACH = 30.48f;

// The paired behaviour's words: three points, the values, the start time
// and the partner.
struct COURTEVAL_PAIR_REACTION {
  float points[3][4];
  int32_t value;
  int32_t count;
  int32_t kind;
  int32_t extra;
  float start_time;
  GAME_ACTOR* partner;
};

// Name hashes of the reaction clips (0: an empty slot).
struct COURTEVAL_REACTION_SETS {
  uint32_t single[COURTEVAL_REACTION_CLIPS];   // turn 0
  uint32_t sided[COURTEVAL_REACTION_CLIPS];    // turned 30 degrees toward the court's long axis
  uint32_t control[COURTEVAL_REACTION_CLIPS];  // aimed at the stand spot
};
void CourtEval_SetReactionSets(const COURTEVAL_REACTION_SETS* sets);

struct COURTEVAL_REACTION_SERVICES {
  void (*Behavior_PushPairReaction)(GAME_ACTOR* actor, const COURTEVAL_PAIR_REACTION* words);
  int32_t (*MultiAnim_AllowsControlReaction)(GAME_ACTOR* actor);
  void (*Anim_SteerToPoint)(GAME_ACTOR* actor, const float point[4], float weight);
  int32_t (*GameType_IsDunkContest)();
  void (*Actor_RefreshCollisionRadii)(GAME_ACTOR* actor);
  void (*Ball_ContestFollowUp)(GAME_ACTOR* actor);
};
void CourtEval_SetReactionServices(const COURTEVAL_REACTION_SERVICES* services);
const COURTEVAL_REACTION_SERVICES* CourtEval_GetReactionServices();

// A's stack is cleared and the paired behaviour pushed with p, q, r, the
// values, now and B; B (when given) the same with r, q, p and partner A.
void CourtEval_StartPairReaction(GAME_ACTOR* a, int32_t value, const float p[4], const float q[4], const float r[4],
                                 int32_t count, int32_t kind, int32_t extra, GAME_ACTOR* b);
// Unless already there, the actor enters the reaction state; then a
// random slot of the single set (flag) or the sided set plays at blend
// 0.4 and the actor faces the clip's end heading.
void CourtEval_PlayRandomReaction(GAME_ACTOR* actor, int32_t flag);
// Moves 144 and 145 only, with the multi-actor test: a random slot of the
// control set at speed 0.85 + 0.3 x a draw, blend 1/3, aimed at the
// actor's stand spot; 1 when one plays.
int32_t CourtEval_PlayControlReaction(GAME_ACTOR* actor);
// With the state's hold flag the hold is marked; at a drill step of kind
// 1 its point, moved 10.16 cm along z by the drill's side, pulls an actor
// within 30.48 cm with the weight clamp(1.3333334 - 0.04374453 d, 0, 1).
void CourtEval_SteerToDrillPoint(GAME_ACTOR* actor);
// In the dunk contest an actor holding a ball runs the first clock's
// extra-limit check; then his radii are refreshed and the ball code's
// follow-up runs. No caller is named for it: nothing in the match runs it.
void CourtEval_RefreshContestRadii(GAME_ACTOR* actor);
