// The four searches that pick one multi-actor candidate of a constant table
// for an actor and fill the match record the caller then starts. Two draw
// a candidate at random by the candidates' weights, two take the candidate
// of the lowest score; in each pair one scores the candidate as a whole,
// the other binds up to four actors to the candidate's roles and tries both
// of its animations (each a separate entry of the draw, with the same
// weight).
//
// A candidate takes part when it passes the situation masks of the actor
// (the weighted picks ask with situation flag 0). A participant count of 0
// is drawn over the table first (Anim_PickWeightedGroup). Each
// returns the kept candidate's score or cost, 3.4028235e38 when none is
// kept; the out match is written only when one is, and is otherwise left
// as it was. One pass over the table; the match is built on the stack.
//
// Draws come from the game generator, in table order: the weighted picks
// one per usable entry (after its scoring, before the keep test), the best
// pick with roles one per passing candidate of weight below 1.0 (before its
// roles are bound); the participant-count draw comes first. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/multi_anim_types.h"

struct GAME_ACTOR;

// The roles of the picks' participant slots: the searching actor, then the
// second, third and fourth actor given to a role search; any other value
// counts as the searching actor, and 0 ends the slots.
enum MULTI_ANIM_PICK_ROLE : int32_t {
  MULTI_ANIM_ROLE_SEARCHER = 2,
  MULTI_ANIM_ROLE_SECOND = 3,
  MULTI_ANIM_ROLE_THIRD = 4,
  MULTI_ANIM_ROLE_FOURTH = 5,
};

float MultiAnim_PickWeighted(GAME_ACTOR* actor, const MULTI_ANIM_CANDIDATE* table, int32_t count,
                             MULTI_ANIM_MATCH* out, int32_t participant_count);
float MultiAnim_PickWeightedWithRoles(GAME_ACTOR* actor, GAME_ACTOR* second, GAME_ACTOR* third, GAME_ACTOR* fourth,
                                      const MULTI_ANIM_CANDIDATE* table, int32_t count, MULTI_ANIM_MATCH* out,
                                      int32_t participant_count);
float MultiAnim_PickBest(GAME_ACTOR* actor, int32_t situation_flag, const MULTI_ANIM_CANDIDATE* table, int32_t count,
                         MULTI_ANIM_MATCH* out, int32_t participant_count);
float MultiAnim_PickBestWithRoles(GAME_ACTOR* actor, GAME_ACTOR* second, GAME_ACTOR* third, GAME_ACTOR* fourth,
                                  int32_t situation_flag, const MULTI_ANIM_CANDIDATE* table, int32_t count,
                                  MULTI_ANIM_MATCH* out, int32_t participant_count);
