// The rules' part of the gameplay snapshot: the rules' state record
// (rules_state.h) as one run of fixed 32-bit little-endian words, in
// order: the 80-byte head as its twenty words; offence and defence as team
// indexes (0 or 1, never none); the clock nodes, each as value, rate and
// flags (game, shot, backcourt, throw-in and possession clocks, the 16
// lane clocks); the restart kind and the play words (flags, half court,
// shot situation, inbound phase); the prompt timer; the inbounding and
// restarting teams and the free-throw shooter, the free throws left and
// the two attempt counters (each 0..3); the timing (period length and
// count, the three shot-clock values) and the point values with the
// free-throw-in-flight word; the restart, inbound, contest, set-shot,
// drill, injury and hand-over fields; the 56-byte block of both side
// records; last the defence the change of possession left (team index,
// -1 none), the pending restart condition and the play call's started
// mark; after the record, the scoring words' pending free-throw award
// (shooter, kind, shots awarded and left, each count 0..3). Actors travel as their ids, match players as game slots, never as
// addresses (snapshot_fields.h).
//
// A read is for untrusted bytes: fewer bytes than the record takes, a
// slot outside -1..23 or naming nobody, a team index other than 0 or 1
// where a team is required (-1..1 where none is allowed), an actor id no
// actor has, a free-throw count above 3 (the award's too), a contest count
// past its array or a clock's flag word with a bit the tree has no use for
// (or naming the node in the tree otherwise than it is) refuses the whole
// record with nothing stored and the cursor where it stood. A stored award
// gives the rules state its kind. Main thread only.
#pragma once
#include <cstdint>

struct TEAMAI_STREAM;

// The bytes the record takes in a stream.
uint32_t Rules_GetSnapshotSize();
// Writes (mode 0), reads (1), checks (3) or only advances past (2) the
// rules state. 1 on success; 0 for a null or short stream, a write of a
// reference the match cannot name, or a refused read or check.
int32_t Rules_SnapshotRulesState(TEAMAI_STREAM* stream);
