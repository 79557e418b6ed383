// Each actor's AI record and reaction record, taken from two static pools
// in all-actor list order by TeamAI_AttachAiRecords at game start (the
// team-AI state reset). The AI record's first flag word (bit 5 the hold),
// its 16-bit flag word, hold priority, radii, partner chain, contact
// callback and history masks are the actor's collision body's
// (collision_body.h: flags, kind_mask, priority, radius, capped_radius,
// linked_actor, handler, history); this record keeps the rest: the routine
// record, the contact-pair words, the contact lock, the reach words and the
// landing word, and the player's ball-contact record (ball_contact.h) that
// the reach, steal, slap and rebound states arm. The reaction record holds
// the reaction id that reactions and cue enters read. No team-AI routine
// that would fill the other words runs yet. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/teamai/shots/ball_contact.h"

struct GAME_ACTOR;

constexpr int32_t ACTOR_AI_POOL = 107;

// An AI routine record; no routine beyond the default exists yet.
struct ACTOR_AI_ROUTINE {
  int32_t id;
};
extern const ACTOR_AI_ROUTINE ACTOR_AI_DEFAULT_ROUTINE;

struct ActorAiRecord {
  const ACTOR_AI_ROUTINE* routine_record;  // the default after attach
  int32_t contact_words[2];  // the contact pair; 0 when the hold is released
  float reach_radius;        // cm
  GAME_ACTOR* owner;
  int32_t contact_lock;  // 0 free
  float contact_time;
  float reach_time;
  float reach_targets[3];
  int32_t landing_word;
  int32_t reaction_mode;
  float reaction_time;
  uint32_t reaction_flags;
  // services: the second flag word (bit 1 set and bit 16 cleared by a drive cut).
  uint32_t second_flags;
  // catches: the collision mask a catch gives (0x104000 keeps it open).
  uint32_t contact_mask;
  // collisions: the contact factors a direct contact response sets (1.5, 0.5).
  float contact_factors[2];
  // guards: the actor a defender backs away from; nothing sets it yet.
  GAME_ACTOR* back_away_target;
  // referees: the motion-class word (bit 4 stand, bits 5-6 walk, bits 7-9
  // run) and the run value; nothing sets them yet.
  uint32_t motion_class;
  float run_value;
  // contacts: the player this one is paired with in a contact (a defender
  // and the ball holder), and the gameplay time before which a bump does
  // not reach him again (0 until a bump).
  GAME_ACTOR* contact_partner;
  float next_bump_time;
  // The AI flag word (0x2: out of bounds, Rules_CheckOutOfBoundsStep; 0x20:
  // bound to a scripted animation) and the action
  // timer a scripted animation or post move starts.
  uint32_t ai_flags;
  int32_t action_timer;
  // The gameplay time the rules last found the actor out of bounds with a
  // mark due (Rules_CheckOutOfBoundsStep); 0 until then.
  float out_of_bounds_stamp;
  // The shot-contest block the ball code's contest start writes: the
  // contest value, the gameplay time it ends and its kind.
  float contest_value;
  float contest_until;
  int32_t contest_kind;
  // The AI target (a player the behaviours set, null none) and the value
  // it was set with.
  GAME_ACTOR* ai_target;
  int32_t ai_target_value;
  // The ball-contact record: cleared at attach with every ball in its ball
  // mask (the program's takes check no mask), nothing armed.
  TEAMAI_CONTACT_RECORD contact;
  // The on-ball contact bookkeeping of the category-0x35 states: the last
  // contact speed (FLT_MAX on entry), the busy flag, two accumulated
  // contact values, the may-strip flag, a scratch, the slide correction
  // still to make and its time, the contact callback, the contact state
  // (0 none, 2 charge candidate, 3 contact), when it last changed and the
  // window after which a contact may become a charge, the last counted
  // contact, the strip value of a handler and his guard angle.
  struct {
    float contact_speed;
    int32_t busy;
    float accumulated[2];
    int32_t may_strip;
    int32_t scratch[8];
    float correction[2];
    float correction_time;
    int32_t (*callback)(GAME_ACTOR* toucher, GAME_ACTOR* touched);
    int32_t state;
    float state_time;
    float window;
    float last_contact_time;
    float strip_value;
    int32_t guard_angle;
  } defender;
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

// Every actor of the all-actor list gets the next cleared record of each
// pool; actors past the pools get none.
void TeamAI_AttachAiRecords();
// Null when the actor has none.
ActorAiRecord* Actor_GetAiRecord(const GAME_ACTOR* actor);
ActorReactionRecord* Actor_GetReactionRecord(const GAME_ACTOR* actor);
// Attaches the given records to the actor (either may be null), for the
// game start and for fixtures.
void Actor_SetAiRecords(GAME_ACTOR* actor, ActorAiRecord* ai, ActorReactionRecord* reaction);
// The record as the game start attaches it (its owner kept), the partner
// ring through the owner's body cleared.
void Actor_ResetAIRecord(ActorAiRecord* record);

// Sets the actor's reaction id; no reaction mode uses the random value, the
// callback or the last argument, which are ignored.
void TeamAI_SetReaction(GAME_ACTOR* actor, int32_t random_or_slot, int32_t reaction_id, void (*callback)(GAME_ACTOR*),
                        int32_t unused);
