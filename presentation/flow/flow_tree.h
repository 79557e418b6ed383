// The presentation state tree: every state of the broadcast with its id,
// times and edges, the edge conditions, the root and its start. One start
// plays one segment: the pregame before period 1, halftime at period 3,
// the end of the game once it is over, a quarter break in game state 12.
//
// Every state is its own class: the pregame's (pregame_states.h), the
// quarter breaks' and the end of the game's (quarter_states.h,
// end_game_states.h) and halftime's (halftime_states.h). Main thread only.
#pragma once
#include <cstdint>

#include "presentation/flow/flow_state.h"

// A plain state with its countdown; available while `available` is set
// (1 unless a caller takes it away).
class FLOW_TREE_STATE : public FLOW_STATE {
 public:
  FLOW_TREE_STATE(int32_t id, FLOW_STATE_TRANSITION* transitions, int32_t count, float timeout, float skip_time,
                  float countdown_seconds);
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
  int32_t IsAvailable() override;

  float enterCountdown;  // 0: none
  int32_t available;
};

// The base of the states that play an overlay package (the quarter end's
// breakshell): a plain state with its times.
class FLOW_OVERLAY_STATE : public FLOW_TREE_STATE {
 public:
  using FLOW_TREE_STATE::FLOW_TREE_STATE;
};

class FLOW_TREE_SEQUENCE : public FLOW_STATE_SEQUENCE {
 public:
  using FLOW_STATE_SEQUENCE::FLOW_STATE_SEQUENCE;
  void Exit(int32_t code) override;
};

class FLOW_TREE_PARENT : public FLOW_STATE_PARENT {
 public:
  using FLOW_STATE_PARENT::FLOW_STATE_PARENT;
  void Exit(int32_t code) override;
};

// The root: a parent whose Exit clears the natives' started record.
class DEFAULT_FLOW_STATE : public FLOW_STATE_PARENT {
 public:
  using FLOW_STATE_PARENT::FLOW_STATE_PARENT;
  void Exit(int32_t code) override;

  int32_t startValue;  // the mode of the last start
};

DEFAULT_FLOW_STATE* Presentation_GetFlowRoot();

// Starts the root: mode 2 only once per presentation reset; every start
// resets the root and enters it without parent.
void Overlay_StartPresentationFlow(int32_t mode);
// Clears the mode-2 record (the presentation's begin and end).
void Overlay_ClearPresentationFlowStarts();
// The first state on the list of all states with the id: 1 when active;
// 0 when inactive or no state has the id.
int32_t Presentation_IsFlowStateActive(int32_t id);
// Walking from the root down the chain of active children: 1 when a state
// with the id is on it and busy (active, or still running its hand-over
// effect); that state's elapsed seconds, 0 when none is.
int32_t Overlay_IsFlowStateRunning(int32_t id);
float Overlay_GetFlowStateTime(int32_t id);
// 1 while the root is active.
int32_t Overlay_IsPresentationFlowRunning();
// The draw passes' hook down the active states, deepest first.
void Overlay_NotifyPresentationFlow();
// A presentation flow holds the start of play: the root is active or runs
// a hand-over effect.
int32_t Presentation_IsFlowHoldingStart();

// The edge conditions.
int32_t Presentation_IsFirstPeriod();
int32_t Presentation_IsHalftimePeriod();
int32_t Presentation_IsNotHalftimePeriod();
int32_t Presentation_IsGameOver();
int32_t Presentation_IsBetweenPeriods();
int32_t Presentation_CanShowHype();
int32_t Presentation_HasPromoRecord();
int32_t Overlay_IsShowcaseMatch();
int32_t Presentation_CanShowQuarterLeaders();
int32_t Presentation_ChooseBreakshell();
int32_t Presentation_ChooseBlimp();
int32_t Presentation_ChooseRetease();
int32_t Presentation_IsCareerRookieHalftime();
int32_t Presentation_HasNoLeagueHighlights();
int32_t Presentation_HasLeagueGame1();
int32_t Presentation_HasLeagueGame2();
int32_t Presentation_HasLeagueGame3();
int32_t Presentation_HasLeagueList();
