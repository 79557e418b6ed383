// The states of a break between periods: the break's sequence (with the
// promo it takes on entry), the quarter end and its three packages
// (leaders, breakshell replay, score breakboard), the promo commercial,
// and the return to play (substitution panel, the fourth period's
// highlight package, the quarter start). The quarter end and the return
// also run inside halftime. The tree (flow_tree.cpp) builds one static
// instance of each with its id, times and edges; what the states ask of
// modules above the presentation comes through FLOW_BREAK_SERVICES.
//
// The promo commercial lends the replay capture buffer to the match
// cache's heap as a region while it runs and takes it back in its Exit:
// capture stays stopped and the store keeps its hands off the buffer until
// then (a resume before the take-back is refused), and capture resumes
// afterwards only when it ran before. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/flow/flow_tree.h"

constexpr uint32_t FLOW_BREAKBOARD_ELEMENT = 0xa1409d25u;
constexpr uint32_t FLOW_BREAKBOARD_EARLY_ERA_ELEMENT = 0x612279c6u;  // historic, era below 6
constexpr uint32_t FLOW_BREAKBOARD_LATE_ERA_ELEMENT = 0x1f7e237bu;
constexpr uint32_t FLOW_BREAKBOARD_TEXT_VALUE = 0x0bef088bu;
constexpr uint32_t FLOW_SUBSTITUTION_ELEMENT = 0x23966287u;
constexpr uint32_t FLOW_SUBSTITUTION_VALUE = 0xdc62badbu;
constexpr uint32_t FLOW_SUBSTITUTION_VALUE_TEXT = 0xade805c1u;
constexpr uint32_t FLOW_BREAKSHELL_REPLAY_ELEMENT = 0xbc84049fu;
constexpr int32_t FLOW_QUARTER_END_TEXT = 610;
constexpr int32_t FLOW_QUARTER_RETURN_TEXT = 611;
constexpr int32_t FLOW_BREAK_LAYER = 1;
constexpr int32_t FLOW_CLOSE_FINISH_REPLAY = 82;
constexpr int32_t FLOW_BREAKSHELL_REPLAY = 2;
constexpr int32_t FLOW_FOURTH_PERIOD_PACKAGE = 81;

class BETWEEN_QUARTERS_STATE : public FLOW_TREE_SEQUENCE {
 public:
  using FLOW_TREE_SEQUENCE::FLOW_TREE_SEQUENCE;
  void Enter() override;
  void Exit(int32_t code) override;

  const void* promoRecord = nullptr;
};

class QUARTER_END_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class END_OF_QUARTER_LEADERS_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class END_OF_QUARTER_BREAKSHELL_STATE : public FLOW_OVERLAY_STATE {
 public:
  END_OF_QUARTER_BREAKSHELL_STATE(int32_t id, FLOW_STATE_TRANSITION* edges, int32_t count, float timeout,
                                  float skip_time);
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t reelStarted = 0;
};

class END_OF_QUARTER_BREAKBOARD_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class PROMO_COMMERCIAL_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t captureWasRunning = 0;
  uint8_t* clipRecord = nullptr;  // the lent capture buffer
  // The heap it is lent to (null: not lent).
  class KZHEAPINTERFACE* lentTo = nullptr;
};

class QUARTER_RETURN_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t boardShown = 0;
};

class QUARTER_SUBSTITUTION_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
  int32_t LeaveOnTimeout() override;

  int32_t panelShown = 0;
};

class SPRITE_SPARK_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class QUARTER_START_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

// The breakboard that applies to the match: the historic eras' own boards
// in a historic game.
uint32_t Presentation_GetBreakboardElement();
// A league schedule, a promo allowed, a selected promo game and period 2
// or 4.
int32_t Presentation_WantsPromo();
// 82 for a close finish (a basket less than 2 s ago, a home margin under
// 4 either way), else 2.
int32_t Presentation_GetBreakshellReplayKind();
