// Putting the players somewhere sensible when the game cuts away from live
// play: each on-court actor's restart place and walk speed, the restart
// placement that puts them there (teleported, or walking in after a short
// random delay) and the staging of whole scenes from place layouts.
//
// A layout is a list of place records the presentation code keeps; no
// presentation code keeps one yet, so every layout is missing and the
// staging routines place nobody from one. Every staging first runs the
// staging reset: the layout recorded, the four placement status words
// cleared, online sync point 16 signalled, the status marked placed (no
// layout has a placement set), the placement table cleared. The scene walk
// is the scene starts' (Scene_PushSceneWalk). Random
// draws come from the game generator in the order written. A trace (null:
// off) hears the name of each step of Rules_PlaceForRestart in order.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float BEHAVIOR_RESTART_SCATTER_X = 1219.2f;
constexpr float BEHAVIOR_RESTART_SCATTER_Z = 457.2f;
constexpr float BEHAVIOR_RESTART_WALK_MIN = 0.4f;
constexpr float BEHAVIOR_RESTART_WALK_MAX = 0.7625f;
constexpr float BEHAVIOR_RESTART_WALK_SPAN = 1219.2f;
constexpr float BEHAVIOR_RESTART_WALK_IN_CHANCE = 0.3f;
constexpr int32_t BEHAVIOR_STAGING_STATUS_WORDS = 4;
constexpr int32_t BEHAVIOR_SCENE_LAYOUT_RESTART = 16;

// The actor's restart place (x, 0, z, 1), heading and walk speed; places:
// the five places of the restart record's named actors (may be null).
float Rules_GetRestartPlace(float out[4], GAME_ACTOR* actor, const float (*places)[4], int32_t* heading);
void Rules_PlaceForRestart(int32_t pop);
// The delay before an actor placed by the last restart placement walks in
// (0 when none was drawn) and whether it was marked for a walk-in.
float Behavior_GetRestartDelay(const GAME_ACTOR* actor);
int32_t Behavior_IsMarkedForWalkIn(const GAME_ACTOR* actor);

void Scene_ResetStaging(int32_t layout);
const int32_t* Scene_GetStagingStatus();  // four words
int32_t Scene_GetStagingLayout();
// Each roster sorted by roster key, every player's order index stored by
// his roster slot; -1 for a slot no player holds.
void Scene_BuildRosterOrder();
int32_t Scene_GetRosterOrder(int32_t slot);

void Scene_StageLayout(int32_t scene);
void Scene_StageFromRecord();
void Scene_StageLineUp();
void Scene_StageCourt(int32_t layout, int32_t flag);
void Scene_StageSide(int32_t side);
// The scene flag Scene_StageCourt sets; cleared at game start.
int32_t Scene_IsSceneFlagSet();

void Behavior_SetPlaceForRestartTrace(void (*trace)(const char* step));
// Game start: delays, marks, status, order and the scene flag cleared.
void Scene_ResetRestartStaging();
