// The participants of a team group scene: the role words their animation
// state carries (filled from the group-scene entry), the hand-reach rule
// between neighbouring participants with its probe rows, the toss-target
// rows, and the exclusion list that keeps the second side from repeating
// the first side's scene, standing clips and personal entry. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/root_correction.h"
#include "gameplay/multianim/scenes/group_scenes.h"

struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTI_ANIM_PARTICIPANT;
struct SCENE_PARTICIPANT;

// The two participant states, both {0x4f000004}: the standing one (update
// MultiAnim_UpdateStandingParticipant) and the animated one (update
// MultiAnim_UpdateSceneContactReach); both finish through the default
// finish and leave through the ball module's exits, which end in
// MultiAnim_LeaveSceneState.
extern const ANIM_STATE_DESC SCENE_STANDING_STATE;
extern const ANIM_STATE_DESC SCENE_ANIMATED_STATE;
// Role flag bits of a standing participant.
constexpr uint32_t SCENE_ROLE_TOSS = 1u << 1;         // tosses its ball once at the toss time
constexpr uint32_t SCENE_ROLE_TOSS_TARGET = 1u << 2;  // feeds the arena's toss target
constexpr uint32_t SCENE_REACH_HELD_OFF = 1u << 6;    // second flag word: reach targets get weight 0
// 304.8 cm ahead of the toss point the ball starts its toss back.
constexpr float SCENE_TOSS_LEAD = 304.8f;

// A hand's reach target: mode 0 none, 2 partial, 3 full.
struct SCENE_REACH_TARGET {
  int32_t mode;
  float target[4];
  float weight;
  int32_t stamp;
  int32_t word;
};

// The role words of a participant's state, in its parameter block after
// the participant record.
struct SCENE_PARTICIPANT_WORDS {
  uint32_t role_flags;
  int32_t role_parameter;
  float toss_point[4];
  void* ball;
  float toss_landing_time;
  float toss_time;
  int32_t toss_done;
  int32_t scene_parameter;
  int32_t unset_words[2];  // -1 when filled
  int32_t set_word;        // 1 when filled
  SCENE_REACH_TARGET reach[2];  // the two hands
  ANIM_ROOT_CORRECTION correction;  // standing: applied up to the clip time
};
SCENE_PARTICIPANT_WORDS* MultiAnim_GetSceneWords(ANIM_STATE* state);

// Writes the entry's role fields into the state: role flags and parameter,
// the toss cleared, the scene parameter, the two words -1 and the word 1.
void MultiAnim_FillSceneParticipant(ANIM_STATE* state, const SCENE_PARTICIPANT* entry);

// Per frame, on-court players only: the root correction and the arena's
// toss target (role bit 2), the once-only toss of the ball (role bit 1).
int32_t MultiAnim_UpdateStandingParticipant(GAME_ACTOR* actor);
// Per frame; only the participant of slot 0 computes, for the whole ring:
// every hand weighed against the other participants' probe bones, its
// best reach written to its record and solved on its arm (the grip holder
// keeps his hands on the ball).
int32_t MultiAnim_UpdateSceneContactReach(GAME_ACTOR* actor);
// Splices the actor into the ring of animated participants so it stays
// closed after he joined or left.
void MultiAnim_LinkSceneParticipant(GAME_ACTOR* actor);
// The participant record in the animated state, else null.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetSceneParticipantRecord(GAME_ACTOR* actor);
// The scene parameter in the standing state, the participant's own role
// parameter in the animated state, else 0.
int32_t MultiAnim_GetSceneRoleParameter(const GAME_ACTOR* actor);
// 1 in the animated state when the record's resource is key.
int32_t MultiAnim_IsSceneParticipantOf(const GAME_ACTOR* actor, const void* key);
// The common part of both exits: carried objects released, the blend
// words reset, AI flags set, then the common state exit.
void MultiAnim_LeaveSceneState(GAME_ACTOR* actor);

// A probe row: the bone of the other participant a hand reaches for, and
// the weight at and below the near distance, at and beyond the far one
// (linear between).
struct SCENE_REACH_PROBE {
  int32_t bone;
  float near_distance, near_weight;
  float far_distance, far_weight;
};
constexpr int32_t SCENE_REACH_PROBES = 5;
constexpr int32_t SCENE_REACH_HANDS[2] = {14, 20};
const SCENE_REACH_PROBE* MultiAnim_GetSceneReachProbes();
float MultiAnim_GetSceneReachWeight(const SCENE_REACH_PROBE& probe, float distance);
// Writes a hand's record: weight (0 while held off), mode 3 from 1, 2
// above 0, else 0; the target and the stamp.
void MultiAnim_WriteSceneReach(SCENE_REACH_TARGET* record, float weight, const float target[4], int32_t stamp,
                               int32_t held_off);

// A toss-target row, indexed by the role parameter: a point, the joint
// whose position goes to the toss target and the weight.
struct SCENE_TOSS_ROW {
  float point[3];
  int32_t joint;
  float weight;
};
constexpr int32_t SCENE_TOSS_ROWS = 5;
// Null outside 0..4.
const SCENE_TOSS_ROW* MultiAnim_GetSceneTossRow(int32_t role_parameter);

// Fills up to capacity entries from the other side's remembered choice:
// its scene head, each standing role's reference (not of kind 4) and its
// personal entry; references naming no animation are left out. The count
// written.
int32_t MultiAnim_CollectSceneExclusions(int32_t side, SCENE_EXCLUSION* out, int32_t capacity);
