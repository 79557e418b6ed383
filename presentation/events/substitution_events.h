// The director events of a substitution: one per swap (18), then one for
// the whole change (19). Players are in-match player rows, named in the
// payloads by their window words.
//
// A swap: part A {player out, reason out}; part B {player in, reason in,
// category, replaceable flag, time bucket, context}. Reason out 1 injury
// (per-game injury state 1), 2 foul trouble, 3 or 4 a starter off in a
// blowout his side leads or trails, 6 below the coach's energy threshold;
// reason in 9 a player coming back, with the time bucket 1..3 for a return
// within 120, 240 or 360 s of game clock. Context 1 play type 0, 2 season
// phase 12, 3 a special game.
//
// A change (28 bytes of part B): the count, starters off, starters on, the
// mean energy class of those off and of those on (1 below 0.9, 0 below
// 0.98, else 2), a reading of the scoring since a returning player went off
// and a kind word. Both posters are gated. Main thread only.
#pragma once
#include <cstdint>

struct DIRECTOR_EVENT;
struct PLAYERDATA;

void Presentation_PostSinglePlayerSubstitutionEvent(PLAYERDATA* out, PLAYERDATA* in);
// count 1..5: the newest count swaps of the history make the change; when
// no change was posted in the last 3 s of game clock the overlays are
// hidden first. After it the rules' queue is flushed and a possession opens.
void Presentation_PostSubstitutionDoneEvent(int32_t count);
// The n-th (1-based, newest first) of the single substitutions a
// substitution-done event counted; null outside its count.
const DIRECTOR_EVENT* Presentation_GetSubstitutionGroupEvent(const DIRECTOR_EVENT* done, int32_t n);
