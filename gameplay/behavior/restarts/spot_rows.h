// The behaviour rows that restarts and presentation moments push: the
// line-up, the spot and rules-spot waits, the spot animation and the cheer,
// the inbound roles, the walks and the face-the-court turn; and the
// queries they start from. The inbound receiver's row runs
// Actor_UpdateInboundReceiver; the walk steers to its point and the turn
// faces the court from the actor's sector, each ending when done; the
// others hold the actor until something pops them. No presentation moment
// has spots yet (Behavior_GetMomentSpot finds none), and an actor's spot
// is where it stands. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/behavior/stack/behavior_stack.h"

struct TEAM_GAME_RECORD;
struct RANDOM_GENERATOR;

extern const BEHAVIOR_DESC Behavior_LineUp;
extern const BEHAVIOR_DESC Behavior_Spot;
extern const BEHAVIOR_DESC Behavior_RulesSpot;
extern const BEHAVIOR_DESC Behavior_SpotAnimation;
extern const BEHAVIOR_DESC Behavior_Cheer;
extern const BEHAVIOR_DESC Behavior_InboundRole;
extern const BEHAVIOR_DESC Behavior_Inbounder;
extern const BEHAVIOR_DESC Behavior_InboundReceiver;
extern const BEHAVIOR_DESC Behavior_WalkToward;
extern const BEHAVIOR_DESC Behavior_FaceCourt;

// A presentation spot: target point, heading, animation choice data and
// speed word (96 bytes in the moment tables).
struct BEHAVIOR_SPOT_TEMPLATE {
  float point[4];
  int32_t heading;
  const void* direct_animation;
  uint32_t animation_hash;
  int32_t animation_index;
  const void* const* alternatives;
  int32_t alternative_count;
  int32_t speed_word;
};

struct BEHAVIOR_SPOT_ANIMATION_PARAMS {
  BEHAVIOR_SPOT_TEMPLATE spot;
  int32_t done[2];
  int32_t cleared_a;
  float delay;
  int32_t cleared_b;
  int32_t variant;  // cheerleaders 0..3
  int32_t value;
  int32_t cheer_chance;
  int32_t word_a;  // 1
  int32_t player_or_bench;
  float point[4];
  int32_t word_b;  // 1
};

struct BEHAVIOR_INBOUND_ROLE_PARAMS {
  float words[5];  // 1.0, 0, 1.0, 0, 0
  int32_t value;
  int32_t flag;  // 1
};
struct BEHAVIOR_INBOUNDER_PARAMS {
  float spot[4];
  int32_t facing;
};
using BEHAVIOR_INBOUND_RECEIVER_PARAMS = ACTOR_INBOUND_RECEIVER_PARAMS;
struct BEHAVIOR_WALK_PARAMS {
  float point[4];
  float speed;
  int32_t words[3];
};
struct BEHAVIOR_FACE_COURT_PARAMS {
  int32_t face_court;
  int32_t stop_window;  // angle units
};

// The team's actor n (0..14): its on-court players, then its bench.
GAME_ACTOR* Behavior_GetTeamActorByIndex(const TEAM_GAME_RECORD* team, int32_t n);
// The line-up seed step (no seed state exists yet: it draws nothing).
void Behavior_SeedLineUp(RANDOM_GENERATOR* generator);
// The move-to row with the spot and a word 1 unless rule word 2 bit 5;
// the controller's assist bit 1 set, buttons and stick cleared.
BEHAVIOR_ENTRY* Behavior_PushMoveToSpot(GAME_ACTOR* actor, const float spot[4]);
BEHAVIOR_ENTRY* Behavior_PushInboundRole(GAME_ACTOR* actor, int32_t value);
BEHAVIOR_ENTRY* Behavior_InitInboundRole(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushInboundReceiver(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWalkToward(GAME_ACTOR* actor, const float point[4], float speed, int32_t w0, int32_t w1,
                                        int32_t w2);
BEHAVIOR_ENTRY* Behavior_PushFaceCourt(GAME_ACTOR* actor);
// 1 with the moment's point and template for the actor; none exist yet.
int32_t Behavior_GetMomentSpot(int32_t moment, GAME_ACTOR* actor, float out_point[4],
                               BEHAVIOR_SPOT_TEMPLATE* out_template, int32_t argument);
// The spot of the actor where no stand spot is found: where it stands.
void Behavior_GetSpotPoint(GAME_ACTOR* actor, float out_spot[4]);
// In the stand state the state scratch is reset, else a blended animation
// is restarted; the second for every actor of the all-actor list.
void Behavior_ResetActorState(GAME_ACTOR* actor);
void Behavior_ResetActorStates();

// The follow-up steps of a presentation moment.
extern const BEHAVIOR_DESC Behavior_Celebrate;
extern const BEHAVIOR_DESC Behavior_HolderStep;
extern const BEHAVIOR_DESC Behavior_PlayerFollowUp;
extern const BEHAVIOR_DESC Behavior_WalkFollowUp;
struct BEHAVIOR_FOLLOW_UP_PARAMS {
  float delay_min;
  float delay_max;
};
BEHAVIOR_ENTRY* Behavior_PushCelebration(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushHolderStep(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushPlayerFollowUp(GAME_ACTOR* actor, float delay_min, float delay_max);
// 1 when the bench follow-up pushed something: no bench step exists yet (0).
int32_t Behavior_PushBenchFollowUp(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushWalkFollowUp(GAME_ACTOR* actor);
// The index of the moment entry the last moment lookup chose; -1 none.
int32_t Behavior_GetLastMomentIndex();
