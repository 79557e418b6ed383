// The presentation flow-state machine: a tree of static states, each with
// an ordered array of outgoing edges. A state runs a child below itself (a
// child edge) or hands over to a successor at its own level (a sibling
// edge); a hand-over may be dressed by an effect (cut, fade, wipe). The
// caller ticks the root every frame; the tick runs down the active chain,
// lets the deepest state test its exits, runs each state's update and
// advances the running effect.
//
// Exit codes: 0 the state's own decision, 1 an exit request, 2 a skip
// press, 3 the countdown, 4 the timeout. States, edges and effects are
// static objects; nothing is allocated while the flow runs. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"

constexpr float FLOW_NEVER = 3.4028235e38f;

constexpr int32_t FLOW_EXIT_DECIDED = 0;
constexpr int32_t FLOW_EXIT_REQUEST = 1;
constexpr int32_t FLOW_EXIT_SKIP = 2;
constexpr int32_t FLOW_EXIT_COUNTDOWN = 3;
constexpr int32_t FLOW_EXIT_TIMEOUT = 4;

// The skip press: this value in a user slot's pressed-this-frame word.
constexpr uint32_t FLOW_SKIP_BUTTON = 4;

class FLOW_STATE;
class FLOW_STATE_TRANSITION_EXECUTION;

using FLOW_CONDITION = int32_t (*)();

class FLOW_STATE_TRANSITION {
 public:
  // Sets isChild and the filter to 0; the set-up writes isChild after.
  FLOW_STATE_TRANSITION(FLOW_CONDITION condition, FLOW_STATE_TRANSITION_EXECUTION* effect, FLOW_STATE* target);
  virtual ~FLOW_STATE_TRANSITION();
  virtual int32_t IsChild() const;

  // The condition test: valid without a condition; otherwise not while the
  // target is active or runs an effect, not for a child edge on exit code
  // 4, not when the filter names another code; else the condition.
  static int32_t IsValid(const FLOW_STATE_TRANSITION* edge, int32_t code);

  int32_t isChild;
  FLOW_CONDITION condition;
  FLOW_STATE_TRANSITION_EXECUTION* effect;
  FLOW_STATE* target;
  int32_t exitCodeFilter;
};

class FLOW_STATE_TRANSITION_EXECUTION {
 public:
  FLOW_STATE_TRANSITION_EXECUTION();
  virtual ~FLOW_STATE_TRANSITION_EXECUTION();
  virtual void Start(FLOW_STATE* from, int32_t code);
  // 1 when the effect has ended.
  virtual int32_t Update(float dt) = 0;
  // Completes the taken edge of `from` (when set).
  static void HandOver(FLOW_STATE_TRANSITION_EXECUTION* effect);

  FLOW_STATE* from;
  int32_t exitCode;
};

class FLOW_STATE {
 public:
  FLOW_STATE();
  FLOW_STATE(int32_t id, FLOW_STATE_TRANSITION* transitions, int32_t count, float timeout, float skip_time);
  // States live for the whole run: nothing is unlinked.
  virtual ~FLOW_STATE();
  virtual void Enter() = 0;
  virtual void Update(float dt) = 0;
  virtual void Notify();
  virtual void Exit(int32_t code) = 0;
  virtual int32_t IsAvailable();
  virtual int32_t LeaveOnSkip();
  virtual int32_t LeaveOnRequest();
  virtual int32_t LeaveOnTimeout();
  virtual int32_t LeaveOnCountdown();
  virtual int32_t LeaveNow();
  // 1 while the state's next step depends on the speech sequence: an armed
  // countdown, which the speech holds, or a state that reads the speech.
  virtual int32_t WaitsForSpeech();

  // Resets `next` and `activeChild` (recursively), then the running
  // fields; id, edges and times stay. No Exit runs.
  static void Reset(FLOW_STATE* state);
  static void ResetAll();
  static void EnterState(FLOW_STATE* state, FLOW_STATE* parent);
  static void Finish(FLOW_STATE* state, int32_t code);
  static void Tick(FLOW_STATE* state, float dt);
  static int32_t CheckExits(FLOW_STATE* state);
  static void TakeTransition(FLOW_STATE* state, int32_t code);
  static void HandOver(FLOW_STATE* state, int32_t code);
  static void RequestExit(FLOW_STATE* state);
  static void NotifyActive(FLOW_STATE* state);
  // A speech sequence plays, rule channel 10 is busy or the director's
  // request slot 29 is active.
  static int32_t IsHeld();
  // 1 when a state active under the root waits for the speech sequence,
  // unless the deepest one leaves on a skip press this frame (the caller
  // asks while the speech plays).
  static int32_t IsWaitingForSpeech(FLOW_STATE* root);
  // The head of the list of all states (newest first).
  static FLOW_STATE* FirstOfAll();

