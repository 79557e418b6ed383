// The practice drill options: the twenty drill options that are not
// challenge kinds, each a descriptor with its start formations and an
// installer that sets a few hooks of the drill-option block. They keep no
// score, record or stage, except option 33's small-sided stages. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_kinds.h"

struct GAME_ACTOR;

// The descriptor of a practice option id; null for a challenge option or
// an id without one (26, and ids outside 0..40).
const DrillOptionDescriptor* GameType_GetPracticeOptionDescriptor(int32_t option);
// The option's drill started on the drill-option block and its installer
// run; 0 when the id has no practice descriptor.
int32_t GameType_StartPracticeOption(int32_t option);

// What the options ask of the player AI and the rules; no routine fills an
// entry yet, and a null entry does nothing (no practice behaviour is pushed, no play stop
// is requested) and a null rating reads 0.
struct PRACTICE_OPTION_SERVICES {
  // Practice behaviour 'A'..'K' pushed unless the stack holds it.
  void (*Behavior_PushPracticeBehavior)(GAME_ACTOR* actor, char letter, GAME_ACTOR* target);
  void (*Rules_RequestPlayStop)(float seconds);
  // The rating option 4 weighs its points by.
  int32_t (*Player_GetPracticeRating)(const GAME_ACTOR* actor);
  // Option 30: the ball allows a stop of play; the match result (side 0
  // home, 1 away, -1 a tie) and the local game value.
  int32_t (*Rules_CanStopOnBall)();
  void (*Main_SetMatchResult)(int32_t side);
  void (*GameMode_SetLocalGameValue)(int32_t value);
};
void GameType_SetPracticeOptionServices(const PRACTICE_OPTION_SERVICES* services);
const PRACTICE_OPTION_SERVICES& GameType_GetPracticeOptionServices();

// Options 2 and 4: drill point i to a random angle around the attacked
// basket, at its distance, on the court side of the basket.
void GameType_MovePracticePointToRandomAngle(int32_t index);
// Option 4's weighted pick of a drill point (0..2).
int32_t GameType_PickPracticePoint();
// Option 2: the three drill points re-drawn with their flag bits set.
void GameType_RedrawPracticePoints();
// Option 2's attempt start: the points re-drawn and every free ball put
// loose inside the arc of the half court.
void GameType_StartPracticeLooseBalls();

// Option 30's end test: at the end of the clock the leader wins.
int32_t GameType_IsPracticeGameOver();

// Option 33's small-sided stages.
constexpr int32_t PRACTICE_SMALL_SIDED_STAGES = 5;
int32_t GameType_GetSmallSidedStage();
void GameType_SetSmallSidedStage(int32_t stage);
// The stage moves on once per possession (from 4 back to 0).
void GameType_AdvanceSmallSidedStage();
// The restart's phase 0: the stage's kept players, the others parked.
void GameType_OnSmallSidedRestart(int32_t phase);
void GameType_StartSmallSidedAttempt();
void GameType_UpdateSmallSided(float dt);
// The player who takes the restart's ball (null: none active).
GAME_ACTOR* GameType_GetSmallSidedReceiver();
// The stage's formation for the side (0 offence, 1 defence).
const DrillFormationTable* GameType_GetSmallSidedFormation(int32_t side);
