// The set-play phase step of the offence (phase 3 of its coach record):
// choose a play, start it, watch it and hand over to the free offence
// (phase 4) when its steps are done; a late clock ends a play of kind 1, or
// of kind 2 under 15 s; a user's team whose play has run more than 14 s
// without its end falls into the broken play (phase 6). Phase switches go
// through the one rule of behavior/restarts/live_play_hooks.h
// (TeamAI_SetPossessionPhaseNow). The play chooser, the play records and
// their steps are the set plays' (actors/offence/play_call.h, actors/offence/set_play.h).
// Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

void TeamAI_StepSetPlayPhase(TEAM_GAME_RECORD* team);

// A called play (kind 3) names an offensive action by its index (0..4, the
// play-call kinds of rules/court/play_call_setups.h) and the court slots of its
// two players (bits 20-22 and 23-25): the offence is spread over the court
// spots for it and its principals are set going. A handler and partner
// action (kinds 1 and 4) opens with the handler's pass to his partner on
// the partner's spot; the others start the principals. 1 when an action
// was set up. The set-play step runs it when it hands a called play on.
int32_t TeamAI_StartCalledAction(TEAM_GAME_RECORD* team);
