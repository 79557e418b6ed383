// Requests for group moments: an animation several players perform
// together. A request takes a free moment slot, has the team AI search and
// cost a candidate group, checks the cost and the candidate's score against
// limits that depend on the game state and, when both pass, starts the
// moment for the participants with a duration. The gated request the
// behaviours use keeps each player to one moment in 10 s (a defender who
// got the game type's reaction waits 3 s more) and one point moment in
// 10 s. Also the handler of animation event 4, which ends a few states and
// retries a moment that failed at the end of a shot.
//
// The game type's permission and reaction, the dead-ball and
// situation-spot tests and the special-moment flag come through a services
// table; a null entry answers as a world without them: no permission, no
// reaction, no dead ball, no spot, no flag. A slot stays in use until its
// moment's end time has passed. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/teamai/sideline/group_moment_search.h"

struct GAME_ACTOR;

struct ANIM_GROUP_MOMENT_SERVICES {
  int32_t (*GameType_AllowsGroupMoment)(GAME_ACTOR* player);
  int32_t (*GameType_StartPlayerReaction)(GAME_ACTOR* player);
  int32_t (*Behavior_IsRecentDeadBall)();
  int32_t (*Presentation_IsSpecialMoment)();
};
void Anim_SetGroupMomentServices(const ANIM_GROUP_MOMENT_SERVICES* services);  // null: all entries null
ANIM_GROUP_MOMENT_SERVICES Anim_GetGroupMomentServices();  // the table in use

constexpr int32_t ANIM_GROUP_MOMENT_SLOTS = 4;
// The first word marks a slot in use; the candidate the search fills
// follows from the fifth word.
struct ANIM_GROUP_MOMENT_SLOT {
  int32_t in_use;
  float end_time;  // game time the started moment ends
  int32_t words[2];
  TEAMAI_GROUP_CANDIDATE candidate;
};
ANIM_GROUP_MOMENT_SLOT* Anim_GetGroupMomentSlot(int32_t index);  // null outside the slots
// Every slot free and the shot-end retry flag cleared (game start).
void Anim_ResetGroupMoments();

// A negative limit asks for the default: 40 for a group of two, 60 for
// more; otherwise the limit is group size x 0.25 x the given one. A
// negative duration is 2 s. 1 when the moment started.
int32_t Anim_RequestGroupMoment(GAME_ACTOR* actor, int32_t a, float limit, float duration);
// Around a point: the default limit is 80 with the special-moment flag or
// in game states 8 and 10, else 200 (a given limit scales as above); the
// default duration 2 s in those two states, else 6 s.
int32_t Anim_RequestGroupMomentAt(GAME_ACTOR* actor, const float point[4], float limit, float duration, int32_t mode);
// The gated request; 1 when a moment or the game type's reaction started.
int32_t Anim_TryGroupMoment(GAME_ACTOR* actor, const float point[4], int32_t with_point, int32_t mode);
// At a shot's end: a failed request sets the retry flag, which the retry
// uses in game state 14 and clears in every case.
void Anim_RequestShotEndMoment(GAME_ACTOR* actor);
void Anim_RetryShotEndMoment(GAME_ACTOR* actor);
int32_t Anim_IsShotEndRetryPending();

// Animation event 4 by the actor's state.
void Anim_OnEvent4(GAME_ACTOR* actor);
// The contest dunk's case: a partner at parameter word 62 starts the
// facing pair with him.
void Anim_OnContestDunkEvent4(GAME_ACTOR* actor);

