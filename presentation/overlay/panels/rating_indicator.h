// The player rating indicator: for a user who plays one player, a badge
// with his grade and a bar of his performance score, and a sequencer that
// shows, one after another, grade changes (kind 8) and titled messages
// (kinds 1 to 7) from a ring of 20 events, with a small point-message line
// fed from a ring of 5. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/ui_system.h"

class KZSTRINGBUFFER;
struct OVERLAY_ELEMENT;

constexpr uint32_t RATING_ELEMENT = 0x7F17F304u;
constexpr int32_t RATING_EVENTS = 20;
constexpr int32_t RATING_MESSAGES = 5;
constexpr int32_t RATING_BAR_STEPS = 5;
constexpr int32_t RATING_BAR_NODES = 4;
constexpr float RATING_MESSAGE_SECONDS = 1.75f;
extern const uint32_t RATING_BAR_NODE[RATING_BAR_NODES];  // fill pair, then back pair

enum RATING_EVENT_KIND : int32_t {
  RATING_OBJECTIVE = 1,
  RATING_GRADE_OBJECTIVE = 3,
  RATING_GOAL = 4,
  RATING_TEAMMATE = 6,
  RATING_ROLE_CHANGE = 7,
  RATING_GRADE_CHANGE = 8,
};

// Kind, then five words; a grade change: score before and after (float
// bits), the shown stat id, a flag, a value.
struct RATING_EVENT {
  int32_t kind;
  uint32_t words[5];
};
static_assert(sizeof(RATING_EVENT) == 24, "six 32-bit words");

struct RATING_MESSAGE {
  int32_t kind;  // 2: text with a number
  int32_t points;
  uint32_t text;
  float time;
};
static_assert(sizeof(RATING_MESSAGE) == 16, "four 32-bit words");

enum RATING_BAR_STEP_KIND : int32_t { RATING_BAR_RUN = 1, RATING_BAR_SET = 2, RATING_BAR_WAIT = 3 };
struct RATING_BAR_STEP {
  int32_t kind;
  float from;
  float to;
  float duration;
};

// What the indicator asks of the scene and the rest of the program. The
// scene entries default to the UI runtime (ready, idle, play, the "State"
// value); a null outside entry answers no.
struct RATING_INDICATOR_SERVICES {
  int32_t (*IsSceneReady)(OVERLAY_ELEMENT* element) = nullptr;
  int32_t (*IsSceneIdle)(OVERLAY_ELEMENT* element) = nullptr;
  void (*PlayAnimation)(OVERLAY_ELEMENT* element, uint32_t animation) = nullptr;
  uint32_t (*GetSceneHash)(OVERLAY_ELEMENT* element, uint32_t key) = nullptr;
  // The root's "Visible" value and its flag 0x1000 (hidden: 1); by
  // default on the element's UI scene root.
  void (*SetSceneVisible)(OVERLAY_ELEMENT* element, int32_t visible) = nullptr;
  void (*Audio_PlayNamedSound)(uint32_t name_hash) = nullptr;
  float (*Rules_GetPlayerPerformanceScore)(int32_t slot) = nullptr;
  int32_t (*Online_IsControllerSlotFree)(int32_t slot) = nullptr;
  int32_t (*CourtEval_IsDrillOn)() = nullptr;
  // The gate's and the suppression's outside tests.
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  int32_t (*Replay_IsReelMakerBusy)() = nullptr;
  int32_t (*Overlay_IsSuperSimRunning)() = nullptr;
  int32_t (*Overlay_IsPresentationHeld)() = nullptr;
  int32_t (*Camera_GetActiveKind)() = nullptr;
  // The shot kind (2 or 3) of the newest kind-2 history event; 0 none.
  int32_t (*Replay_GetNewestShotKind)() = nullptr;
  // A box-score counter of the rated user's player.
  float (*Rules_GetUserBoxCounter)(int32_t slot, int32_t counter) = nullptr;
  int32_t (*Career_IsBadgeFlagSet)() = nullptr;
  // The stat tokens: a stat's label text, and the career player's value of
  // a stat in scope 0.
  uint32_t (*Presentation_GetStatLabelText)(int32_t stat) = nullptr;
  float (*Career_GetPlayerStat)(int32_t stat) = nullptr;
  // The career objective tracker: a game objective's test (1 met; its text
  // and value), the grade objective's test on a score (1 passed; its two
  // words), the career state told both are met, the next newly completed
  // dynamic goal (1 while one is left; its value), and a tracked stat's
  // point weight and text.
  int32_t (*Career_TestObjective)(int32_t index, int32_t final_test, uint32_t* text, float* value) = nullptr;
  int32_t (*Career_TestGradeObjective)(float score, uint32_t words[2]) = nullptr;
  void (*Career_SetObjectivesMet)() = nullptr;
  int32_t (*Career_TakeCompletedGoal)(uint32_t* value) = nullptr;
  float (*Career_GetStatPointWeight)(int32_t stat) = nullptr;
  uint32_t (*Career_GetStatText)(int32_t stat) = nullptr;
  int32_t (*Main_IsMatchRunning)() = nullptr;
  int32_t (*Rules_IsMatchOver)() = nullptr;
  // A lineup position's name text (position 0..5; short form).
  uint32_t (*Overlay_GetPositionName)(int32_t position, int32_t short_form) = nullptr;
  // A texture of the UI resources by name; null when absent.
  void* (*Resource_FindTexture)(uint32_t name) = nullptr;
};
RATING_INDICATOR_SERVICES& Overlay_GetRatingServices();

