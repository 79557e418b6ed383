// The rules' side of the actors' reaction slots (multianim/services/reaction_slots.h):
// the constant table of 25 reaction rows, each a delay, a condition and an
// action, and its runner. Players do not react at once: a posted happening
// (the reaction's argument) waits in its slot until the row's condition
// lets it go on, then for the row's delay, then the row's action runs once.
// One action runs per actor and frame, the lowest row first. Bit 0 of a
// table's flags pauses a computer-controlled or assisted actor's due
// reactions; a human without assist flags acts anyway.
//
// The argument's payload: word 0 its kind (0..7), word 1 the target actor
// (as a behaviour actor word), word 2 its flag word, word 3 the gameplay
// time it was posted, words 4.. the parameter words 1.. of the row.
//
// The behaviour starts the rows name come from the behaviour layer through
// RULES_REACTION_SERVICES; an empty entry starts nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct REACTION_NODE;
struct HAPPENING_RECORD;
struct REACTION_SLOT_TABLE;

constexpr int32_t REACTION_ROWS = 25;
constexpr int32_t REACTION_KIND_WORD = 0;
constexpr int32_t REACTION_TARGET_WORD = 1;
constexpr int32_t REACTION_FLAG_WORD = 2;
constexpr int32_t REACTION_TIME_WORD = 3;
constexpr int32_t REACTION_PARAMETER_WORD = 3;  // parameter word n is payload[3 + n]

struct RULES_REACTION_ROW {
  float (*delay)(GAME_ACTOR* actor, int32_t row, const HAPPENING_RECORD* argument);
  // 1 go on, 0 cancel, anything else wait; null: 1.
  int32_t (*condition)(GAME_ACTOR* actor, int32_t row, const HAPPENING_RECORD* argument);
  // Null: the row never starts.
  void (*action)(GAME_ACTOR* actor, REACTION_NODE* entry);
};
const RULES_REACTION_ROW* Rules_GetReactionRow(int32_t row);  // null outside 0..24

// The behaviour and actor-core starts of the rows.
struct RULES_REACTION_SERVICES {
  void (*Behavior_StartReactionA)(GAME_ACTOR* actor, const int32_t parameters[4]);
  void (*Behavior_StopAndFace)(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);
  void (*Behavior_StartReactionD)(GAME_ACTOR* actor, int32_t flags);
  void (*Behavior_StartReactionE)(GAME_ACTOR* actor, int32_t p1, int32_t p2);
  void (*Behavior_StartReactionF)(GAME_ACTOR* actor, int32_t p1, int32_t p2);
  int32_t (*Behavior_IsReactionFOnTop)(GAME_ACTOR* actor);
  void (*Behavior_StartReactionG)(GAME_ACTOR* actor);
  void (*Behavior_StartReactionH)(GAME_ACTOR* actor, GAME_ACTOR* handler);
  void (*Behavior_StartReactionI)(GAME_ACTOR* actor, int32_t p2, int32_t p1, int32_t p4);
  void (*Behavior_StartReactionJ)(GAME_ACTOR* actor, int32_t p1, int32_t p2, int32_t p3);
  void (*Actor_StartReactionB)(GAME_ACTOR* target, int32_t zero, GAME_ACTOR* actor);
  void (*Actor_StartReactionC)(GAME_ACTOR* target, const int32_t* parameters, GAME_ACTOR* actor);
  void (*CourtEval_StartMove)(GAME_ACTOR* actor, const HAPPENING_RECORD* argument);
  void (*Actor_ResetDefence)(GAME_ACTOR* actor);
  // The guard rows' test of their target: 1 when it may take part in a
  // multi-actor animation now. Empty: every target may.
  int32_t (*MultiAnim_IsTargetAvailable)(GAME_ACTOR* target);
  // Rows 0, 1 and 14 work on the actor's current behaviour entry.
  void (*Behavior_FinishGuardJump)(GAME_ACTOR* actor);
  void (*Behavior_CheckGuardTarget)(GAME_ACTOR* actor);
  void (*Behavior_ResetReactionEntry)(GAME_ACTOR* actor);
  // The pressure row's tests and the game's flag words (word, bit).
  int32_t (*Actor_TestPressure)(GAME_ACTOR* actor);
  int32_t (*Rules_IsRuleBit16Effective)();
  int32_t (*Game_TestFlagBit)(int32_t word, int32_t bit);
};
void Rules_SetReactionServices(const RULES_REACTION_SERVICES* services);  // copied; null: all empty
const RULES_REACTION_SERVICES& Rules_GetReactionServices();

// Removes every node the slot holds, then makes the node its only one.
void Rules_SetReaction(REACTION_SLOT_TABLE* table, int32_t slot, REACTION_NODE* node);
// Removes the row's entry that holds the argument and releases it.
void Rules_ReleaseReaction(REACTION_SLOT_TABLE* table, int32_t row, const HAPPENING_RECORD* argument);
// Rows 0..24 on the first pending entry of each; stops after the first
// action.
void Rules_RunReactions(GAME_ACTOR* actor);
// Every argument whose reference count is 0 or less goes back to the pool.
void Rules_CollectReactionArguments();

// The argument's words.
GAME_ACTOR* Rules_GetReactionTarget(const HAPPENING_RECORD* argument);
int32_t Rules_GetReactionParameter(const HAPPENING_RECORD* argument, int32_t n);  // n from 1
GAME_ACTOR* Rules_GetReactionParameterActor(const HAPPENING_RECORD* argument, int32_t n);
