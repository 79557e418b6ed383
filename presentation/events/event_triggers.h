// The director events no single gameplay call site posts, looked for once
// per gameplay frame after the history has advanced its stamps: an open
// attacker, the ball crossing half court (then the fast break), the ball
// coming up through the back-court line, a ball left loose. Payload words
// naming a player are window offsets (Presentation_WindowWord).
//
// The history prunes its old parts itself as its clocks advance, and the
// dead ball's bounce sound is the multi-actor dead ball's; nothing is
// raised to the rule system, so the back-court line only moves its
// threshold. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"

struct PRESENTATION_TRIGGER_STATE {
  int32_t back_court;             // 1 while the ball is in the offence's back court
  int32_t quarter_threshold;      // cm behind half court; 853, then 701 after the first crossing
  int32_t quarter_state;          // 0 armed, 1 crossed, 2 waiting to re-arm
  float player_open_clock;        // the game clock at the last player-open post
  float player_open_spacing;      // the throw-in's state time before which none is posted
  float loose_ball_timer;         // seconds the current ball has been free
};

// The start values; the opening of the history calls it.
void Presentation_ResetDirectorEventTriggers();
const PRESENTATION_TRIGGER_STATE& Presentation_GetDirectorEventTriggers();
// Nothing in play type 3; else the player-open, half-court, back-court and
// loose-ball steps in that order.
void Presentation_UpdateDirectorEventTriggers(float dt);

void Presentation_PostPlayerOpenEvent();
void Presentation_PostBallCrossHalfCourtLineEvent();
void Presentation_UpdateQuarterCourtLine();
void Presentation_PostLooseBallEvent2(float dt);
