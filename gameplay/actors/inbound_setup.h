// The throw-in's record: who inbounds, who receives, the three further
// players, the referee who hands the ball in and the called inbound play;
// and beside it the stoppage block whose first word says the fouled-out
// side check ran, followed by two actor pairs. The inbound set-up fills the
// record; the ball, animation and presentation code read it. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct INBOUND_SETUP {
  int32_t words0_1[2];
  int32_t inbound_kind;  // 0 throw-in, 1 with a called play, other: fixed assignment
  GAME_ACTOR* inbounder;
  GAME_ACTOR* receiver;
  GAME_ACTOR* further[3];  // the rest of the team in team order
  GAME_ACTOR* inbound_referee;
  int32_t inbound_word;
  uint32_t inbound_play;  // packed play word, 0 none
  int32_t words[26];
  int32_t self_inbound;  // 1 the inbounder takes the ball himself
};

struct INBOUND_STOPPAGE_BLOCK {
  int32_t side_check_done;
  GAME_ACTOR* pairs[4];  // first with third, second with fourth
  int32_t words[6];
};

INBOUND_SETUP* Actor_GetInboundSetup();
INBOUND_STOPPAGE_BLOCK* Actor_GetStoppageBlock();

GAME_ACTOR* Actor_GetInbounder();
GAME_ACTOR* Actor_GetInboundReferee();
uint32_t Actor_GetInboundPlay();
int32_t Actor_GetInboundWord();
int32_t Actor_GetSelfInbound();
// Clears the inbound list; with the switch also the two words of the
// inbound code.
void Actor_ResetInboundSetup(int32_t clear_code);
const int32_t* Actor_GetInboundCode();  // two words
// Clears the inbound list, the two words before the mark word and the
// stoppage block, then sets the mark word to 1.
void Actor_ResetInboundAndIntensityBlocks();
int32_t Actor_GetInboundMarkWord();
void Actor_SetInboundMarkWord(int32_t value);
GAME_ACTOR* Actor_GetPairPartner(const GAME_ACTOR* actor);
// The 144-byte entry of the actor's court slot (slot 1 is entry 0); null
// without an array or outside slots 1..5.
void* Actor_GetSlotEntry(void* array, const GAME_ACTOR* actor);
