// The participants of a team group scene: the role words their animation
// state carries (filled from the group-scene entry), the hand-reach rule
// between neighbouring participants with its probe rows, the toss-target
// rows, and the exclusion list that keeps the second side from repeating
// the first side's scene, standing clips and personal entry. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/group_scenes.h"

struct ANIM_STATE;
struct SCENE_PARTICIPANT;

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
};
SCENE_PARTICIPANT_WORDS* MultiAnim_GetSceneWords(ANIM_STATE* state);

// Writes the entry's role fields into the state: role flags and parameter,
// the toss cleared, the scene parameter, the two words -1 and the word 1.
void MultiAnim_FillSceneParticipant(ANIM_STATE* state, const SCENE_PARTICIPANT* entry);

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
