// The tutorial drill manager: one lesson's attempt at a time, watched on
// the trainee (the first player a user controls) through the notifications
// gameplay sends while the training-camp flow runs the lesson. Phase masks
// decide whether a notification ends the attempt well or badly or moves it
// to its next phase; the objective record scores a success. The lessons
// (tutorial_lessons.h) fill the phases and the court set-up. Times are the
// gameplay timer's root clock. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/tutorial_objectives.h"

struct GAME_ACTOR;
struct GAME_BALL;

enum TutorialAttemptState : int32_t {
  TUTORIAL_ATTEMPT_IDLE = 0,
  TUTORIAL_ATTEMPT_RUNNING = 1,
  TUTORIAL_ATTEMPT_FAILED = 2,
  TUTORIAL_ATTEMPT_SUCCEEDED = 3,
};

// Notification bits.
enum : uint32_t {
  TUTORIAL_BIT_MADE_BASKET = 0x1,
  TUTORIAL_BIT_SHOT_MISSED = 0x2,
  TUTORIAL_BIT_SHOT_RELEASED = 0x4,
  TUTORIAL_BIT_BALL_CAUGHT = 0x8,
  TUTORIAL_BIT_CONTROL_MOVE = 0x10,
  TUTORIAL_BIT_PASS = 0x20,
  TUTORIAL_BIT_REBOUND = 0x40,
  TUTORIAL_BIT_SHOOTING_FOUL = 0x80,
  TUTORIAL_BIT_STEAL = 0x100,
  TUTORIAL_BIT_SHOT_BLOCKED = 0x200,
  TUTORIAL_BIT_POSSESSION_CHANGE = 0x400,
  TUTORIAL_BIT_BALL_GIVEN = 0x800,
  TUTORIAL_BIT_DEFLECTION = 0x1000,
  TUTORIAL_BIT_MOVE_STARTED = 0x2000,
  TUTORIAL_BIT_CONTACT_MOVE = 0x4000,
  TUTORIAL_BIT_ACTION_KEY = 0x10000,
  TUTORIAL_BIT_FOUL = 0x20000,
  TUTORIAL_BIT_ACTION_AWARD = 0x80000,
  TUTORIAL_BIT_ACTION_SIGNAL = 0x100000,
  TUTORIAL_BIT_TEAM_ACTION = 0x200000,
  TUTORIAL_BIT_SCREEN_SET = 0x400000,
  TUTORIAL_BIT_SCREEN_ROLLED = 0x800000,
  TUTORIAL_BIT_PLAYER_REACTION = 0x1000000,
  TUTORIAL_BIT_COLLISION = 0x2000000,
  TUTORIAL_BIT_CONTACT_RESULT = 0x4000000,
};

// Requirement bits and answers of the requirement check.
enum : uint32_t {
  TUTORIAL_REQ_OFFENCE = 0x1,
  TUTORIAL_REQ_DEFENCE = 0x2,
  TUTORIAL_REQ_BALL_OR_SHOT = 0x4,
  TUTORIAL_REQ_NO_BALL = 0x8,
  TUTORIAL_REQ_STANCE = 0x10,
  TUTORIAL_REQ_NO_STANCE = 0x20,
  TUTORIAL_REQ_LOW_ONLY = 0x40,
  TUTORIAL_REQ_STANCE_OR_HIGH = 0x80,
  TUTORIAL_REQ_NOT_CATEGORY_2 = 0x100,
  TUTORIAL_REQ_NOT_POST = 0x200,
  TUTORIAL_REQ_POST_OR_FINISH = 0x400,
  TUTORIAL_REQ_PAIRED = 0x800,
  TUTORIAL_REQ_NO_REACTION = 0x1000,
  TUTORIAL_REQ_LOCK_FAILS = 0x2000,
  TUTORIAL_REQ_DRIVE = 0x4000,
  TUTORIAL_REQ_AWARDS_EXPIRE_FAIL = 0x8000,
  TUTORIAL_REQ_BALL_IN_AIR = 0x10000,
  TUTORIAL_REQ_KEEP_AWARDS = 0x20000,
};
constexpr int32_t TUTORIAL_REQUIREMENT_NONE = 0;
constexpr int32_t TUTORIAL_REQUIREMENT_KEPT = 2;
constexpr int32_t TUTORIAL_REQUIREMENT_VIOLATED = 3;

