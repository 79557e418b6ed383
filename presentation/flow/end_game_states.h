// The states of the end of a game: the sequence itself, the quick kinds'
// simple ending and the exit, then, as far as each is available, the
// celebration, the finals trophy ceremony, the career player's recap, the
// player of the game and the career highlight reel. The sequence's or the
// exit's leaving sets the game mode's pending action 1, which ends the
// match; both wait for a running screen fade while local option D is set.
// The tree (flow_tree.cpp) builds one static instance of each; what they
// ask of modules above the presentation comes through FLOW_BREAK_SERVICES.
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/flow/flow_tree.h"

constexpr uint32_t FLOW_END_OF_GAME_PACKAGE = 0x91c6b25au;
constexpr uint32_t FLOW_RECAP_ELEMENT = 0xa73a041fu;
constexpr uint32_t FLOW_RECAP_PLAYER_PARAMETER = 0x68e1bde3u;
constexpr uint32_t FLOW_RECAP_TITLE_VALUE = 0xdc62badbu;
constexpr uint32_t FLOW_RECAP_TITLE_CAREER = 0x6df301a6u;
constexpr uint32_t FLOW_RECAP_TITLE = 0x7ad0fbadu;
constexpr uint32_t FLOW_RECAP_COMMAND = 0x923c763fu;
constexpr int32_t FLOW_END_OF_GAME_EVENT = 283;
constexpr float FLOW_TROPHY_CAP = 105.0f;

class END_OF_GAME_STATE : public FLOW_TREE_SEQUENCE {
 public:
  using FLOW_TREE_SEQUENCE::FLOW_TREE_SEQUENCE;
  void Enter() override;
  void Exit(int32_t code) override;
};

class END_OF_GAME_SIMPLE_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class END_OF_GAME_EXIT_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class END_OF_GAME_CELEBRATE_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class END_OF_GAME_TROPHY_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  // Its steps read the speech sequence.
  int32_t WaitsForSpeech() override { return 1; }
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t step = 0;
  float stepClock = 0.0f;
};

class END_OF_GAME_CAREER_PLAYER_RECAP_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t valuesSet = 0;
};

class END_OF_GAME_POG_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  // Its steps read the speech sequence.
  int32_t WaitsForSpeech() override { return 1; }
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

// Stays until no reel is current (or a skip): its timeout is never.
class END_OF_GAME_HIGHLIGHT_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

// Career mode, career stage 4, and the player of the game's 16-bit id is
// the career player's.
int32_t Presentation_IsCareerPlayerOfTheGame();
