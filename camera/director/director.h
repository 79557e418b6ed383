// The virtual director: a stack of up to four shots, each with its own
// prepared camera and 42 trigger conditions; timed cuts and blends from a
// shot's camera to the current camera; cue lists fired at replay-reel and
// game-clock times; the weighted choice of the subject to follow and the
// choice among candidate stories. Whenever a trigger fires the director
// raises script game event 268 so the rule database decides the next step.
//
// Every index an operation takes comes from rule data: out of range, the
// operation does nothing. Main thread only.
#pragma once
#include <cstdint>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"

constexpr int32_t CAMERA_DIRECTOR_SHOTS = 4;
constexpr int32_t CAMERA_CONDITIONS = 42;
constexpr int32_t CAMERA_CUES = 64;
constexpr int32_t CAMERA_SUBJECT_SLOTS = 4;
constexpr int32_t CAMERA_STORY_ROWS = 16;
constexpr int32_t CAMERA_STORY_KINDS = 38;
constexpr int32_t CAMERA_STORY_CATEGORIES = 5;
constexpr int32_t CAMERA_DIRECTOR_SITES = 48;
constexpr int32_t CAMERA_WEIGHTED_SUBJECTS = 20;
// The script game event the director raises when a trigger fires.
constexpr int32_t CAMERA_DIRECTOR_EVENT = 268;
// The key of the director-mode shot: a shot pushed with it inherits nothing.
constexpr int32_t CAMERA_DIRECTOR_MODE_KEY = 4;
constexpr int32_t CAMERA_SUBJECT_OBJECT_TAG = 1184;

struct CAMERA_CONDITION {
  int32_t armed;
  float timer;      // condition 36: the subject's context id
  float threshold;  // condition 36: a rate per second
  int32_t notify;
  int32_t disabled;
  int32_t inherit;
  int32_t pending;
  float delay;
  int32_t delay_frames;
};

// The fifteen register words of a shot: registers 0..5, value slots 1..8
// (index 0 unused) and the shot counter.
struct CAMERA_SHOT_REGISTERS {
  int32_t registers[6];
  int32_t value_slots[9];
  int32_t counter;
};

struct CAMERA_SHOT {
  int32_t key;
  int32_t last_fired;
  int32_t cut_count;
  float elapsed;
  float since_cut;
  float cut_countdown;
  CAMERA_OBJECT* camera;
  CAMERA_CONDITION conditions[CAMERA_CONDITIONS];
  // Copied into a pushed shot: five settings words and one further word.
  int32_t inherited[6];
  // Cleared whenever the shot starts (word 0: the auxiliary-picture mode).
  int32_t start_cleared[2];
  CAMERA_SHOT_REGISTERS registers;
};

struct CAMERA_CUE {
  int32_t used;
  int32_t firing;
  int32_t kind;
  float time;
  int32_t event_kind;
  float offset;
  int32_t repeat;
  int32_t count;
};

struct CAMERA_SUBJECT_SLOT {
  int32_t tag;  // 1184 for an object slot, else the context id
  const CAMERA_GAME_OBJECT* object;
  float weight;  // free when not above 0
  float remaining;
};

struct DirectorStoryRow {
  int32_t used;
  int32_t kind;
  const void* team;
  const void* other_team;
  const CAMERA_GAME_OBJECT* subject_a;
  const CAMERA_GAME_OBJECT* subject_b;
  float weight;
  float age;
  float early_rate;
  float late_rate;
  float switch_age;
  float lifetime;
  float floor;
};

struct CAMERA_SELECTION {
  int32_t kind;
  const void* team;
  const void* other_team_override;
  const CAMERA_GAME_OBJECT* subject_a;
  const CAMERA_GAME_OBJECT* subject_b;
};

struct CAMERA_WEIGHTED_SUBJECT {
  int32_t id;
  float weight;
};

struct CAMERA_STORY_DISPLAY {
  int32_t rows[CAMERA_STORY_ROWS];
  int32_t count;
  int32_t flags[2];
  GFX_VIEW view;
};