constexpr float TUTORIAL_AWARD_LIFE = 2.0f;
constexpr float TUTORIAL_ATTEMPT_TIME = 10.0f;
constexpr float TUTORIAL_RESTART_DELAY = 3.0f;

struct TutorialDrillDescriptor {
  uint32_t title;
  int32_t pass_score;
  int32_t attempt_count;
  const uint32_t* const* tips;  // null-ended
};

// What the drills ask of gameplay modules that do not answer yet; a null
// entry answers as a world without that module (no shot flags, no post
// hold, move stage 0, no current move) and a null action does nothing.
struct TUTORIAL_DRILL_SERVICES {
  // The lesson's two formations placed and the picture faded in.
  void (*Rules_PlaceTutorialFormations)(const TutorialDrillDescriptor* lesson);
  void (*Rules_RestartPossessionPhase)();
  void (*Rules_SetTutorialDefensivePlay)(int32_t on);
  // The defender made to guard the target (second target cleared).
  void (*TeamAI_GuardPlayer)(GAME_ACTOR* defender, GAME_ACTOR* target);
  uint32_t (*Anim_GetShotFlagWord)(const GAME_ACTOR* shooter);
  // The category-39 state that holds the post, and the one of shooting moves.
  int32_t (*Anim_IsPostHoldState)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsShootingMoveState)(const GAME_ACTOR* actor);
  int32_t (*Anim_GetMoveStage)(const GAME_ACTOR* actor);
  int32_t (*Rules_GetCurrentMoveId)();
};
void Tutorial_SetDrillServices(const TUTORIAL_DRILL_SERVICES* services);
const TUTORIAL_DRILL_SERVICES& Tutorial_GetDrillServices();

class TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  explicit TUTORIAL_MODE_BASE_DRILL_MANAGER(const TutorialDrillDescriptor* descriptor);
  virtual void SetupPhase(int32_t phase, int32_t previous) = 0;
  virtual void LeavePhase(int32_t phase, int32_t next);
  virtual void PrepareCourt() = 0;
  virtual void CheckPhase(int32_t phase);
  virtual void OnAttemptEnded(int32_t result);  // 0 aborted, 2 failed, 3 succeeded
  virtual ~TUTORIAL_MODE_BASE_DRILL_MANAGER();
  virtual int32_t ShouldDelayPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  virtual void OnMadeBasket(GAME_ACTOR* shooter, GAME_BALL* ball);
  virtual void OnShotMissed(GAME_ACTOR* shooter, GAME_BALL* ball);
  virtual void OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float contest);
  virtual void OnBallCaught(GAME_BALL* ball, GAME_ACTOR* catcher);
  virtual void OnControlMove(GAME_ACTOR* actor, int32_t key);
  virtual void OnPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  virtual void OnRebound(GAME_ACTOR* rebounder);
  virtual void OnShootingFoul(GAME_ACTOR* fouler, GAME_BALL* ball);
  virtual void OnSteal(GAME_ACTOR* stealer);
  virtual void OnShotBlocked(GAME_BALL* ball, GAME_ACTOR* blocker);
  virtual void OnPossessionChange(GAME_ACTOR* actor, GAME_ACTOR* other);
  virtual void OnBallGiven(GAME_ACTOR* receiver, GAME_BALL* ball);
  virtual void OnDeflection(GAME_ACTOR* actor);
  virtual void OnMoveStarted(GAME_ACTOR* actor);
  virtual void OnContactMove(GAME_ACTOR* initiator, GAME_ACTOR* actor, int32_t type);
  virtual void OnActionKey(GAME_ACTOR* actor, int32_t key, int32_t value);
  virtual void OnFoul(GAME_ACTOR* actor);
  virtual void OnFoulOrTurnover(GAME_ACTOR* actor);
  virtual void OnActionAward(GAME_ACTOR* other, GAME_ACTOR* actor);
  virtual void OnActionMask(GAME_ACTOR* actor, GAME_ACTOR* other, uint32_t mask);
  virtual void OnActionSignal(GAME_ACTOR* actor);
  virtual void OnTeamAction(GAME_ACTOR* actor);
  virtual void OnScreenSet(GAME_ACTOR* screener, GAME_ACTOR* other);
  virtual void OnScreenRolled(GAME_ACTOR* screener, GAME_ACTOR* other);
  virtual void OnPlayerReaction(GAME_ACTOR* actor);
  virtual void OnCollision(GAME_ACTOR* actor);
  void OnContactResult(GAME_ACTOR* actor, int32_t type);

  void Start();
  void AdvancePhase();
  void Raise(uint32_t bits);
  void Fail();
  // Every field back to its built value (the flow's stop).
  void Reset();
  // The flow's stop: an attempt in play ends aborted first.
  void Stop();
  // The shot-award row of the trainee's animation (null: none).
  const TutorialAwardRow* FindShotAward() const;
  // The phase's step and four masks at once.
  void SetMasks(int32_t step, uint32_t success, uint32_t fail, uint32_t advance, uint32_t requirement);

  int32_t attempt_state = TUTORIAL_ATTEMPT_IDLE;
  const TutorialDrillDescriptor* descriptor = nullptr;
  int32_t step = 0;
  int32_t phase = -1;
  float attempt_end_time = 0.0f;
  float attempt_start_time = 0.0f;
  GAME_ACTOR* trainee = nullptr;
  int32_t last_category = -1;
  TutorialObjectiveRecord objectives = {};
  uint32_t success_mask = 0;
  uint32_t fail_mask = 0;
  uint32_t advance_mask = 0;
  uint32_t requirement_mask = 0;

 protected:
  bool IsTrainee(const GAME_ACTOR* a) const { return a && a == trainee; }
  bool TraineeOnOffence() const;
  friend void Rules_StepDrillManager(TUTORIAL_MODE_BASE_DRILL_MANAGER* drill);
  // Adds a modifier while fewer than four are held; 1 when it fit.
  int32_t AddModifier(int32_t id);
  void Succeed();
  // The shared court set-up; ball stance sets flag 0x20 on the handler.
  void SetUpCourt(bool ball_stance);
};

// The drill's step, every update of practice sequence state 6: a running
// attempt fails without a user's trainee, on a broken requirement, when 10
// s have passed without the ball in the air, or with the trainee holding
// the ball outside the court; else the phase is checked while the flow
// runs. An ended attempt starts again 3 s after its end unless the
// sequence holds it. Null: nothing.
void Rules_StepDrillManager(TUTORIAL_MODE_BASE_DRILL_MANAGER* drill);
// The requirement test of the trainee against the drill's cue record
// (TUTORIAL_REQ_* bits): TUTORIAL_REQUIREMENT_VIOLATED at the first broken
// one, NONE while the record holds no cue yet, else KEPT (a cue older than
// 2 s breaks the requirement under TUTORIAL_REQ_AWARDS_EXPIRE_FAIL, else
// the record is cleared unless TUTORIAL_REQ_KEEP_AWARDS). Violated without
// a trainee.
int32_t Rules_CheckDrillConditions(TutorialObjectiveRecord* cues, GAME_ACTOR* trainee, uint32_t mask);

// The flow's gate: 1 while the training-camp flow runs the lesson.
int32_t Tutorial_IsFlowOn();
