// The rules' three sections of the gameplay snapshot, over the rules'
// state record (rules_state.h): the first carries the teams and clocks
// (offence and defence, period and its length, game and shot clocks, the
// clock flags, the court corner and both court sides, the half-court
// word and the inbounding team), the second the restart and inbound
// (restart actor and kind, inbound spot, contest actor, prompt timer,
// the flag word, shot situation, inbound phase, dead-ball and made-basket
// words, free throws left, the exempt player, the inbound start, the
// protected shooter, the restart point, jumpers and team, the inbounder,
// the period-start, plan-refresh and back-court words, the free-throw
// attempts, the dead-ball flow's state and time, the inbound count and
// kind), the third the per-slot timers and actors, the contest group and
// its count (at most 10), the set shot and its shooter, the shot-attempt,
// drill and injury words and the hand-over. Fields travel as
// snapshot_fields.h carries them; a read stores nothing unless the whole
// section passes. Main thread only.
#pragma once
#include <cstdint>

struct TEAMAI_STREAM;

uint32_t Rules_GetSnapshotSectionSize(int32_t section);  // 0..2; 0 for any other
int32_t Rules_SerializeSnapshotSection1(TEAMAI_STREAM* stream);
int32_t Rules_SerializeSnapshotSection2(TEAMAI_STREAM* stream);
int32_t Rules_SerializeSnapshotSection3(TEAMAI_STREAM* stream);
