// Small services over the constant animation tables that the front-end
// showcases, the ball code and the presentation read, and the packed
// subject handles with which the presentation names a game object.
// The showcase tables and the five fixed lists name clips: they ship
// empty (every name 0, every list count 0), so no entry resolves. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;

constexpr int32_t SHOWCASE_ROWS_A = 37;
constexpr int32_t SHOWCASE_ROWS_B = 15;
constexpr int32_t SHOWCASE_ENTRIES = 6;

// Two animation names and their resolved resources, and the kind: 1..3
// select that actor slot's clip of a multi-actor animation.
struct SHOWCASE_ENTRY {
  ANIM_REF a;
  ANIM_REF b;
  int32_t kind;
};
static_assert(sizeof(SHOWCASE_ENTRY) == 20, "five words");
struct SHOWCASE_ROW_A {
  KZPTR32<uint32_t> pointer;
  int32_t word1;  // a count or identifier
  float word2;
  uint32_t words[2];
  SHOWCASE_ENTRY entries[SHOWCASE_ENTRIES];
};
static_assert(sizeof(SHOWCASE_ROW_A) == 35 * 4, "35 words");
struct SHOWCASE_ROW_B {
  uint32_t word0;
  float word1;
  uint32_t word2;
  KZPTR32<uint32_t> pointer_3;
  int32_t count_4;
  KZPTR32<uint32_t> pointer_5;
  int32_t count_6;
  SHOWCASE_ENTRY entries[SHOWCASE_ENTRIES];
};
static_assert(sizeof(SHOWCASE_ROW_B) == 37 * 4, "37 words");

// The tables themselves (tests and the resolver write them).
SHOWCASE_ROW_A* GameType_GetShowcaseTableA();
SHOWCASE_ROW_B* GameType_GetShowcaseTableB();

// Leading entries of the row whose two animations both resolve (at most
// 6); 0 for a row outside the table.
int32_t GameType_CountShowcaseEntriesA(int32_t row);
int32_t GameType_CountShowcaseEntriesB(int32_t row);
// Animation A (or B with use_b) of the entry, its actor-slot clip for kinds 1..3.
void* GameType_GetShowcaseAnimA(int32_t row, int32_t use_b, int32_t entry);
void* GameType_GetShowcaseAnimB(int32_t row, int32_t use_b, int32_t entry);
int32_t GameType_GetShowcaseRowA(int32_t row, void** pointer, int32_t* count);
int32_t GameType_GetShowcasePairB1(int32_t row, void** pointer, int32_t* count);  // words 5-6
int32_t GameType_GetShowcasePairB2(int32_t row, void** pointer, int32_t* count);  // words 3-4
int32_t GameType_GetShowcaseWordA1(int32_t row);
float GameType_GetShowcaseFloatA2(int32_t row);
uint32_t GameType_GetShowcaseWordB0(int32_t row);
float GameType_GetShowcaseFloatB1(int32_t row);
// The five fixed lists (679, 24, 1, 342 and 136 entries when they ship).
void GameType_GetFixedList1(void** pointer, int32_t* count);
void GameType_GetFixedList2(void** pointer, int32_t* count);
void GameType_GetFixedList3(void** pointer, int32_t* count);
void GameType_GetFixedList4(void** pointer, int32_t* count);
void GameType_GetFixedList5(void** pointer, int32_t* count);
void GameType_ResolveShowcaseTables();
// Registers the owner's two (four) consecutive animation sets in the
// animation registry (the animation module's registration tables, resolved
// at every game start), each in an empty row, the first table first; a set
// already registered keeps its row. 1 when all are in; 0 without an owner
// or when the rows left cannot take them all (then none is added). The
// owner outlives every game start that reads the rows.
int32_t GameType_RegisterAnimSets2(ANIM_REF* owner);
int32_t GameType_RegisterAnimSets4(ANIM_REF* owner);
// The left and right turn animations (hashes 676400484 and 1237235751).
void GameType_ResolveTurnAnims();
ANIM_CLIP* GameType_GetTurnAnim(int32_t right);
int32_t GameType_IsAbove035(float value);
int32_t GameType_IsBelow33(int32_t value);
// 1 when the player's overall rating is at least 40.
int32_t GameType_IsRatingAtLeast40(const PLAYERDATA* player);
// A choice callback: the facing choice by distance and angle from the
// held-ball table when the actor holds a ball, else from the free one next
// to it.
void GameType_SelectSituationAnim(GAME_ACTOR* actor);

