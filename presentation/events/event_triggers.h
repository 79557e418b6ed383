// The director events no single gameplay call site posts, looked for once
// per gameplay frame after the history has advanced its stamps: a dead
// ball's first drop to the floor (its bounce sound), an open attacker, the
// ball crossing half court (then the fast break), the ball coming up
// through the back-court line (raised to the rules), a ball left loose.
// Payload words naming a player are window offsets
// (Presentation_WindowWord).
//
// The history prunes its old parts itself as its clocks advance. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"

struct GAME_BALL;

constexpr int32_t PRESENTATION_TRIGGER_BALLS = 31;
// A dead ball's bounce plays once it is this low (cm); soft below this
// speed (cm/s), hard otherwise.
constexpr float PRESENTATION_BOUNCE_HEIGHT = 267.843f;
constexpr float PRESENTATION_SOFT_BOUNCE_SPEED = 180.0f;

struct PRESENTATION_TRIGGER_STATE {
  int32_t back_court;             // 1 while the ball is in the offence's back court
  int32_t quarter_threshold;      // cm behind half court; 853, then 701 after the first crossing
  int32_t quarter_state;          // 0 armed, 1 crossed, 2 waiting to re-arm
  float player_open_clock;        // the game clock at the last player-open post
  float player_open_spacing;      // the throw-in's state time before which none is posted
  float loose_ball_timer;         // seconds the current ball has been free
  // Per ball of the list (by its index): it has been dead; its bounce
  // sound has played since.
  uint8_t dead[PRESENTATION_TRIGGER_BALLS];
  uint8_t bounce_played[PRESENTATION_TRIGGER_BALLS];
};

// The start values; the opening of the history calls it.
void Presentation_ResetDirectorEventTriggers();
const PRESENTATION_TRIGGER_STATE& Presentation_GetDirectorEventTriggers();
// The dead balls' bounces; then, but in play type 3, the player-open,
// half-court, back-court and loose-ball steps in that order.
void Presentation_UpdateDirectorEventTriggers(float dt);
// For each ball of the list: a dead ball (state 9) is marked; a marked
// ball's bounce sound plays once when it is at most 267.843 cm high; a
// ball out of the dead state whose sound has played is unmarked (one
// picked up before it dropped keeps its mark).
void Presentation_UpdateDeadBallBounces();

void Presentation_PostPlayerOpenEvent();
void Presentation_PostBallCrossHalfCourtLineEvent();
void Presentation_UpdateQuarterCourtLine();
void Presentation_PostLooseBallEvent2(float dt);
