// The director's stories, selection, exclusions, shot registers, site
// choice settings and weighted subject list: the data only the rule
// databases' director operations own, and the readers the script bindings
// take. Subject and team ids are presentation subjects; an id other than 0
// that does not resolve makes a story or selection operation do nothing.
// Main thread only.
#pragma once
#include <cstdint>

#include "camera/director/director.h"

struct CAMERA_STORY_KIND {
  const char* name;
  int32_t category;  // 0 invalid, 1 action replay, 2 realtime, 3 highlight, 4 montage
};
extern const CAMERA_STORY_KIND CAMERA_STORY_KIND_TABLE[CAMERA_STORY_KINDS];
extern const char* const CAMERA_STORY_CATEGORY_NAMES[CAMERA_STORY_CATEGORIES];

void Camera_AddStory(int32_t kind, int32_t subject_a, float weight, int32_t subject_b, int32_t team, float early_rate,
                     float late_rate, float switch_age, float lifetime, float floor);
void Camera_RemoveStories(int32_t kind, int32_t subject_a, int32_t subject_b, int32_t team);
void Camera_RaiseStories(int32_t kind, int32_t subject_a, float amount, int32_t subject_b, int32_t team,
                         const float values[4]);
void Camera_LowerStories(int32_t kind, int32_t subject_a, float amount, int32_t subject_b, int32_t team,
                         const float values[4]);
void Camera_DecayStories(float dt);
void Camera_CountDownSubjects(float dt);
// Sets the selection directly; the kind's used flag is set and the
// matching rows go.
void Camera_SetSelection(int32_t kind, int32_t subject_a, int32_t subject_b, int32_t team, int32_t other_team);
void Camera_ClearSelection();
void Camera_DisarmCondition(int32_t entry);
void Camera_BuildStoryDisplay();
void Camera_SetDirectorHeld(int32_t flag);
void Camera_ClearDirectorScratch();
// The weighted subject list: appends beyond 20 are ignored; the choice
// makes the winner focus target 0 of the shot camera and empties the list.
void Camera_AddWeightedSubject(int32_t id, float weight);
int32_t Camera_ChooseWeightedSubject(int32_t skip_current);

// Readers.
int32_t Camera_IsDirectorActive();
int32_t Camera_GetTopShotIndex();
int32_t Camera_GetShotKey();
int32_t Camera_GetPreviousShotKey();
int32_t Camera_GetLastFiredCondition();
int32_t Camera_GetShotCutCount();
float Camera_GetShotElapsed();
float Camera_GetShotSinceCut();
CAMERA_OBJECT* Camera_GetShotCamera();
int32_t Camera_IsConditionArmed(int32_t entry);
int32_t Camera_GetInterestSubject();
int32_t Camera_GetShotRegister(int32_t index);
int32_t Camera_GetShotValueSlot(int32_t slot);
int32_t Camera_GetShotCounter();
const CAMERA_GAME_OBJECT* Camera_GetSingleSubject();
// The subject slots whose remaining time is above 0.
int32_t Camera_CountFocusRequests();
// Candidates in use whose kind has the category, neither switched off.
int32_t Camera_CountCandidatesOfCategory(int32_t category);
int32_t Camera_GetFiringReelCueKind();
int32_t Camera_GetFiringReelCueEventKind();
float Camera_GetFiringReelCueOffset();
int32_t Camera_GetFiringReelCueCount();
int32_t Camera_GetFiringClockCueKind();
int32_t Camera_GetFiringClockCueEventKind();
float Camera_GetFiringClockCueOffset();
int32_t Camera_GetFiringClockCueCount();
int32_t Camera_GetSelectionKind();
const CAMERA_GAME_OBJECT* Camera_GetSelectionSubjectA();
const CAMERA_GAME_OBJECT* Camera_GetSelectionSubjectB();
const void* Camera_GetSelectionTeam();
const void* Camera_GetSelectionOtherTeam();
int32_t Camera_IsStoryKindUsed(int32_t kind);
int32_t Camera_StoryKindHasRows(int32_t kind);
// The position stage of the shot camera takes the camera site.
void Camera_CutShotToSite(int32_t site, int32_t argument);

// A director replay reel for the current selection (its team and two
// subjects with a, b, c and the flag), its queued clips played.
void Camera_StartSelectionReel(int32_t a, int32_t b, int32_t c, int32_t flag);
