// The small rules records that the player code reads, copies and shifts:
// the contact record (an actor and a count among its five words), the
// second five-word record with its previous-value copy, the possession
// timer and the situation code with the game times of its last two
// changes; and the last screen call (team AI's screen call writes it).
// Only the player code and the screen call write them: every word is 0
// after the reset and the possession timer is a detached node at 0. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"

struct GAME_ACTOR;

struct RULES_CONTACT_RECORD {
  GAME_ACTOR* actor;
  int32_t words[3];
  int32_t count;
};

struct RULES_FIVE_WORDS {
  int32_t words[5];
};

struct RULES_SITUATION_CODE {
  int32_t code;
  int32_t previous_code;
  float time;           // game time of the last change
  float previous_time;  // game time of the change before
};

// The last screen called for a ball handler: the screener, the gameplay
// time of the call and 1 when the caller named the screener's court slot.
struct RULES_SCREEN_CALL {
  GAME_ACTOR* screener;
  float time;
  int32_t named;
};

RULES_CONTACT_RECORD* Rules_GetContactRecord();
RULES_FIVE_WORDS* Rules_GetSecondRecord();
RULES_FIVE_WORDS* Rules_GetPreviousSecondRecord();
GameTimer* Rules_GetPossessionTimer();
RULES_SITUATION_CODE* Rules_GetSituationCode();
RULES_SCREEN_CALL* Rules_GetScreenCall();

// Clears every record; the possession timer is re-initialised detached.
void Rules_ResetRecords();
