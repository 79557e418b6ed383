// Reaction animations: celebrations, dejection and gestures of players on
// the court and on the bench, requested as moves 134..148 and played by
// ANIM_STATE_REACTION. The enter turns the move and the actor's seat state
// into one of 23 reaction lists with seeded draws, keeps the entries whose
// condition flags hold, that no team-mate already plays (unless bit 12) and
// that do not walk a standing actor from off the court onto it, and plays
// one of them chosen uniformly. The update ends the reaction after a
// four-second countdown (which stands while a non-looping clip plays), on
// a stick push, or when a new move takes over.
//
// Only the rows whose clips are known are held (lists U, V and W in part);
// the other lists are content and hold no rows here, so a move that draws
// one of them plays nothing. The lists are reached through one record so
// that tests can install their own. What lies outside the animation code (the
// bench reaction of the local variant, the shell's match word, the player
// AI's assignment target, the rules' last field goal's value, the
// team-state word, the game types' reaction-code states) is asked through
// the services table; a null entry is a world without it.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// Condition flag bits.
constexpr uint32_t REACTION_NEAR_TEAMMATE_AHEAD = 1u << 0;
constexpr uint32_t REACTION_SOMEONE_BEHIND = (1u << 2) | (1u << 3) | (1u << 4);
constexpr uint32_t REACTION_BENCH_MATE_BEHIND = 1u << 5;
constexpr uint32_t REACTION_BENCH_MATE_AHEAD = 1u << 6;
constexpr uint32_t REACTION_BENCH_MATE_BEHIND_APART = 1u << 7;
constexpr uint32_t REACTION_BENCH_MATE_AHEAD_APART = 1u << 8;
constexpr uint32_t REACTION_TARGET_AHEAD = 1u << 9;
constexpr uint32_t REACTION_TARGET_ASIDE = 1u << 10;
constexpr uint32_t REACTION_WATCH = 1u << 11;
constexpr uint32_t REACTION_NO_DUPLICATE_TEST = 1u << 12;
constexpr uint32_t REACTION_HOME_SHOOTER = 1u << 13;
constexpr uint32_t REACTION_LATE_PERIOD = 1u << 14;
constexpr uint32_t REACTION_Z_NOT_NEGATIVE = 1u << 15;
constexpr uint32_t REACTION_Z_NOT_POSITIVE = 1u << 16;
constexpr uint32_t REACTION_MATCH_WORD = 1u << 17;
constexpr uint32_t REACTION_RATED_66 = 1u << 18;
constexpr uint32_t REACTION_RATED_33 = 1u << 19;
constexpr uint32_t REACTION_BENCH_PLAYER = 1u << 20;
constexpr uint32_t REACTION_FACE_SHOOTER = 1u << 21;
constexpr uint32_t REACTION_THREE_POINTER = 1u << 22;

struct REACTION_ENTRY {
  ANIM_REF* animation;
  uint32_t flags;
  int32_t code;   // 0 the move's default; 1..10 reaction state 34 + code; 11 state 11
  float reach_x;  // cm, derived at game start
  float reach_z;
};
static_assert(offsetof(REACTION_ENTRY, flags) == sizeof(ANIM_REF*) && sizeof(REACTION_ENTRY) == sizeof(ANIM_REF*) + 16,
              "the clip reference, then four words");

enum REACTION_LIST_ID : int32_t {
  REACTION_LIST_A, REACTION_LIST_B, REACTION_LIST_C, REACTION_LIST_D, REACTION_LIST_E, REACTION_LIST_F,
  REACTION_LIST_G, REACTION_LIST_H, REACTION_LIST_I, REACTION_LIST_J, REACTION_LIST_K, REACTION_LIST_L,
  REACTION_LIST_M, REACTION_LIST_N, REACTION_LIST_O, REACTION_LIST_P, REACTION_LIST_Q, REACTION_LIST_R,
  REACTION_LIST_S, REACTION_LIST_T, REACTION_LIST_U, REACTION_LIST_V, REACTION_LIST_W,
  REACTION_LIST_COUNT
};

struct REACTION_LIST {
  REACTION_ENTRY* entries;
  int32_t count;
};
struct REACTION_LISTS {
  REACTION_LIST lists[REACTION_LIST_COUNT];
};
// The live lists; tests overwrite them and put the program's own back.
REACTION_LISTS* Anim_GetReactionLists();
void Anim_RestoreReactionLists();

// The reaction state's view of the parameter block.
struct ANIM_REACTION_WORDS {
  int32_t move;
  int32_t word1;
  int32_t word2;    // cleared at enter
  float countdown;  // s, 4.0 at enter
};
constexpr float ANIM_REACTION_COUNTDOWN = 4.0f;

struct ANIM_REACTION_SERVICES {
  // The local variant's bench reaction to moves 144 and 145; 1 when it
  // took the move over.
  int32_t (*Player_TakeBenchReaction)(GAME_ACTOR* actor, int32_t move);
  int32_t (*Main_GetMatchValueOrDefault)();
  // The target point of the actor's assignment; 0 without one.
  int32_t (*Behavior_GetAssignmentTarget)(const GAME_ACTOR* actor, float out[4]);
  // 2 or 3: the points of the last made field goal; 0 before any.
  int32_t (*Rules_GetLastFieldGoalValue)();
  int32_t (*Team_GetStateWord)(const TEAM_GAME_RECORD* team);
  void (*GameType_SetReactionStateByCode)(GAME_ACTOR* actor, int32_t code);
};
// Null restores the defaults: the game type's reaction codes, the rest empty.
void Anim_SetReactionServices(const ANIM_REACTION_SERVICES* services);
const ANIM_REACTION_SERVICES& Anim_GetReactionServices();

// Resolves every entry's clip and keeps the longest planar root travel of
// the six samples k x duration / 6.
void TeamAI_DeriveReactionReach();

// The list a move gives, seated or standing, with one draw where the
// choice is open; a move outside 134..148 chooses as 134 does.
int32_t Anim_ChooseReactionList(int32_t move, int32_t seated);
// Second coaches use fewer reactions: the move they play instead.
int32_t Anim_NarrowReactionMove(int32_t kind, int32_t move);
// The condition flags, the duplicate test and the boundary test.
int32_t Anim_ReactionEntryAllowed(GAME_ACTOR* actor, const REACTION_ENTRY* entry);
// Null without a team record; else one draw per allowed entry.
const REACTION_ENTRY* Anim_PickReactionEntry(GAME_ACTOR* actor, const REACTION_ENTRY* list, int32_t count);
int32_t Anim_ReactionFacing(GAME_ACTOR* actor, const REACTION_ENTRY* entry);

void Anim_EnterReaction(GAME_ACTOR* actor);
int32_t Anim_UpdateReaction(GAME_ACTOR* actor);
void Anim_ExitReaction(GAME_ACTOR* actor);
