// Each actor's AI record and reaction record, taken from two static pools
// in all-actor list order by TeamAI_AttachAiRecords at game start (the
// team-AI state reset). The records hold what the animation states put on
// an actor and take off again: the hold, the partner chain, the radii, the
// contact callback and the reach words; the reaction record holds the
// reaction id that reactions and cue enters read. No team-AI routine that
// would fill the other words runs yet. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t ACTOR_AI_POOL = 107;
constexpr int32_t ACTOR_AI_PARTNER_CHAIN = 5;  // records a cut walks at most
constexpr uint32_t ACTOR_AI_TURN_FINISHED = 1u << 0;
constexpr uint32_t ACTOR_AI_RELEASED = 1u << 3;
constexpr uint32_t ACTOR_AI_HOLD = 1u << 5;

// self, other, the two push-apart vectors; non-zero when it handled the touch.
typedef int32_t (*ACTOR_CONTACT_CALLBACK)(GAME_ACTOR* self, GAME_ACTOR* other, float* push_self, float* push_other);

// An AI routine record; no routine beyond the default exists yet.
struct ACTOR_AI_ROUTINE {
  int32_t id;
};
extern const ACTOR_AI_ROUTINE ACTOR_AI_DEFAULT_ROUTINE;

struct ActorAiRecord {
  const ACTOR_AI_ROUTINE* routine_record;  // the default after attach
  uint32_t flags;              // bits 0, 2, 3 (released), 4, 5 (hold), 6, 7
  uint16_t flags16;            // bits 1, 2, 3, 7; the kind's default at attach
  int32_t hold_priority;
  int32_t hold_marks[2];
  float collision_radius;  // cm
  float contact_radius;    // cm
  float reach_radius;      // cm
  ActorAiRecord* partner_link;  // the next record of the partner chain
  GAME_ACTOR* owner;
  int32_t contact_lock;  // 0 free
  float contact_time;
  int32_t contact_words[2];
  ACTOR_CONTACT_CALLBACK contact_callback;  // null: the default response
  float reach_time;
  float reach_targets[3];
  int32_t landing_word;
  int32_t reaction_mode;
  float reaction_time;
  uint32_t reaction_flags;
  uint32_t history_masks[4][2];
};

struct ActorReactionRecord {
  int32_t state_code;
  const void* state_record;
  int32_t reaction_id;
  uint32_t flags;  // bit 0 while a no-reactions behaviour is on the stack
  const void* mode_record;
  float mode_time;
  float blocked_until;
};

// The 16-bit flag default of actor kinds 0..15.
extern const uint16_t ACTOR_AI_FLAGS16_DEFAULT[16];

// Every actor of the all-actor list gets the next cleared record of each
// pool (flags16 its kind's default, radii from its collision radius);
// actors past the pools get none.
void TeamAI_AttachAiRecords();
// Null when the actor has none.
ActorAiRecord* Actor_GetAiRecord(const GAME_ACTOR* actor);
ActorReactionRecord* Actor_GetReactionRecord(const GAME_ACTOR* actor);
// Attaches the given records to the actor (either may be null), for the
// game start and for fixtures.
void Actor_SetAiRecords(GAME_ACTOR* actor, ActorAiRecord* ai, ActorReactionRecord* reaction);

// Cuts the record's partner links along the chain, at most five records.
void Actor_CutPartnerLinks(ActorAiRecord* record);
// Sets the actor's reaction id; the random value, the callback and the last
// argument belong to reaction modes not built yet.
void TeamAI_SetReaction(GAME_ACTOR* actor, int32_t random_or_slot, int32_t reaction_id, void (*callback)(GAME_ACTOR*),
                        int32_t unused);
