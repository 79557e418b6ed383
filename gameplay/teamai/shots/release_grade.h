// What a graded release does: the make-chance factor of each grade 0..5
// (drill, strict and per-level tables; the untimed factor of a computer
// shooter), the grade shown on the release overlay, and the camera's
// attack-direction hints and focus point. The overlay element, the release
// statistics, the drill challenge's release hook, the camera's hint and
// focus answers and the catch bookkeeping are code not in the program:
// they come through TEAMAI_RELEASE_GRADE_SEAMS, a null entry doing nothing
// (no overlay shown, the hook answers 0, no focus override, focus kind 0).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct TEAMAI_RELEASE_GRADE_SEAMS {
  // The release overlay element (id 555089528): hidden, shown again, then
  // given its opacity, mode, count and flags, and a text into an element value.
  void (*Overlay_HideElement)(int32_t id);
  void (*Overlay_ShowElement)(int32_t id, float opacity, int32_t mode, int32_t count, uint32_t flags);
  void (*Overlay_SetElementText)(int32_t id, int32_t value_slot, uint32_t text_hash);
  // The inputs of the overlay's feedback flag.
  int32_t (*GameMode_IsReleaseFeedbackOn)();
  int32_t (*Online_IsControllerSlotFree)(int32_t slot);
  int32_t (*GameMode_GetLeagueMode)();
  void (*Overlay_RecordRelease)(const GAME_ACTOR* shooter, int32_t grade, float distance);
  int32_t (*GameType_OnDrillRelease)(GAME_ACTOR* shooter, int32_t grade);
  void (*Camera_SetFocusHint)(int32_t attack_direction);
  int32_t (*Camera_HasHintActor)();
  void (*Camera_ClearHintActor)();
  int32_t (*Camera_FocusOverride)(float out[4]);
  int32_t (*Camera_GetFocusKind)();
  // The catch entry's flag word of a catching player (bit 0x100000 asks
  // for the catch bookkeeping), and that bookkeeping.
  uint32_t (*Anim_GetCatchEntryFlags)(const GAME_ACTOR* catcher);
  void (*Rules_RecordCatch)(GAME_ACTOR* catcher);
};
// The table is copied; null restores the empty world.
void TeamAI_SetReleaseGradeSeams(const TEAMAI_RELEASE_GRADE_SEAMS* seams);
const TEAMAI_RELEASE_GRADE_SEAMS& TeamAI_GetReleaseGradeSeams();

constexpr int32_t TEAMAI_RELEASE_OVERLAY = 555089528;
float TeamAI_GetReleaseGradeFactor(const GAME_ACTOR* shooter, int32_t grade);
// Returns the drill challenge's release hook for the shooter and grade.
int32_t TeamAI_ShowReleaseGrade(GAME_ACTOR* shooter, int32_t grade);
// The last shown shooter and grade (null and 0 before any).
GAME_ACTOR* TeamAI_GetLastShownGrade(int32_t* grade);
void TeamAI_ResetReleaseGrade();

void TeamAI_HintAttackDirection();
void TeamAI_HintAttackDirectionForHolder(GAME_ACTOR* actor);
void TeamAI_OnCatchHint(int32_t unused_a, int32_t unused_b, GAME_ACTOR* catcher);
void TeamAI_ComputeCameraFocus(float point[4]);
