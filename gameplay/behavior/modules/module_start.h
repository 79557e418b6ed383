// The behaviour modules' game-start routines: each module clears its
// per-match data and resolves the animation references its behaviours
// play, the sideline actors restart, and the court-side kinds' start hooks
// run. The module start of the behaviour stacks (Behavior_StartGame) calls
// them in its step order.
//
// A reference row is resolved by the plain rule (the animation group
// 0xd78faef8 first, then every group; hash 0 or 0x135e11fb gives none) or,
// typed, as a single-actor clip (0x60900d71). Module 1 names 4 clips and
// module 2 14 by their exact hashes; module 3's tables, whose hashes are
// not known, hold no rows, and so do the court crew's variant tables. A
// name that no loaded package holds resolves to none, as does every name
// today: the default clip set has none of these. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_MODULE1_ROWS = 4;
constexpr int32_t BEHAVIOR_MODULE2_ROWS = 14;
constexpr int32_t BEHAVIOR_MODULE1_WORDS = 36;
constexpr int32_t BEHAVIOR_MODULE3_WORDS = 127;
constexpr int32_t BEHAVIOR_CREW_TABLE_ARRAYS = 8;
constexpr int32_t BEHAVIOR_CREW_VARIANTS = 3;
constexpr int32_t BEHAVIOR_GENERIC_PROP_SLOT = 2;
constexpr uint32_t BEHAVIOR_CREW_FIXED_CLIP = 0x6F8276FBu;
constexpr uint32_t BEHAVIOR_CREW_CLIP_GROUP = 0x1814A7E8u;
constexpr uint32_t BEHAVIOR_PREFETCH_CLIPS[2] = {0x3378222Du, 0xCEBE68D7u};

extern const uint32_t BEHAVIOR_MODULE1_HASHES[BEHAVIOR_MODULE1_ROWS];
extern const uint32_t BEHAVIOR_MODULE2_HASHES[BEHAVIOR_MODULE2_ROWS];
// The resolved rows.
const ANIM_REF* Behavior_GetModule1Rows();
const ANIM_REF* Behavior_GetModule2Rows();

// Resolves count rows by the plain rule (type 0) or typed (0x60900d71).
void Behavior_ResolveRows(ANIM_REF* rows, int32_t count, uint32_t type = 0);

// A crew variant row: kind 0 takes the crew's fixed clip, kind 1 its own
// hash in the crew group (then kind 2, resolved), any other kind is made
// kind 1 first.
struct BEHAVIOR_VARIANT_ROW {
  const ANIM_CLIP* resource;
  int32_t kind;
  uint32_t hash;
  int32_t words[2];
};
struct BEHAVIOR_VARIANT_TABLE {
  BEHAVIOR_VARIANT_ROW* rows;
  int32_t count;
};
// Per crew table array, one table per variant 0..2 (variant 0 has none).
struct BEHAVIOR_VARIANT_ARRAY {
  BEHAVIOR_VARIANT_TABLE variants[BEHAVIOR_CREW_VARIANTS];
};
void Behavior_ResolveVariantRows(BEHAVIOR_VARIANT_TABLE* table);
// Every kind-2 row of the array's tables back to kind 1 without a resource.
void Behavior_ResetVariantRowGroup(BEHAVIOR_VARIANT_ARRAY* array);
// The crew's table arrays; no rows ship. Tests install their own
// (null restores the empty ones).
void Behavior_SetCrewVariantArrays(BEHAVIOR_VARIANT_ARRAY* arrays);
int32_t Behavior_AreVariantTablesResolved();

// The start-up routines.
void Behavior_StartModule1();
void Behavior_StartModule2();
// The 127-word block, the per-match helpers and the team spot lists
// cleared; module 3's tables resolved.
void Behavior_StartModule3();
void Behavior_ResolveModule3Tables();
void Behavior_ResolveModule3Extra();
void Behavior_RestartSidelineActors();
void Behavior_RunStartHookAll();
void Behavior_RunHookByIndex(int32_t slot);
// The performers' game-start hook (slot 1), then their set's next decision
// time 60 s on.
void Behavior_StartPerformers();
float Behavior_GetPerformerDecisionTime();
void Behavior_RunSideHookByIndex(int32_t slot);
// The crowd's start hook (slot 1), then each crowd actor linked to a free
// crowd node.
void Behavior_RunCrowdStart();
void Behavior_PrefetchTwoAnims();
const ANIM_CLIP* Behavior_GetPrefetchedClip(int32_t index);  // 0 or 1

// The variant tables dropped, the generic prop of slot 2 destroyed.
void Behavior_ResetVariantClipTables();

// The module's reference point, (0, 0, 0, 1) after the spectators' start.
const float* Behavior_GetModuleReferencePoint();
const int32_t* Behavior_GetModule1Block();  // 36 words
const int32_t* Behavior_GetModule3Block();  // 127 words