// An animation-list entry (six words): word 1's bit 0 or 1 asks for a
// multi-actor animation whose actor-slot clip 0 or 1 is copied out, else
// a single-actor clip is resolved; bit 11 searches the gameplay package
// group, else the entry's own context (0 any).
constexpr uint32_t GAMETYPE_LIST_MULTI_SLOT0 = 0x1u;
constexpr uint32_t GAMETYPE_LIST_MULTI_SLOT1 = 0x2u;
constexpr uint32_t GAMETYPE_LIST_GROUP_CONTEXT = 0x800u;
struct GAMETYPE_ANIM_LIST_ENTRY {
  uint32_t name_hash;
  uint32_t flags;
  KZPTR32<ANIM_CLIP> resource;  // the single-actor clip or the multi-actor animation
  KZPTR32<ANIM_CLIP> actor_clips[2];
  uint32_t context_hash;
};
static_assert(sizeof(GAMETYPE_ANIM_LIST_ENTRY) == 24, "six words");
// A seven-word showcase entry: three animations and the kind (1..3 the
// actor-slot clip of a multi-actor animation).
struct GAMETYPE_SHOWCASE_TRIPLE {
  ANIM_REF anims[3];
  int32_t kind;
};
static_assert(sizeof(GAMETYPE_SHOWCASE_TRIPLE) == 28, "seven words");
// The showcase module's resources: its nine state words, a header list,
// eight triples, ten pairs of list entries and the named list. They name
// clips and ship empty (no names, list counts 0).
struct GAMETYPE_SHOWCASE_RESOURCES {
  uint32_t words[9];
  KZPTR32<ANIM_REF> header;
  int32_t header_count;
  GAMETYPE_SHOWCASE_TRIPLE triples[8];
  GAMETYPE_ANIM_LIST_ENTRY pairs[10][2];
  KZPTR32<ANIM_REF> named;
  int32_t named_count;
};
GAMETYPE_SHOWCASE_RESOURCES* GameType_GetShowcaseResources();
// Clears the nine words and resolves every list of the record.
void GameType_ResetShowcaseResources();
// Resolves each entry; a null list or a count below 1 does nothing. An
// entry that does not resolve keeps null resources.
void GameType_ResolveAnimList(GAMETYPE_ANIM_LIST_ENTRY* list, int32_t count);
// Every name of the record's named list.
void GameType_ResolveNamedList();

// A script's animation pair: two names resolved by the typed rule in the
// script context (bit 0 of the flags; else any context), as multi-actor
// animations with bit 1, else single-actor clips.
constexpr uint32_t GAMETYPE_SCRIPT_CONTEXT_HASH = 1142722289u;
constexpr uint32_t GAMETYPE_PAIR_IN_SCRIPT_CONTEXT = 0x1u;
constexpr uint32_t GAMETYPE_PAIR_MULTI_ACTOR = 0x2u;
struct GAMETYPE_SCRIPT_PAIR {
  ANIM_REF anims[2];
  uint32_t context_flags;
};
void GameType_ResolveScriptPair(GAMETYPE_SCRIPT_PAIR* entry);

// Subject handles: bits 0-3 the kind, bits 4-19 the index. Kinds 0 and 4
// name nothing, 3 a slot of the rules' side table, 5 a defence-scheme pair,
// every other kind an event of the director-event history. The scheme
// pairs are one per row of the defence-scheme table, {row number, the
// row's level}: a kind-5 handle names the row's second hash word (its
// banner text) and its extra is the level.
struct GAMETYPE_HANDLE_SERVICES {
  void* (*side_record)(int32_t slot);               // the rules' side-table record; null
  int32_t (*side_user_word)(int32_t slot);          // its user word; 0
  void* (*history_event)(uint32_t handle);          // null
  int32_t (*event_class)(uint32_t handle);          // -1
  // The ball toss: the actor's stored target, the launch (seconds, arc,
  // flag), the plain state update (1 while it runs) and the state lock.
  const float* (*toss_target)(const GAME_ACTOR* actor);
  void (*launch_ball)(GAME_BALL* ball, const float target[3], float seconds, float arc, int32_t flag);
  void (*clear_anim_flag)(GAME_ACTOR* actor, uint32_t flag);
  int32_t (*plain_update)(GAME_ACTOR* actor);
  void (*clear_state_lock)(GAME_ACTOR* actor);
};
GAMETYPE_HANDLE_SERVICES& GameType_GetHandleServices();
void GameType_ResetHandleServices();

constexpr int32_t GAMETYPE_HANDLE_SLOTS = 5;
int32_t GameType_GetHandleSlot(int32_t index);        // {1, 2, 3, 4, 0}; -1 outside
int32_t GameType_GetHandleSchemePair(int32_t index);  // the scheme number; -1 outside
uint32_t GameType_MakeSlotHandle(int32_t slot);       // index x 16 + 3; 0 when not a slot
void* GameType_ResolveHandle(uint32_t handle);
int32_t GameType_GetHandleExtra(uint32_t handle);
uint32_t GameType_GetHandleNameHash(uint32_t handle);

// The two resources picked by handedness: {right-handed, left-handed}.
// They name clips and ship unnamed, so no player gets one.
ANIM_REF* GameType_GetHandedResources();
void GameType_ResolveHandedResources();
// The player's resource by his roster handedness (1 left); null without
// a player or a resolved resource.
ANIM_CLIP* GameType_PickHandedResource(const PLAYERDATA* player);

// The animation-state update of a ball toss: a held ball is released into
// state 7 and launched at the stored target (0.8 s, 360, flag 1), the
// actor's animation flag 8 cleared and ball flag 0x8000 set; without a
// ball the plain update, and the state lock cleared when it ends.
void GameType_UpdateBallToss(GAME_ACTOR* actor);
