// The game seconds played so far, as the injury examinations and the
// substitution timing measure them: the full periods before the current
// one (regulation periods of the period length, overtime periods of the
// overtime length) plus the time run off the game clock in the current
// one; a game of one period counts only its time run off. Read from the
// rules state; period 0 (no match) counts as the first period. Main
// thread only.
#pragma once

// By the period length: under 180 s 60, under 300 120, under 480 180,
// under 720 240, otherwise 300.
float Rules_GetOvertimeLength();
float Rules_GetElapsedGameTime();
