// The two leaders' meeting: the first on-court players of the leading and
// the trailing team (by the score margin; level scores count the first
// team as leading) walk to the start places of a pair animation and, once
// both stand there, start it with a scripted face each.
//
// The pair is searched for over the meeting's candidate rows (as shipped
// one row, the default clip set's two-player greeting, by name), with the
// leading leader in the first role and the trailing one in the second.
// The first leader whose row runs finds the pair, pushes the same row to
// the trailing leader under a pinned top and remembers the pair's set-up:
// the fit, each leader's start place and the meeting point (the midpoint
// of the two places, its height the court reference of 243.84 cm). The
// start asks the multi-actor start (multianim/core/group_start.h), which
// nothing fills, so in a match no pair animation plays yet: the leaders
// reach their places, take the faces and leave the row. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/multi_anim_types.h"

struct GAME_ACTOR;
struct BEHAVIOR_DESC;

// params: {started}.
extern const BEHAVIOR_DESC BEHAVIOR_LEADERS_MEET;
int32_t TeamAI_UpdateLeadersMeet(GAME_ACTOR* actor, void* params);

// The rows searched; null restores the shipped one.
void TeamAI_SetLeadersMeetRows(const MULTI_ANIM_CANDIDATE* rows, int32_t count);
// The default clip set's two-player greeting (one row, by name, no
// orientation or clear-path test): the leaders' meeting and the players'
// greetings ship it.
const MULTI_ANIM_CANDIDATE* TeamAI_GetDefaultGreetingRow();
// The first on-court players of the leading (0) and trailing (1) team.
GAME_ACTOR* TeamAI_GetLeader(int32_t trailing);
// Searches the pair of the two leaders now; 1 with the fit in out.
int32_t TeamAI_SearchLeadersPair(MULTI_ANIM_MATCH* out);
// Starts the pair animation of the two leaders (a fresh search where they
// stand) and gives both clip 14 in the scripted face row, held 8 s; 1 when
// a pair was found.
int32_t TeamAI_StartLeadersMeet();

// The set-up: 0 none, 1 set up (walking to the places), 2 started.
struct TEAMAI_LEADERS_PAIR {
  int32_t state;
  GAME_ACTOR* leaders[2];  // leading, trailing
  MULTI_ANIM_MATCH fit;
  float places[2][4];
  int32_t headings[2];
  float point[4];  // the meeting point
};
const TEAMAI_LEADERS_PAIR* TeamAI_GetLeadersPair();
// Game start (and tests): no pair set up.
void TeamAI_ResetLeadersMeet();
