// The time-outs a team calls during play: whether it may call one now and
// the call, which takes one from its counts and raises the rules' time-out
// flag so that the resume goes through the placements. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

// 1 in live play with the clocks running for a team with a court side and a
// time-out left; else 0.
int32_t Rules_MayCallTimeOut(const TEAM_GAME_RECORD* team);
// Kind 2 takes a time-out from either count (the first that has one); kind
// 0 or 1 only from that count. 1 when one was taken, 0 when not allowed.
int32_t Rules_CallTimeOut(TEAM_GAME_RECORD* team, int32_t kind, int32_t flag);
