// The rules' restart words as the dead-ball flow reads and writes them
// before fouls, free throws and possession exist (the restart-pending flag
// is the rules state's): the substitution-report and warp-pending words,
// the recent-event pair, the score marker, the free-throw counts and the
// two inbound words after the restart count; and the operations that give
// a team the restart at its spot and test a free-throw substitution (the
// change of possession is possession_change.h). The restart spot and team
// are the rules state's inbound spot and inbounding team. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/court/rules_court.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

struct RULES_RESTART_WORDS {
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

// How far inside the floor's ends and sides a throw-in spot stays, and how
// far short of a court-side box's nearer end a sideline spot is kept.
constexpr float RULES_RESTART_MARGIN = 30.48f;
constexpr float RULES_SIDE_BOX_MARGIN = 60.96f;

// A court-side obstacle box: the sign of its side coordinate decides the
// sideline it stands on; its two end coordinates lie along z.
struct RULES_SIDE_BOX {
  float side;
  float ends[2];
};
// What the throw-in set-up asks of code it does not own. The collision
// world's court-side shapes fill the box iteration; a null entry is a venue
// without boxes, no drop height (0), nothing posted or shown.
struct RULES_THROW_IN_SERVICES {
  // The index-th box of the class mask; 0 past the last.
  int32_t (*Actor_IterateCourtSideObstacles)(int32_t index, uint32_t class_mask, RULES_SIDE_BOX* out);
  float (*Player_GetDropHeight)();  // the per-game drop-height value
  // Whether the holder counts as the user's player for the clearing rule
  // of play type 3 with option 2.
  int32_t (*Player_IsClearingUser)(const GAME_ACTOR* holder);
  void (*Presentation_PostBallClearedEvent)(GAME_ACTOR* actor);
  void (*Presentation_PostPressbookPhotoEvent)(GAME_ACTOR* actor);
  void (*Overlay_OnBallCleared)(GAME_ACTOR* actor);  // the street-game overlay
  // The overlay's clear-the-ball indicator, for an attack direction.
  void (*Overlay_ShowClearBallIndicator)(int32_t direction);
};
void Rules_SetThrowInServices(const RULES_THROW_IN_SERVICES* services);  // null: all entries null
const RULES_THROW_IN_SERVICES& Rules_GetThrowInServices();
constexpr uint32_t RULES_SIDE_BOX_CLASS = 2;

// The floor's half-width W and half-length L: the venue's floor extents
// when it has them, else 871.728 (856.488 in play types 4 and 5) and
// 1645.92.
void Rules_GetFloorExtents(float* half_width, float* half_length);

// The team throws in from the spot: kept within W - 30.48 and L - 30.48,
// then a sideline spot (|x| >= 762) beside a court-side box pulled toward
// centre court until 60.96 inside the box's nearer end. The frontcourt flag
// is decided on the spot as requested (depth above 1.0); the scratch block
// is cleared, the throw-in count set to 6 s and held, the play phase 0, and
// the run-the-baseline permission kept only for a spot at or behind the
// team's own baseline. A null spot only sets the team.
void Rules_SetThrowInSpot(TEAM_GAME_RECORD* team, const float spot[4]);
// The spot of a throw-in kind 0..5 from the ball's position; side (+-1, 0
// none) picks the baseline of kind 5, d is the team's attack direction.
void Rules_GetThrowInSpotByKind(float out[4], const float ball[4], int32_t kind, const TEAM_GAME_RECORD* team,
                                int32_t side);
// The kind's spot from the current ball's position (the origin without a
// ball) through Rules_SetThrowInSpot.
void Rules_SetThrowInByKind(TEAM_GAME_RECORD* team, int32_t kind, int32_t side);
// The check ball at (0, 0, d x 609.6, 1), d x 731.52 in play type 6, for
// the team, the actor its designated player. Nothing without a team.
void Rules_SetCheckBallSpot(GAME_ACTOR* actor, TEAM_GAME_RECORD* team);
// The restart after a score or a reset of play: a held ball released into
// state 8, then a loose ball behind the offence's own baseline (game-type
// rule word 3 set), the check ball when the current ball's shooter plays
// for the offence, else the baseline throw-in; game state 8.
void Rules_SetUpBaselineRestart();
// A record whose flag word has bit 0x200 (RULES_CHECK_BALL_PHOTO) restarts
// at the check ball: the bit is cleared, the actor's pressbook photo
// posted, the check ball set for the side of the ball-take-only player with
// him designated (for the defence with none when there is no such player)
// and the game state moved to 8. 1 when it restarted. No caller is named
// for it.
constexpr uint32_t RULES_CHECK_BALL_PHOTO = 0x200u;
int32_t Rules_RestartAtCheckBall(GAME_ACTOR* actor, uint32_t* record_flags);
// A half-court ball holder under the clearing rule clears the ball beyond
// the arc (or, in play type 3 with option 2, as the user's player): the
// rule ends and the cleared event is posted.
void Rules_UpdateBallClearing();
// Every match frame: in a started street game (play type 6) in live play,
// under the clearing rule (rule word 2 bit 5) and outside the local
// variant, a holder who may not keep the ball he holds (the ball must be
// cleared first) shows the overlay's clear-the-ball indicator for the
// offence's attack direction.
void Rules_UpdateClearBallIndicator();
// The opponent a dead-ball behaviour faces: the dead-ball flow designates
// none yet, so the opposing team's first player; null without one.
GAME_ACTOR* DeadBall_GetFacingOpponent(const GAME_ACTOR* actor);
// 1 when only some players may inbound the ball: in play type 4, play type
// 3 with option 2 or under rule bit 17 of rule word 2, the inbound spot lies
// in the frontcourt of the inbounding team (the offence when none is
// named). 0 under the drill override with drill flag-2 0x1.
int32_t Rules_IsInboundRestricted();
// 1 when the actor may not take the ball (null: the current ball) under
// the half-court rule set (rule word 2 bit 5, word 0 bit 27) while another
// player is the one who may take it: for that player's opponents, or under
// rule word 2 bit 10, exactly the current ball; for his team-mates only in
// live play a ball last held by an opponent in a category-0x1f state while
// the actor is in none.
int32_t Rules_IsBallTakeRestricted(const GAME_ACTOR* actor, const GAME_BALL* ball = nullptr);
// The team becomes the inbounding team and the point (w 1) its inbound
// spot as given: a throw-in from behind a baseline stands beyond it. A null
// point leaves the spot.
void Rules_SetInboundSpot(TEAM_GAME_RECORD* team, const float point[4]);
// The current ball leaves its holder (ball state 8) and the offence throws
// in from behind its own baseline, at x = -335.28, z = -(its attack
// direction) x 1537.56. Without an offence only the ball is released.
void Rules_SetUpBaselineInbound();
// Clears the situation words that do not apply in the current game state;
// the rules keep no situation words yet, so nothing changes.
void Rules_ResetSituationWords();
// 0 for restart kind 7; else 1 when free throws remain and either exactly
// one was awarded or some have been shot.
int32_t Rules_AllowsFreeThrowSubstitution();
// Whether the current ball's shot was released as a moment `seconds` ago:
// 2 in the local-variant mode or for a ball neither a shot in flight
// (state 3) nor dead (state 9), 0 for a dead ball; for a shot in flight 1
// when its release lies strictly within 0.1 s of that moment, else 0.
int32_t Rules_GetShotReleaseMatch(float seconds);
// Whether the current ball may be played on (a drill's end waits for it):
// free, rolling or in the hands of an inbounder (states 0, 2, 8; 8 is
// assumed in the local-variant mode); held by nobody or by a holder not in
// a contact-taking state (category 10, 22, 23, 38, 39, 48); a shot or a
// pass in flight (3, 4) never; a loose or bouncing ball (5..7) while its
// peak stays below 298.704 cm. No ball is not playable.
constexpr float RULES_PLAYABLE_PEAK = 298.704f;
int32_t Rules_IsBallPlayable();