struct CAMERA_DIRECTOR {
  int32_t enabled;
  int32_t active;
  int32_t held;
  int32_t current_shot;
  CAMERA_SHOT shots[CAMERA_DIRECTOR_SHOTS];
  int32_t blend_curves[3];  // focus, position, lens
  int32_t frame_offset_curve;
  DirectorStoryRow candidates[CAMERA_STORY_ROWS];
  CAMERA_SELECTION history;  // its kind is the first word: -1 when clear
  int32_t category_excluded[CAMERA_STORY_CATEGORIES];
  int32_t kind_excluded[CAMERA_STORY_KINDS];
  int32_t kind_used[CAMERA_STORY_KINDS];
  int32_t kind_has_rows[CAMERA_STORY_KINDS];
  CAMERA_SELECTION selection;
  CAMERA_CUE reel_cues[CAMERA_CUES];
  CAMERA_CUE clock_cues[CAMERA_CUES];
  float replay_start_time;
  const CAMERA_GAME_OBJECT* single_subject;
  void* director_reel;
  int32_t picture_cut;
  int32_t picture_used;
  CAMERA_SUBJECT_SLOT slots[CAMERA_SUBJECT_SLOTS];
  const CAMERA_GAME_OBJECT* chosen_object;
  CAMERA_WEIGHTED_SUBJECT weighted[CAMERA_WEIGHTED_SUBJECTS];
  int32_t weighted_count;
  CAMERA_STORY_DISPLAY display;
};

CAMERA_DIRECTOR& Camera_GetDirector();
// The director's scratch camera (the shot camera the operations prepare).
CAMERA_OBJECT* Camera_GetDirectorScratchCamera();
CAMERA_SHOT* Camera_GetTopShot();

// Shot stack.
void Camera_InitDirector();
void Camera_StartShot(int32_t key);
void Camera_PushShot(int32_t key);
void Camera_PopShot();
void Camera_RemoveShot(int32_t key);
void Camera_ResetDirector();
// Clears the whole block (the camera system's shut-down).
void Camera_ClearDirector();

// Cuts and blends from the shot camera to the current camera.
void Camera_CutToShot();
void Camera_CutToShotWithTransition(float seconds);
void Camera_CutToShotAfter(float seconds);
void Camera_CutToGameplayShot();
void Camera_BlendToShot(float focus_seconds, float position_seconds, float lens_seconds);

// Conditions (entries 0..41 of the top shot).
void Camera_ArmCondition(int32_t index, float mean, float spread);
void Camera_ArmConditionNotify(int32_t index, float mean, float spread);
void Camera_ArmConditionInherited(int32_t index, float mean, float spread);
void Camera_ArmConditionDelayed(int32_t index, float mean, float spread, float delay, int32_t delay_frames);
void Camera_ArmInterestCondition(int32_t context_id, float rate);
// mean + v x scale, v a bounded bell-shaped deviate (|v| <= 1) of the
// match generator.
float Camera_RandomAround(float mean, float scale);
// One condition's rule: 1 to fire. Entries past 41 never fire.
int32_t Camera_EvaluateCondition(int32_t index, CAMERA_CONDITION* entry, float dt);

// The per-frame update and its parts.
void Camera_UpdateDirector(float dt);
void Camera_UpdateShotConditions(float dt);
void Camera_UpdateReelCues(float dt);
void Camera_UpdateClockCues(float dt);

// Cues and reels.
void Camera_AddReelCues(int32_t kind, int32_t event_kind, float offset, int32_t repeat);
void Camera_ClearReelCues();
// The reel time of the n-th newest history event of a kind (older 0 the
// newest); 0 when there is none.
int32_t Camera_GetEventReelTime(int32_t event_kind, int32_t older, float* time);
float Camera_GetReplayEventTime(int32_t event_kind, float offset);
void Camera_SeekReelToEvent(int32_t event_kind, float offset);
int32_t Camera_StartReelAtEvent(int32_t event_kind, float offset);
int32_t Camera_StartDirectorReel(int32_t clip_count, int32_t wait);
int32_t Camera_StopDirectorReel(int32_t flag);

// Subjects and candidates.
int32_t Camera_AddSubjectSlot(const CAMERA_GAME_OBJECT* object, float weight, float seconds);
int32_t Camera_AddSubjectById(int32_t context_id, float weight, float seconds);
void Camera_ChooseSubject();
// Selects subject slot 0..3 as the shot camera's focus source.
void Camera_SelectSubjectSlot(int32_t slot);
// A null filter matches any row.
void Camera_ChooseCandidate(const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b, const void* value_a,
                            const void* value_b);
void Camera_ChooseCandidateBySubjects(const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b);
void Camera_ChooseCandidateByValues(const void* value_a, const void* value_b);
int32_t Camera_GetSelectedCategory();
int32_t Camera_CountCandidates(int32_t kind);

// The top shot as the request layer's guards read it (0 while inactive).
int32_t Camera_GetDirectorTopShot(CAMERA_DIRECTOR_SHOT* out);

// The shared random operations on the match generator.
int32_t Util_RandomOneIn(int32_t n);
