// The rules' restart words as the dead-ball flow reads and writes them
// before fouls, free throws and possession exist: whether a stoppage waits
// for its substitutions, the substitution-report and warp-pending words,
// the recent-event pair, the score marker, the free-throw counts and the
// two inbound words after the restart count; and the operations that give
// a team the restart at its spot, swap possession and test a free-throw
// substitution. The restart spot and team are the rules state's inbound
// spot and inbounding team. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/rules_court.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct RULES_RESTART_WORDS {
  int32_t restart_pending;      // a stoppage whose substitutions are not yet planned
  int32_t substitution_report;  // cleared before substitutions are carried out
  int32_t warp_pending;
  const void* recent_event;     // null none
  float recent_event_time;      // gameplay time it was stored
  int32_t score_marker[3];      // -1 unset
  int32_t free_throws_awarded;
  int32_t free_throws_shot;
  int32_t inbound_count_word;   // the two words after the restart count
  int32_t inbound_word_after;
  // The dead-ball restart record the substitutions read: armed while a
  // restart waits for its possession start, locked while it may not be
  // redone; the second flag asks for the inbound set-up after a
  // substitution. No rules code arms it yet.
  int32_t dead_ball_armed;
  int32_t dead_ball_locked;
  int32_t dead_ball_second_flag;
  int32_t dead_ball_last_word;
  int32_t immediate_substitution;  // substitutions execute without their frame's wait
};

RULES_RESTART_WORDS* Rules_GetRestartWords();
// Every word 0, the score marker -1.
void Rules_ResetRestartWords();

// How far inside the baselines a restart spot stays.
constexpr float RULES_RESTART_MARGIN = 30.48f;

// The team becomes the inbounding team and the point the inbound spot, its
// z kept at least the margin inside the baselines and w 1 (a sideline
// throw-in stands beyond the sideline, so x is kept). No obstacle item or
// clock timer exists yet to keep it clear of or hold. A null point leaves
// the spot; a null team is kept as none.
void Rules_SetRestartSpot(TEAM_GAME_RECORD* team, const float point[4]);
// The restart at the team's spot (0, 0, d x 609.6, 1), d x 731.52 in play
// type 6, d its attack direction; the actor becomes the restart actor.
void Rules_SetRestartAtSpot(TEAM_GAME_RECORD* team, GAME_ACTOR* actor);
// The opponent a dead-ball behaviour faces: the dead-ball flow designates
// none yet, so the opposing team's first player; null without one.
GAME_ACTOR* DeadBall_GetFacingOpponent(const GAME_ACTOR* actor);
// The rule modes in which only some players may take the ball or inbound
// it: no game type sets one yet, so nobody is restricted (0).
int32_t Rules_IsInboundRestricted();
int32_t Rules_IsBallTakeRestricted(const GAME_ACTOR* actor);
// The team becomes the inbounding team and the point (w 1) its inbound
// spot as given: a throw-in from behind a baseline stands beyond it. A null
// point leaves the spot.
void Rules_SetInboundSpot(TEAM_GAME_RECORD* team, const float point[4]);
// Offence and defence trade places and the shot clock starts over. No
// possession timer or event exists yet.
void Rules_ChangePossession();
// Clears the situation words that do not apply in the current game state;
// the rules keep no situation words yet, so nothing changes.
void Rules_ResetSituationWords();
// 0 for restart kind 7; else 1 when free throws remain and either exactly
// one was awarded or some have been shot.
int32_t Rules_AllowsFreeThrowSubstitution();
