// What the scene and set-spot launchers and the scene behaviours ask of the
// multi-actor code: the entry of the scene table an actor's animation state
// selects, the candidate a set-spot search finds for an actor, the scene's
// reset and its slot builder, and the gather group an actor belongs to.
// The multi-actor code keeps no scene tables, no set-spot candidates and no
// scene yet: no index selects a table, no search finds a candidate, the
// reset has nothing to clear and the builder gives no actor a slot. It
// builds no gather group either; code that forms one installs it
// (MultiAnim_SetGatherGroup). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 and the entry [row][column] of the actor's scene table; 0 when its
// index selects none.
int32_t MultiAnim_GetActorSceneEntry(const GAME_ACTOR* actor, int32_t row, int32_t column, int32_t* entry);
// 1 with the spot and facing of the candidate's record and its four
// reference words; 0 when none is found.
int32_t MultiAnim_FindSetSpotCandidate(const GAME_ACTOR* actor, float spot[4], int32_t* facing, uint32_t words[4]);

struct TEAM_GAME_RECORD;

// A scene slot: the actor, his slot data (the 24 words a waiting scene slot
// behaviour starts from) and the scene's arguments.
struct MULTIANIM_SCENE_SLOT {
  GAME_ACTOR* actor;
  int32_t data[24];
  int32_t b, c, d;
};
void MultiAnim_ResetScene();
// Fills up to max slots for the team's side; the number filled.
int32_t MultiAnim_BuildSceneSlots(int32_t mode, const TEAM_GAME_RECORD* team, int32_t b, int32_t c, int32_t d,
                                  MULTIANIM_SCENE_SLOT* out, int32_t max);
// 1 and the actor's slot once the builder gives him one.
int32_t MultiAnim_FindSceneSlot(const GAME_ACTOR* actor, MULTIANIM_SCENE_SLOT* out);
// Starts the action of the slot's actor.
void MultiAnim_StartSceneSlot(const MULTIANIM_SCENE_SLOT* slot);
// 1 while the actor is in one of the two scene states.
int32_t MultiAnim_IsInSceneState(const GAME_ACTOR* actor);

// A group that gathers at its points before its group action: the members
// with their points and point flags, the member whose turn closes the
// gather, the running mark and the start time.
constexpr int32_t MULTIANIM_GATHER_MEMBERS = 4;
struct MULTIANIM_GATHER_GROUP {
  int32_t member_count;
  GAME_ACTOR* members[MULTIANIM_GATHER_MEMBERS];
  float points[MULTIANIM_GATHER_MEMBERS][4];
  int32_t point_flags[MULTIANIM_GATHER_MEMBERS];
  int32_t turn;
  int32_t running;
  float start_time;
  // 1 when the group may start (null: it may).
  int32_t (*start_test)(const MULTIANIM_GATHER_GROUP* group);
  // The group action (null: none).
  void (*start_action)(MULTIANIM_GATHER_GROUP* group);
};
// The group of the actor; null when he is in none.
MULTIANIM_GATHER_GROUP* MultiAnim_GetGatherGroup(const GAME_ACTOR* actor);
// The one group kept; null removes it. Not copied.
void MultiAnim_SetGatherGroup(MULTIANIM_GATHER_GROUP* group);
