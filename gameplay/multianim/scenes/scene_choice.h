// The choice of a side's group scene and its remembered result: the
// compiled scene tables (two team scenes, six and 61 anthem scenes, the
// 22 standing and 31 personal entries, the two exclusion lists), the
// anthem's choice for one or both sides, the team group scene's start, an
// actor's own role in the group behaviour, the readiness tests and the
// tables' resolution at game start. A choice is remembered per side until
// MultiAnim_ResetSceneChoice. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/scenes/scene_roles.h"

constexpr int32_t SCENE_TEAM_SCENES = 2;
constexpr int32_t SCENE_ANTHEM_SHORT = 6;
constexpr int32_t SCENE_ANTHEM_LONG = 61;
constexpr int32_t SCENE_STANDING_ENTRIES = 22;  // the entry kind 0x16
constexpr int32_t SCENE_PERSONAL_ENTRIES = 31;  // the entry kind 0x1f
// Where a standing role's single-actor clips are looked up and tested.
constexpr uint32_t SCENE_PRESENTATION_GROUP = 0x6504874Bu;

struct SCENE_EXCLUSION_LIST {
  SCENE_EXCLUSION* entries;
  int32_t count;
  int32_t capacity;
};

// The tables a choice reads. The compiled set is in use unless another is
// installed (tools write scene rows for tests and content).
struct SCENE_TABLE_SET {
  SCENE_RECORD* team_scenes;
  int32_t team_count;
  SCENE_RECORD* anthem_short;
  int32_t anthem_short_count;
  SCENE_RECORD* anthem_long;
  int32_t anthem_long_count;
  SCENE_SPOT_ENTRY* standing;
  int32_t standing_count;
  SCENE_SPOT_ENTRY* personal;
  int32_t personal_count;
  SCENE_EXCLUSION_LIST exclusions[2];  // 52 and 8 entries
};
const SCENE_TABLE_SET* MultiAnim_GetSceneTables();
// Null installs the compiled set again.
void MultiAnim_SetSceneTables(const SCENE_TABLE_SET* tables);

// The remembered choice of a side: the scene and its variant ({none, 1}
// initially), and the personal entry with the 16-bit id of its player.
struct SCENE_SIDE_CHOICE {
  const SCENE_RECORD* scene;
  int32_t variant;
  const SCENE_SPOT_ENTRY* personal;
  uint16_t personal_id;
};
const SCENE_SIDE_CHOICE* MultiAnim_GetSceneChoice(int32_t side);
// Both choices back to {none, 1} without personal entries; the exclusion
// lists lose what the standing picks appended.
void MultiAnim_ResetSceneChoice();

// The play variant of the current game state: 0 in state 2, 2 in state 3,
// else 1.
int32_t MultiAnim_GetSceneVariant();

// The entry's animation from an animation block: kind 0 the resolved clip,
// 1 the single-actor clip looked up now, 4 a standing entry chosen now
// (its clip taken the same way, its reference appended to the standing
// exclusion list), any other none; the parameter from the block.
void MultiAnim_SetEntryAnimation(SCENE_PARTICIPANT* entry, const SCENE_ANIM_BLOCK* block, int32_t variant,
                                 int32_t side);
// The entry from a personal or standing entry: the actor, scale 1, the
// two words 1, the entry's animation block.
void MultiAnim_FillEntryFromSpot(SCENE_PARTICIPANT* entry, GAME_ACTOR* actor, const SCENE_SPOT_ENTRY* spot);

// Chooses (or reuses) the side's scene and assigns the side's actors; 1
// when a scene was set up. A new choice is only made while both override
// words are 0.
int32_t MultiAnim_StartTeamGroupScene(SCENE_OUTPUT* output, int32_t side, int32_t extras, int32_t override_a,
                                      int32_t override_b);
// The anthem's choice for the side (kind 0, 1 or 2), remembered.
void MultiAnim_ChooseAnthemScenes(int32_t kind, int32_t side, int32_t no_first_pick, int32_t no_personal,
                                  int32_t no_exclusion);
// Both sides in order, the second excluding what the first took; extra is
// handed on as the no-first-pick flag.
void MultiAnim_ChooseAnthemScenesBothSides(int32_t kind, int32_t extra);
// The actor's entry in the group behaviour: his remembered personal entry,
// else a personal or standing entry chosen now; an unavailable actor gets a
// plain entry unless no_plain is set (then 0).
int32_t MultiAnim_SetupActorGroupRole(SCENE_PARTICIPANT* entry, GAME_ACTOR* actor, int32_t no_standing,
                                      int32_t no_plain);

int32_t MultiAnim_AreSceneResourcesReady();
int32_t MultiAnim_IsSideSceneReady(int32_t side);
// Both sides ready; with_resources adds the scene resources.
int32_t MultiAnim_AreSidesReady(int32_t with_resources);

// Resolves every reference of the installed tables: kind 0 as a
// single-actor clip, kind 2 as a multi-actor clip (the gameplay group
// first, then any), kinds 1, 3 and 4 cleared.
void MultiAnim_ResolveSceneTables();
// Resolves both references of every held-ball follow-up row by the plain
// rule (an unknown name stays null) and clears the follow-up request.
void MultiAnim_ResolveSceneRows();
