// Once per gameplay frame every actor that takes part in contacts is pushed
// apart from the actors it overlaps. Players go first, in one step of ten
// stages: the contact frame counter moves on, each body's history entry for
// the new frame is cleared and its carried push settled, the candidate
// pairs are collected (at most 46, within 274.32 cm, nearest first, pairs
// with the ball holder in front), each pair is pushed apart, the pushes are
// carried and handed to the four limb sub-steps, the pushed limbs bend and
// every body is updated. The
// other actors (bench, referees, arena actors) follow in a second pass.
//
// A push happens only when the two contact points come closer than the sum
// of the radii during the frame (their closest approach along the relative
// motion); an actor moving away from the other keeps its motion out of that
// prediction, and two moving apart are left alone. Touching actors of one
// kind ask their contact callbacks (MultiAnim_RunContactCallbacks); a
// touch one of them takes is not pushed. Nothing allocates: the
// pair list and the per-slot tables live in the step's own record.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/limb_contact.h"

struct GAME_ACTOR;

constexpr int32_t CONTACT_PAIR_CAPACITY = 46;
constexpr float CONTACT_PAIR_RANGE_SQUARED = 75251.47f;  // 274.32 cm
constexpr int32_t CONTACT_SLOTS = 10;
constexpr int32_t CONTACT_PAIR_BODY = 2;     // pushed here
constexpr int32_t CONTACT_PAIR_NO_PUSH = 1;  // not pushed here

// The limb sub-steps' share of a pair.
struct CONTACT_LIMB_AREA {
  int32_t active;
  float relative_velocity[4];
};

struct ACTOR_CONTACT_PAIR {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  float distance_squared;
  int32_t kind;  // CONTACT_PAIR_*
  CONTACT_LIMB_AREA limb;
  int32_t result;  // of the push
};

// The step's own record.
struct CONTACT_STEP_RECORD {
  ACTOR_CONTACT_PAIR pairs[CONTACT_PAIR_CAPACITY];
  int32_t pair_count;
  float velocities[CONTACT_SLOTS][4];  // a quarter of each player's frame step
  float slot_sums[CONTACT_SLOTS][4];
  float slot_copies[CONTACT_SLOTS][4];
  LIMB_SUBSTEP_STATE limbs;  // predictions and chain pushes of the sub-steps
};

void Actor_StepPlayerContacts(float dt);
void Actor_StepOtherContacts(float dt);
// Counts down every player body's contact timer, writes the frame steps
// into `velocities` (may be null) and returns the pairs of the search below,
// those with the ball holder moved to the front.
int32_t Actor_CollectContactPairs(float (*velocities)[4], ACTOR_CONTACT_PAIR* pairs, int32_t capacity);
int32_t Actor_PushApart(GAME_ACTOR* b, float combined_radius, float dt, int32_t slow_b, int32_t slow_a,
                        GAME_ACTOR* a);

// The pair search inside Actor_CollectContactPairs, replaceable so that a
// benchmark can run the same frames on a reference search. A search writes
// at most `capacity` pairs and returns their count: every pair of players
// (first before second in the player list) that both take part in contacts
// (not skipped, with a body that has COLLISION_BODY_CONTACTS), are not
// linked and lie within CONTACT_PAIR_RANGE_SQUARED (squared 3-D distance
// between positions); nearest first, pairs at one distance by their first,
// then their second player's place in the list; each pair zeroed but for
// first, second, distance_squared and kind CONTACT_PAIR_BODY. Any other
// result changes the game. Null: the built-in.
using CONTACT_PAIR_SEARCH = int32_t (*)(ACTOR_CONTACT_PAIR* pairs, int32_t capacity);
void Actor_SetContactPairSearch(CONTACT_PAIR_SEARCH search);

// Hears each stage of the player step (1..10) as it begins, with the
// step's record; null: off.
using CONTACT_STEP_TRACE = void (*)(int32_t stage, const CONTACT_STEP_RECORD* record);
void Actor_SetContactStepTrace(CONTACT_STEP_TRACE trace);
