// The possession record of the game: how the current possession was started
// (the play-call mode and the AI's chosen play), its follow-up and
// placement-pending words, the pass-wait word the options wait sets, and
// the inbound set-up (five inbounding players and their set-up spots in slot
// order, the inbounder and the receiver), the call a start remembers and
// each side's partner pair. One per game, cleared at game start. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t COURTEVAL_INBOUND_SLOTS = 5;

enum COURTEVAL_PLAY_CALL_MODE : int32_t {
  COURTEVAL_PLAY_CALL_NONE = 0,
  COURTEVAL_PLAY_CALL_SET = 1,          // a coach or set call is in force
  COURTEVAL_PLAY_CALL_PRESS_BREAK = 2,  // a press-break inbound
};

struct COURTEVAL_POSSESSION_RECORD {
  int32_t play_call_mode;
  uint32_t chosen_play;  // the AI's set-play choice, 0 none
  int32_t follow_up;     // 1 once a possession started without the quiet flag
  int32_t placement_pending;
  int32_t further_word;  // cleared with the mode
  int32_t pass_wait;
  uint32_t remembered_call;  // the call a possession start keeps (0 none)
  GAME_ACTOR* inbound_players[COURTEVAL_INBOUND_SLOTS];
  float inbound_spots[COURTEVAL_INBOUND_SLOTS][2];  // x, z
  GAME_ACTOR* inbounder;
  GAME_ACTOR* receiver;  // takes the ball when there is no inbounder
  // Per side, the partner pair: the user's player and the partner the
  // hand-over gives the user to. Nothing names a pair yet.
  GAME_ACTOR* partners[2][2];
};

COURTEVAL_POSSESSION_RECORD* CourtEval_GetPossessionRecord();
void CourtEval_ResetPossessionRecord();
