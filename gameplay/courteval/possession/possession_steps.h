// The per-possession steps of the possession-start module: the clear of
// the defence's side words, the hand-over to a side's partner, the thrower-in's set-up with the ball (a holder
// who is not the thrower-in hands it over), the thrower-in's row, and the
// front-court crossing counters of the defence frame step. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr uint32_t COURTEVAL_SIDE_WORD_BIT = 0x08000000u;

void CourtEval_ClearDefenceSideWords();
// The side's partner pair (possession_record.h): a user's first player
// hands the user to the computer-controlled partner, whose button bit
// 0x1000 is set.
void CourtEval_HandOverToPartner(TEAM_GAME_RECORD* team);
// The thrower-in named (the rules' inbounder when null); the holder of the
// current ball hands it to him.
void CourtEval_SetUpThrowerIn(GAME_ACTOR* thrower_in);
// BEHAVIOR_INBOUND_PASSER with the inbound set-up's words, unless he holds
// it already.
void CourtEval_StartInboundPasser(GAME_ACTOR* thrower_in);
// While the opponent's on-court player holds the ball: in his front court
// every set crossing flag counts once and clears; in his backcourt the
// plain flag is set, the second with button bit 0x4 down.
void CourtEval_CountBackcourtCrossings(TEAM_GAME_RECORD* team);
