// The tutorial drills of the coached practice, at the least the rules and
// the overlays ask of them: the drill class with its numbered operations,
// the cue record its objectives leave for the overlays, the goal record
// and the attempt counter of a lesson, and the drill object of each lesson.
// No lesson ships a drill yet: the table by lesson index is empty until
// the practice content (or a test) installs drills. Times are game time.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t GAMETYPE_DRILL_CUES = 8;
constexpr int32_t GAMETYPE_DRILL_SCORED_ITEMS = 4;
constexpr int32_t GAMETYPE_DRILL_CUE_ELEMENT = 8;
constexpr int32_t GAMETYPE_LESSONS = 9;

enum GAMETYPE_DRILL_STATE : int32_t {
  GAMETYPE_DRILL_IDLE = 0,
  GAMETYPE_DRILL_RUNNING = 1,
  GAMETYPE_DRILL_FAILED = 2,
  GAMETYPE_DRILL_PASSED = 3,
};

// The numbered operations the rules run on a drill.
enum GAMETYPE_DRILL_OPERATION : int32_t {
  GAMETYPE_DRILL_OP_ENTER_STEP = 0,
  GAMETYPE_DRILL_OP_LEAVE_STEP = 1,
  GAMETYPE_DRILL_OP_RESET = 2,
  GAMETYPE_DRILL_OP_UPDATE = 3,
  GAMETYPE_DRILL_OP_END = 4,
  GAMETYPE_DRILL_OP_MADE_SHOT = 7,
  GAMETYPE_DRILL_OP_MISSED_SHOT = 8,
  GAMETYPE_DRILL_OP_PASS_CAUGHT = 18,
  GAMETYPE_DRILL_OP_ACTION21 = 21,
  GAMETYPE_DRILL_OP_ACTION26 = 26,
};

struct GAMETYPE_DRILL_OBJECTIVE {
  int32_t counter;
};
struct GAMETYPE_DRILL_CUE {
  GAMETYPE_DRILL_OBJECTIVE* objective;
  int32_t amount;
  float time;  // game seconds
};
struct GAMETYPE_DRILL_SCORED_ITEM {
  uint32_t text_hash;
  int32_t zero;
  float points;
};
struct GAMETYPE_DRILL_CUE_RECORD {
  GAMETYPE_DRILL_CUE timed[GAMETYPE_DRILL_CUES];
  int32_t timed_count;
  const GAMETYPE_DRILL_SCORED_ITEM* items[GAMETYPE_DRILL_SCORED_ITEMS];
  int32_t item_count;
};
// Words 1 and 2: the target score and the number of attempts.
struct GAMETYPE_DRILL_GOAL {
  int32_t word0;
  int32_t target_score;
  int32_t attempts;
};
struct GAMETYPE_DRILL_ATTEMPTS {
  int32_t count;
  int32_t total;
  int32_t lesson;
  int32_t done;
};

// The practice's overlay element 8 shows scored items; null hides nothing.
struct GAMETYPE_DRILL_CUE_SERVICES {
  void (*Overlay_ShowDrillCue)(int32_t element, uint32_t text_hash, int32_t value, float points);
  void (*Overlay_HideElement)(int32_t element);
};
void GameType_SetDrillCueServices(const GAMETYPE_DRILL_CUE_SERVICES* services);

// Clears the timed entries, the scored items and their counts and hides
// element 8.
void GameType_ClearDrillCues(GAMETYPE_DRILL_CUE_RECORD* record);
// Each timed entry lowers its objective's counter by its amount + 1, not
// below 0.
void GameType_AgeDrillCues(GAMETYPE_DRILL_CUE_RECORD* record);
// 0 when the scored list is full; else adds the item, shows it and gives 1.
int32_t GameType_AddDrillCue(GAMETYPE_DRILL_CUE_RECORD* record, const GAMETYPE_DRILL_SCORED_ITEM* item);
// A timed entry (the objective's change now); nothing when the list is full.
void GameType_AddTimedDrillCue(GAMETYPE_DRILL_CUE_RECORD* record, GAMETYPE_DRILL_OBJECTIVE* objective,
                               int32_t amount, float time);
// The points of the scored items, summed.
float GameType_GetDrillCuePoints(const GAMETYPE_DRILL_CUE_RECORD* record);

class TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  virtual ~TUTORIAL_MODE_BASE_DRILL_MANAGER() = default;
  // The numbered operations; the base answers 0 to every one.
  virtual int32_t Operation(int32_t op, intptr_t a, intptr_t b, intptr_t c);

  // Reset, operation 2, the first user-controlled player as trainee, state
  // 1, start time now, then operations 1 and 0.
  void Start();
  // A missed attempt counted; a running drill ends (operation 4 with 2),
  // state 2, end time now; the cues aged and cleared.
  void FailAttempt();
  // Operation 1 then operation 0 with the next step, its time stamped.
  void NextStep();
  // The trainee's state word remembered; a change becomes a timed cue.
  void TrackTraineeState();
  // The words the start and the clear reset.
  void ResetWords();

  int32_t state = GAMETYPE_DRILL_IDLE;
  int32_t step = 0;
  float start_time = 0.0f;
  float end_time = 0.0f;
  float step_time = 0.0f;
  GAME_ACTOR* trainee = nullptr;
  const GAMETYPE_DRILL_GOAL* goal = nullptr;
  GAMETYPE_DRILL_ATTEMPTS* attempts = nullptr;
  GAMETYPE_DRILL_CUE_RECORD cues = {};
  GAMETYPE_DRILL_OBJECTIVE trainee_objective = {};
  uint32_t condition_mask = 0;
  int32_t trainee_state_word = -1;
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* receiver = nullptr;
};

class TUTORIALMODE_DRILL_PASSING : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  // 18: the catch (Rules_OnDrillPassCaught); 21: a launched pass notes its
  // passer (a) and receiver (b).
  int32_t Operation(int32_t op, intptr_t a, intptr_t b, intptr_t c) override;
  // The attempt counted with the cues' points and the made flag; a running
  // drill ends (operation 4 with 3), state 3, end time now.
  void PassAttempt(int32_t made);
};

// The lesson's drill, null outside 0..8 or without one.
TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_DrillByLesson(int32_t lesson);
// Installs the lesson's drill (null removes it).
void GameType_SetLessonDrill(int32_t lesson, TUTORIAL_MODE_BASE_DRILL_MANAGER* drill);
void GameType_ClearLessonDrills();
