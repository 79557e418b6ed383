// The tutorial lessons: the ten drill classes with their phase rows and
// the notifications each judges itself, the eleven drill objects (two of
// the on-ball defence), their descriptors and the drill table by lesson
// index. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/tutorial_manager.h"

constexpr int32_t TUTORIAL_LESSONS = 9;

struct TutorialPhaseRow {
  int32_t step;
  uint32_t success, fail, advance, requirement;
};

// The drill-only modifiers (all of kind add).
enum TutorialDrillModifierId : int32_t {
  TUTORIAL_DRILL_MOD_CONTESTED_SHOT,   // +200
  TUTORIAL_DRILL_MOD_PASS_AWAY,        // +100
  TUTORIAL_DRILL_MOD_PASS_NEAR,        // -200
  TUTORIAL_DRILL_MOD_FACING_BASKET,    // +200
  TUTORIAL_DRILL_MOD_COUNT,
};
const TutorialModifier* Tutorial_GetDrillModifier(int32_t id);

class TUTORIALMODE_DRILL_TRIPLE_THREAT : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  void CheckPhase(int32_t phase) override;
  void OnControlMove(GAME_ACTOR* actor, int32_t key) override;
};

class TUTORIALMODE_DRILL_DRIBBLE_MOVE : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
};

class TUTORIALMODE_DRILL_SHOOTING_MOVE : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  void OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float contest) override;
};

class TUTORIALMODE_DRILL_FAST_BREAK : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  void OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float contest) override;
};

class TUTORIALMODE_DRILL_POST_MOVE : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  void OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float contest) override;
};

class TUTORIALMODE_DRILL_OFFBALL_OFFENSE : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  int32_t ShouldDelayPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) override;
  void OnPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) override;
};

class TUTORIALMODE_DRILL_OFFBALL_POST_OFFENSE : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  int32_t ShouldDelayPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) override;
  void OnPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) override;
};

class TUTORIALMODE_DRILL_ONBALL_DEFENSE : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  void OnMadeBasket(GAME_ACTOR* shooter, GAME_BALL* ball) override;
  void OnShotMissed(GAME_ACTOR* shooter, GAME_BALL* ball) override;
  void OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float contest) override;
  float contest = 0.0f;

 private:
  void Judge();
};

class TUTORIALMODE_DRILL_OFFBALL_DEFENSE : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  void CheckPhase(int32_t phase) override;
  int32_t ShouldDelayPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) override;
  void OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float release, float contest) override;
  int32_t check = 1;
};

class TUTORIALMODE_DRILL_PASSING : public TUTORIAL_MODE_BASE_DRILL_MANAGER {
 public:
  using TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER;
  void SetupPhase(int32_t phase, int32_t previous) override;
  void PrepareCourt() override;
  void CheckPhase(int32_t phase) override;
  void OnPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) override;
  // The drill's catch operation: Rules_OnDrillPassCaught.
  void OnBallGiven(GAME_ACTOR* receiver, GAME_BALL* ball) override;
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* receiver = nullptr;

 private:
  friend void Rules_OnDrillPassCaught(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* catcher);
};
// The pass's scored items by the angles at the receiver, against his
// nearest opponent: the passing angle (60 degrees or more from the passer),
// the pass into the defender (45 degrees or less) and the clear receiver
// (the basket 60 degrees or more from the opponent). Nothing without an
// opponent.
void Rules_ScoreDrillPass(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* passer, GAME_ACTOR* receiver);
// A caught pass: the receiver of the pass in flight has it scored in the
// second step and passes the attempt with a catch (category 10 or 11), else
// moves on a step, and becomes the trainee; another catcher fails the
// attempt. The pass in flight is forgotten either way.
void Rules_OnDrillPassCaught(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* catcher);

// The lesson's drill object; null outside 0..8.
TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_DrillByLesson(int32_t lesson);
// The two drill objects no lesson index reaches.
TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_GetOffBallPostDrill();
TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_GetOffBallDefenceDrill();
// Every drill object back to its built state (the match end and tests).
void GameType_ResetTutorialDrills();
