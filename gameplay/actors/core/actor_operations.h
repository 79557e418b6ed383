// Single-purpose actor operations that other modules call: the weighted
// pick of a team's playmaker, the grab chance of a loose ball, the stick
// steering of a defender near the throw-in line, the control mode, the
// pending contest contact, the pending substitutions of the substitution
// screen, the committed-holder test, the joint contact bits of two sphere
// sets and the player references of the game snapshot.
//
// Random draws come from the game generator, in the number written beside
// each operation. Game times are the root timer's seconds. Main thread
// only.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER;
struct COLLISION_SPHERE_SET;
struct GAME_ACTOR;
struct SetPlayState;
struct TEAMAI_STREAM;
struct TEAM_GAME_RECORD;
struct TeamCoachRecord;

constexpr uint32_t ACTOR_PICK_CANDIDATE_FLAG = 0x4000u;  // in the in-match record's flag word
constexpr uint32_t ACTOR_BUTTON_LINE_HOLD = 1u << 24;    // held at the throw-in line
constexpr uint32_t ACTOR_BUTTON_LINE_NEAR = 1u << 23;    // steered off the throw-in line
constexpr int32_t ACTOR_LINE_TURN_LIMIT = 14564;         // 80 degrees
constexpr int32_t ACTOR_CONTACT_JOINTS = 21;

// Candidates are the court-slot-1 player (weight + 5) and every player
// with the pick flag; weight (rating 14 + rating 29) / 2. One draw per
// candidate. The pick (the slot-1 player without another) is stored in
// the team's possession record and returned; null without a slot-1 player
// or candidate.
GAME_ACTOR* Actor_PickWeightedPlayer(TEAM_GAME_RECORD* team);

// 1 when a fresh draw is below the chance (0 below the threshold, else by
// ratings 14 and 29), or when the actor's state is of category 49 or 50.
// Exactly one draw in every call.
int32_t Actor_RollGrabChance(GAME_ACTOR* actor, float value, float threshold);

// In game state 8, for a defender: holds the stick off the line beyond
// which the throw-in spot lies, with hysteresis (bits 24 and 23 of the
// controller's buttons).
void Actor_SteerStickAtBoundary(GAME_ACTOR* actor);

// What the fouled-out prompt asks of the overlay, above gameplay. Without
// a table no side is promptable and no prompt shows.
struct ACTOR_PROMPT_SERVICES {
  int32_t (*is_side_promptable)(int32_t side);  // 0 home, 1 away
  void (*show_user_prompt)(int32_t prompt, int32_t user);
};
// The table is copied; null restores the world without prompts.
void Actor_SetPromptServices(const ACTOR_PROMPT_SERVICES* services);
const ACTOR_PROMPT_SERVICES& Actor_GetPromptServices();
constexpr int32_t ACTOR_FOULED_OUT_PROMPT = 7;
// Prompts the user of the first fouled-out player of a promptable side (or
// of the first team-mate with a user) and adds 5 s to the rules' prompt
// timer; without one, runs both sides' checks and marks them done.
void Actor_PromptFouledOutUser();

// Whether a play's spots lie on the other side of the court from its
// players: over the five slots whose spot x and player x are both beyond
// 121.92 from the middle, 1 when fewer stand on their spot's side than on
// the other; with the switch a counted ball holder decides at once (1 on
// the other side, 0 on his spot's side).
int32_t Actor_CountPlayersBySide(const SetPlayState* run, int32_t holder_decides);

// Cancels the requested move (the controller's move hook hears 0) and sets
// the mode.
void Actor_SetControlMode(ACTOR_CONTROLLER* controller, int32_t mode);

// The pending contest-contact record (one).
struct ACTOR_PENDING_EVENT {
  float point[4];
  GAME_ACTOR* actor;
  float due_time;
  int32_t value_a;
  int32_t value_b;
  int32_t done;
};
void Actor_SetPendingEvent(GAME_ACTOR* actor, const float point[4], float delay, int32_t value_a, int32_t value_b);
ACTOR_PENDING_EVENT* Actor_GetPendingEvent();
void Actor_ResetPendingEvent();

// With reportAll set: clears the pending players, their count and word 48,
// and gives 1; else 0.
int32_t Actor_ClearPendingSubstitutions(TeamCoachRecord* record);

// 1 when the current ball's player holder is committed to its move; 1 also
// without a player holder and under the local variant 2 mode.
int32_t Actor_IsBallHolderCommitted();

// The bits of mask A whose joint of set A touches a joint of set B in mask
// B; 0 when the sets do not overlap or carry a joint id outside 0..31.
uint32_t Actor_GetContactJointBits(const COLLISION_SPHERE_SET* a, const COLLISION_SPHERE_SET* b, uint32_t mask_a,
                                   uint32_t mask_b);

// The defender-to-attacker assignment that Actor_ForEachCombination
// searches: matrix[i][j] is the cost of defender i guarding candidate j.
constexpr int32_t ACTOR_ASSIGNMENT_SIZE = 5;
struct ACTOR_ASSIGNMENT_RECORD {
  float matrix[ACTOR_ASSIGNMENT_SIZE][ACTOR_ASSIGNMENT_SIZE];
  int32_t current[ACTOR_ASSIGNMENT_SIZE];  // each defender's present candidate, -1 none
  float best;                              // 3.4028235e38 before the search
  int32_t best_pairing[ACTOR_ASSIGNMENT_SIZE];
};
// The combination callback (context: the record): defender i takes
// candidate indices[i]. The pairing's total is the sum of its costs plus
// each cost's squared deviation from their mean, the deviation of a
// defender keeping his present candidate weighed 0.9; a total below the
// best becomes the best. A count outside 1..5 or an index outside 0..4
// scores nothing.
void Actor_ScoreAssignment(const int32_t* indices, int32_t count, void* record);

// The player references of the ten records of the player pool (the bench
// pool's fourteen), in pool order, through the player-reference
// serialiser. Reading checks every reference first: a slot outside -1..23
// or one that names no player of the match fails the whole block (0),
// binding nothing; otherwise each record gets its player back (bound
// again when it is allocated). A check (mode 3) makes the same tests and
// binds nothing. The cursor advances by the block either way.
int32_t Actor_SerializePlayerRefs(TEAMAI_STREAM* stream);
int32_t Actor_SerializeBenchPlayerRefs(TEAMAI_STREAM* stream);
