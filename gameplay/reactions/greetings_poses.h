// End-of-game greetings and poses: winners pair up with losers for a
// greeting animation, team-mates with each other, and whoever is left
// strikes a solo pose (winners key 0, losers key 1) that the stick may cut
// short. The pairs fill ten greeting slots through the multi-actor pair
// search and start (candidate_picks.h, group_start.h); an actor held by a
// filled slot counts as linked and is not greeted again.
//
// The greeting sets and pose lists are constant data reached through one
// record; the program's sets hold the default clip set's two-player
// greeting and its pose lists the reaction clips. What the pose update asks
// above gameplay (the synchronised input, the scripted-state end, the
// actor placement, the script events and the play transition) goes through
// POSE_SERVICES; a null entry is a world without it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

extern const ANIM_STATE_DESC POSE_STATE;      // 0x01000020
extern const ANIM_STATE_DESC AIM_POSE_STATE;  // 0x01000024

constexpr int32_t GREETING_SLOTS = 10;
// A slot is free while its candidate is null.
MULTI_ANIM_MATCH* GameType_GetGreetingSlots();
MULTI_ANIM_MATCH* GameType_FindFreeGreetingSlot();

struct POSE_LIST {
  ANIM_REF* animations;
  int32_t count;
  int32_t key;
};
struct GREETING_TABLES {
  const MULTI_ANIM_CANDIDATE* opponents;
  int32_t opponent_count;
  const MULTI_ANIM_CANDIDATE* teammates;
  int32_t teammate_count;
  const MULTI_ANIM_CANDIDATE* head_to_head;
  int32_t head_to_head_count;
  POSE_LIST* street;  // used while the game kind is 2
  int32_t street_count;
  POSE_LIST* other;
  int32_t other_count;
};
GREETING_TABLES* GameType_GetGreetingTables();
void GameType_RestoreGreetingTables();

struct POSE_SERVICES {
  // The synchronised stick of a user slot (deflection, 16-bit direction).
  void (*Online_GetStick)(int32_t user_slot, float* deflection, int32_t* direction);
  // Bit 0x8 of the seventh input word pressed this frame.
  int32_t (*Online_IsSkipPressed)(int32_t user_slot);
  void (*Player_EndScriptedState)(GAME_ACTOR* actor);
  void (*Ball_PlaceActor)(GAME_ACTOR* actor, const float point[4]);
  void (*ScriptBind_RaiseGameEventEx)(int32_t event, GAME_ACTOR* actor);
  void (*ScriptBind_StartPlayTransition)();
  // The aim pose's resource pair (name, type).
  const ANIM_CLIP* (*Anim_ResolveResource)(uint32_t name_hash, uint32_t type_hash);
};
void GameType_SetPoseServices(const POSE_SERVICES* services);
const POSE_SERVICES& GameType_GetPoseServices();

// The pose state's view of the parameter block (124 words of 0x4E first).
struct POSE_WORDS {
  const ANIM_CLIP* animation;
  int32_t end_on_stick;
  int32_t skip;
  int32_t end_empty_handed;
  float elapsed;
};

void GameType_ResolveGreetingTables();
void GameType_ResolvePoseTables();
void GameType_ForgetPoseClips();
// The last of the first count lists with the key (else the first list): an
// entry no other actor plays, chosen uniformly; all in use: any entry.
ANIM_REF* GameType_PickPoseAnimation(int32_t count, int32_t key, POSE_LIST* table);
int32_t GameType_PlayPose(GAME_ACTOR* actor, int32_t key, const ANIM_CLIP* animation, float hold_time);
int32_t GameType_PlayAimPose(GAME_ACTOR* actor, const ANIM_CLIP* animation);
int32_t GameType_IsInPose(const GAME_ACTOR* actor);
int32_t GameType_IsInAimPose(const GAME_ACTOR* actor);
// The actor's pose hold time (0 none).
float GameType_GetPoseHoldTime(const GAME_ACTOR* actor);
void GameType_EnterPose(GAME_ACTOR* actor);
int32_t GameType_UpdatePose(GAME_ACTOR* actor);

// 1 when the actor is held by a filled greeting slot.
int32_t GameType_IsGreetingLinked(const GAME_ACTOR* actor);
void GameType_StartGreetings(TEAM_GAME_RECORD* winners);
void GameType_StartHeadToHeadGreetings();
void GameType_StartPoses(GAME_ACTOR* actor);
int32_t GameType_StartTeammateGreeting(GAME_ACTOR* actor);