void Overlay_StartRatingIndicator();
void Overlay_EndRatingIndicator();
void Overlay_UpdateRatingIndicator(float dt);
// The removal hook: end, then start again.
void Overlay_RestartRatingIndicator(OVERLAY_ELEMENT* element);

// Producers; nothing before start, a full ring drops the event.
int32_t Overlay_QueueRatingEvent(const RATING_EVENT& event);
void Overlay_QueueObjectiveEvent(uint32_t text, float value);
void Overlay_QueueGradeObjectiveEvent(uint32_t a, uint32_t b);
void Overlay_QueueGoalEvent(uint32_t value);
void Overlay_QueueTeammateEvent(uint32_t record, uint32_t value);
// The player as its window offset.
void Overlay_QueueRoleChangeEvent(uint32_t player, int32_t role, int32_t flag);
// The gameplay hook: a user's running score moved; points through the
// performance-score curve; only the rated user's slot.
void Overlay_QueueGradeChangeEvent(int32_t slot, float points_before, float points_after, int32_t stat_code,
                                   int32_t flag, int32_t value);
int32_t Overlay_QueueRatingMessage(int32_t points, uint32_t text);

// The UI event hooks.
void Overlay_TakeRatingSnapshotA();
void Overlay_TakeRatingSnapshotB();
void Overlay_ShiftRatingHistory();

int32_t Overlay_IsRatingStarted();
int32_t Overlay_GetRatingState();
int32_t Overlay_GetRatingUserSlot();
int32_t Overlay_CountRatingEvents();
int32_t Overlay_GetRatingLineState();
uint32_t Overlay_GetRatingSnapshotA();
const RATING_EVENT* Overlay_GetDisplayedRatingEvent();
int32_t Overlay_GetRatingStatOverride();
void Overlay_SetRatingStatOverride(int32_t stat);
float Overlay_GetRatingScoreShown();
int32_t Overlay_IsRatingSuppressed();
int32_t Overlay_IsRatingHiddenByGate();
// The grade index of a score through the rules' grade table.
int32_t Overlay_GetShownGrade(float score);
int32_t Overlay_GetCurrentGrade();

// The bar: a change planned as steps; the ring's steps as queued.
void Overlay_QueueRatingBarChange(int32_t old_grade, float old_fraction, int32_t new_grade, float new_fraction,
                                  int32_t animated);
int32_t Overlay_GetRatingBarSteps(RATING_BAR_STEP* out, int32_t max);
void Overlay_ClearRatingBar();
// A fraction's node scene time.
float Overlay_GetRatingBarSceneTime(float fraction);
// A bar node of the element's scene (found by name below its root) shown
// or not, its own clock run from one time to the other at the factor
// (backwards when the second is earlier) and stopped there; nothing
// without the node or its values.
void Overlay_RunRatingBarNode(OVERLAY_ELEMENT* element, uint32_t node, int32_t visible, float from_time,
                              float to_time, float factor);

// The career objective tracker (presentation reset to shutdown).
constexpr int32_t RATING_TRACKED_STATS = 9;
extern const int32_t RATING_TRACKED_STAT[RATING_TRACKED_STATS];
void Overlay_StartCareerObjectives();
void Overlay_UpdateCareerObjectives(float dt);
void Overlay_EndCareerObjectives();
// The gameplay hook: one event of the career player in stat 17's slot.
void Overlay_CountTrackedEvent();
int32_t Overlay_IsCareerObjectivesArmed();

// The text tokens (of the displayed event; the small message line).
// Stat-token types 0..3 are the stats 55, 108, 18 and the stat override.
int32_t Overlay_GetRatingTokenStat(int32_t type);
void Overlay_ExpandRatingStatName(KZSTRINGBUFFER* pipe, int32_t type);
void Overlay_ExpandRatingStatValue(KZSTRINGBUFFER* pipe, int32_t type);
void Overlay_ExpandRatingTitle(KZSTRINGBUFFER* pipe);
void Overlay_ExpandRatingDetail(KZSTRINGBUFFER* pipe);
void Overlay_ExpandRatingShortDetail(KZSTRINGBUFFER* pipe);
void Overlay_ExpandRatingMessage(KZSTRINGBUFFER* pipe);

// The badge and the indicator's visibility as material requests: the
// badge texture bound on its material, the indicator's node shown except
// in states 0, 7 and 8, the other node never. 1 for these.
class RATING_INDICATOR_TEXTURE_CALLBACK : public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};
RATING_INDICATOR_TEXTURE_CALLBACK* Overlay_GetRatingTextureCallback();

// Tables.
int32_t Overlay_MapRatingStatEvent(int32_t code);
float Overlay_GetRatingLiveStat(int32_t stat);
uint32_t Overlay_GetRatingTitleText(int32_t kind);
uint32_t Overlay_GetGradeTextureKey();
// The badge texture of the key, cached while the key is unchanged.
void* Overlay_GetGradeTexture();
// The bar animator's and the small-message line's steps (the sequencer
// runs both each frame).
void Overlay_UpdateRatingBar(float dt);
void Overlay_UpdateRatingMessage(float dt);