  int32_t active;
  int32_t childFinished;
  FLOW_STATE* next;
  FLOW_STATE* parent;
  FLOW_STATE* activeChild;
  FLOW_STATE_TRANSITION_EXECUTION* effect;
  FLOW_STATE_TRANSITION* transitions;
  int32_t transitionCount;
  int32_t transitionIndex;
  int32_t id;
  float elapsed;
  float timeout;
  float skipTime;
  int32_t exitRequested;
  int32_t countdownArmed;
  float countdown;
  FLOW_STATE* nextInAll;
};

// A series of child edges: every eligible child runs to its end in order.
class FLOW_STATE_SEQUENCE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
};

// One child per stay: after a child has run only sibling edges remain.
class FLOW_STATE_PARENT : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
};

// The hand-over effects: shared singletons built on first use.
class TRANSITION_CUT : public FLOW_STATE_TRANSITION_EXECUTION {
 public:
  int32_t Update(float dt) override;
};

class TRANSITION_FADE_TO_FROM_BLACK : public FLOW_STATE_TRANSITION_EXECUTION {
 public:
  TRANSITION_FADE_TO_FROM_BLACK(float fade_seconds, float hold_seconds);
  void Start(FLOW_STATE* from, int32_t code) override;
  int32_t Update(float dt) override;

  float fadeSeconds;
  float holdSeconds;
  int32_t handedOver;
};

constexpr uint32_t FLOW_FADE_COLOUR = 0xFF101010u;
constexpr uint32_t FLOW_WIPE_ELEMENT = 0x10548f6du;
constexpr uint32_t FLOW_LONG_WIPE_ELEMENT = 0x20146d5du;
constexpr uint32_t FLOW_SUBJECT_WIPE_ELEMENT = 0x96ac2a39u;
constexpr uint32_t FLOW_SUBJECT_OBJECT_PARAMETER = 0x68e1bde3u;
constexpr uint32_t FLOW_SUBJECT_TEAM_A_PARAMETER = 0xc22ae09cu;
constexpr uint32_t FLOW_SUBJECT_TEAM_B_PARAMETER = 0x5b23b126u;
// A stored hand-over time of this value is read from the element.
constexpr float FLOW_WIPE_TIME_FROM_ELEMENT = -3.4028235e38f;

class TRANSITION_WIPE : public FLOW_STATE_TRANSITION_EXECUTION {
 public:
  TRANSITION_WIPE(uint32_t element_hash, float hand_over_time);
  void Start(FLOW_STATE* from, int32_t code) override;
  int32_t Update(float dt) override;

  uint32_t elementHash;
  float handOverTime;
  int32_t handedOver;
  float elapsed;
};

struct TEAMDATA;
class TRANSITION_SUBJECT_WIPE : public TRANSITION_WIPE {
 public:
  TRANSITION_SUBJECT_WIPE();
  void Start(FLOW_STATE* from, int32_t code) override;
  // Team A and team B as the two team subjects; the object subject is
  // cleared.
  static void SetSubjects(TRANSITION_SUBJECT_WIPE* effect, const TEAMDATA* team_a, const TEAMDATA* team_b);

  const void* subjectObject;
  const TEAMDATA* subjectTeamA;
  const TEAMDATA* subjectTeamB;
};

FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetCutTransition();
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetFadeTransition();
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetWipeTransition();
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetLongWipeTransition();
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetSubjectWipeTransition();

// What the flow asks of the program above it and of subsystems not built
// yet (the shell fills it; an empty entry answers 0 and does nothing).
struct FLOW_SERVICES {
  int32_t (*Main_GetMatchStartFlag)();
  // (out user slot or null, consume, ignore the gameplay hold): 1 on a
  // press of the skip button.
  int32_t (*Player_PollSkipPress)(int32_t* slot, int32_t consume, int32_t ignore_hold);
  void (*Main_StartScreenFade)(uint32_t layer, int32_t mode, uint32_t colour, float seconds);
  void (*Main_SetScreenFadeHold)(float seconds);
  int32_t (*Main_IsScreenFadeActive)();
  float (*Main_GetScreenFadeProgress)();
  int32_t (*Audio_IsSequencePlaying)();
  // Clears the speech sequence's queue and ends the running one, its
  // callbacks told it was aborted.
  void (*Audio_StopSequence)();
  int32_t (*Camera_IsDirectorRequestActive)(int32_t slot);
};
void Flow_SetServices(const FLOW_SERVICES* services);  // null: none
const FLOW_SERVICES& Flow_GetServices();

// Told of every entry (entered 1, code -1) and every finish (entered 0,
// the exit code); null: none. For tools that print the flow.
using FLOW_TRACE_HOOK = void (*)(const FLOW_STATE* state, int32_t entered, int32_t code);
void Flow_SetTraceHook(FLOW_TRACE_HOOK hook);
