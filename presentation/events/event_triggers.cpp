/*
 * Watches the ball and the players once per frame and turns changes of state into director events,
 * rule events and one sound. What must be remembered between frames sits in the one
 * namespace-level state record, which the reset must fill before the first update. The update runs
 * the bounce step first and then the event steps, which mostly do their work in live play and
 * leave early in the local variant. The court tests rest on the ball's depth signed by the
 * offence's direction, so one comparison serves both baskets.
 */
#include "presentation/events/event_triggers.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_bind.h"

namespace event_triggers_local {

constexpr int32_t kPeriodEndState = 12;
constexpr int32_t kDeadBall = 9;
constexpr int32_t kFirstThreshold = 853;
constexpr int32_t kLaterThreshold = 701;
// 4 ft and 8 ft in centimetres: the margin given to the arc test, and the distance another player
// must keep for a mate to count as open.
constexpr float kOpenArcMargin = 121.92f;
constexpr float kOpenReach = 243.84f;
constexpr float kOpenGap = 5.0f;
constexpr float kOpenSpacing = 2.0f;
constexpr float kThrowInSpacingStep = 4.0f;
constexpr float kLooseDelay = 0.5f;
constexpr float kLooseRepeat = 20.0f;

PRESENTATION_TRIGGER_STATE state{};

bool LocalVariant() { return GameMode_IsLocalVariant2() != 0; }
int32_t GameState() { return GameType_GetCurrentStateId(); }

// The ball's depth toward the offence's basket: positive in the front court.
float Depth(const GAME_BALL* ball) { return static_cast<float>(Rules_GetOffenceDirection()) * ball->position[2]; }

constexpr auto PlayerWord = &Presentation_PlayerWord;
void PutBlock(uint8_t* part, const float point[4]) { Presentation_PutPointBlock(part, 0, point); }

void Post(int32_t id, void* part0, void* part1) { Presentation_PostDirectorEventParts(id, part0, part1); }

}  // namespace event_triggers_local

namespace ETL = event_triggers_local;

// The quarter-line machine starts in state 2, so the ball must first be seen deeper than the
// threshold before a crossing can count. Without that, a ball already past the line at the start
// would raise the event.
void Presentation_ResetDirectorEventTriggers() {
  ETL::state = PRESENTATION_TRIGGER_STATE{};
  ETL::state.quarter_threshold = ETL::kFirstThreshold;
  ETL::state.quarter_state = 2;
  ETL::state.player_open_clock = Rules_GetPeriodLength();
  ETL::state.player_open_spacing = ETL::kOpenSpacing;
}

const PRESENTATION_TRIGGER_STATE& Presentation_GetDirectorEventTriggers() { return ETL::state; }

// Just the loose-ball step measures time with dt. The others compare the present frame with what
// the state record kept, so they depend on being called in every frame.
void Presentation_UpdateDirectorEventTriggers(float dt) {
  Presentation_UpdateDeadBallBounces();
  if (GameMode_GetPlayType() == 3) return;
  Presentation_PostPlayerOpenEvent();
  Presentation_PostBallCrossHalfCourtLineEvent();
  Presentation_UpdateQuarterCourtLine();
  Presentation_PostLooseBallEvent2(dt);
}

void Presentation_UpdateDeadBallBounces() {
  PRESENTATION_TRIGGER_STATE& s = ETL::state;
  // The step count ends the walk after 31 balls even if the list is longer or linked in a circle.
  int32_t steps = 0;
  for (const GAME_BALL* ball = Ball_GetFirstBall(); ball && steps < PRESENTATION_TRIGGER_BALLS;
       ball = ball->next, ++steps) {
    const int32_t i = ball->index;
    // The index addresses the two mark arrays, so a ball with an index outside them is passed
    // over.
    if (i < 0 || i >= PRESENTATION_TRIGGER_BALLS) continue;
    if (ball->state == ETL::kDeadBall) s.dead[i] = 1;
    if (s.dead[i] && !s.bounce_played[i] && ball->position[1] <= PRESENTATION_BOUNCE_HEIGHT) {
      const float* v = ball->velocity;
      // The full speed decides, not the fall alone: a velocity of (100, -100, 100) gives about 173
      // and the soft sound, (0, -200, 0) gives 200 and the hard one.
      const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (const auto play = CourtEval_GetBallSoundServices().Audio_PlayBallSound)
        play(speed < PRESENTATION_SOFT_BOUNCE_SPEED ? COURTEVAL_SOUND_BOUNCE_SOFT : COURTEVAL_SOUND_BOUNCE_HARD, ball,
             1.0f);
      // Set even when no sound service is installed, so the drop counts as handled either way.
      s.bounce_played[i] = 1;
    }
    // This test comes after the sound test, so a ball that left the dead state before it dropped
    // can still play its bounce and lose both marks in the same call.
    if (ball->state != ETL::kDeadBall && s.bounce_played[i]) s.dead[i] = s.bounce_played[i] = 0;
  }
}

void Presentation_PostPlayerOpenEvent() {
  PRESENTATION_TRIGGER_STATE& s = ETL::state;
  const int32_t game_state = ETL::GameState();
  // The game clock jumps back up for the next period. If the low value of the last post were kept,
  // say 30, nothing could be posted in the new period until the clock fell under 25.
  if (game_state == ETL::kPeriodEndState) {
    s.player_open_clock = Rules_GetPeriodLength();
    s.player_open_spacing = ETL::kOpenSpacing;
    return;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (ETL::LocalVariant() || !holder || !Rules_IsOnCourtPlayer(holder) || ETL::Depth(ball) < 0.0f) return;
  const float clock = Rules_GetGameClock();
  if (game_state == GAME_STATE_DEAD_BALL) {
    // No motion flag byte is kept: the holder reads as not set, so a
    // throw-in only moves the spacing on.
    s.player_open_spacing = GameType_GetStateTime() + ETL::kOpenSpacing;
    return;
  }
  // The clock counts down, so the next post needs it to be more than 5 below the last one: after a
  // post at 400 the next can come under 395.
  if (game_state != GAME_STATE_LIVE || clock >= s.player_open_clock - ETL::kOpenGap) return;
  // The first teammate who passes the tests is posted and the search ends, so a call posts one
  // event at most and the order of the team list decides between several open mates.
  for (GAME_ACTOR* mate = holder->team ? holder->team->first_player : nullptr; mate; mate = Actor_GetNextTeammate(mate)) {
    if (mate == holder || !mate->physics) continue;
    if (Rules_IsPointBeyondArc(mate->physics->position, ETL::kOpenArcMargin)) continue;
    const GAME_ACTOR* near = Actor_FindNearestTeammateInCone(mate, mate, 1);
    // Finding nobody near does not make the mate open; he is skipped. Distances are compared
    // squared, here with 243.84 squared, about 59458, which saves a square root.
    if (!near || Player_GetDistanceSqTo(mate, near) < ETL::kOpenReach * ETL::kOpenReach) continue;
    s.player_open_clock = clock;
    s.player_open_spacing = ETL::kOpenSpacing;
    uint32_t a = ETL::PlayerWord(mate);
    uint8_t b[16] = {};
    ETL::PutBlock(b, mate->physics->position);
    ETL::Post(DIRECTOR_EVENT_PLAYER_OPEN, &a, b);
    return;
  }
}

// Posts on the change from back court to front court between two live frames. Frames outside live
// play return before the flag is written, so the comparison is with the last live frame. A depth
// of exactly 0 counts as front court.
void Presentation_PostBallCrossHalfCourtLineEvent() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ETL::GameState() != GAME_STATE_LIVE || ETL::LocalVariant()) return;
  const int32_t back = ETL::Depth(ball) < 0.0f ? 1 : 0;
  if (ETL::state.back_court == 1 && back == 0) {
    ETL::Post(DIRECTOR_EVENT_BALL_CROSS_HALF_COURT_LINE, nullptr, nullptr);
    // Comes after the crossing has been posted, and is left out when nobody holds the ball as it
    // crosses.
    if (Rules_GetBallHolder()) Presentation_PostFastBreakEvent();
  }
  ETL::state.back_court = back;
}

// A three-step machine with hysteresis. With threshold 853 a depth of -900 arms it (state 0), -800
// is the crossing (state 1), and a depth above 0 leads to state 2, from which a depth under -701
// arms it again. A ball dribbled back and forth over the line therefore raises one event, not one
// per pass.
void Presentation_UpdateQuarterCourtLine() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ETL::GameState() != GAME_STATE_LIVE || ETL::LocalVariant()) return;
  PRESENTATION_TRIGGER_STATE& s = ETL::state;
  const float d = ETL::Depth(ball);
  const float t = static_cast<float>(s.quarter_threshold);
  switch (s.quarter_state) {
    case 0:
      if (d + t > 0.0f) {
        s.quarter_state = 1;
        // The ball's state decides whether the event is raised, but the crossing still counts: the
        // threshold and the injury reports below follow in both cases.
        if (ball->state == 1 || ball->state == 5)
          ScriptBind_RaiseEventForNode(DIRECTOR_EVENT_BALL_CROSS_QUARTER_COURT_LINE, Replay_GetNewestEvent());
        s.quarter_threshold = ETL::kLaterThreshold;
        // The injured whose report is due hear it now (each report posted).
        Player_EndInjuryExaminations();
      }
      break;
    case 1:
      if (d > 0.0f) s.quarter_state = 2;
      break;
    default:
      if (d + t < 0.0f) s.quarter_state = 0;
      break;
  }
}

void Presentation_PostLooseBallEvent2(float dt) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ETL::LocalVariant() || ETL::GameState() != GAME_STATE_LIVE) return;
  if (ball->holder && Rules_IsOnCourtPlayer(ball->holder)) return;
  PRESENTATION_TRIGGER_STATE& s = ETL::state;
  if (ball->state != 2 && ball->state != 7) {
    s.loose_ball_timer = 0.0f;
    return;
  }
  // The timer runs on after the half second is reached. It is the look at the last loose-ball
  // event that keeps a post from following in every later frame.
  s.loose_ball_timer += dt;
  if (s.loose_ball_timer < ETL::kLooseDelay) return;
  const DIRECTOR_EVENT* last = Replay_FindEventInPossession(DIRECTOR_EVENT_LOOSE_BALL);
  // The search covers the current possession, so the 20-second pause does not carry over into a
  // new one.
  if (last && Replay_GetEventClock() - last->game_time <= ETL::kLooseRepeat) return;
  const DIRECTOR_EVENT* caught = Replay_FindEventInPossession(DIRECTOR_EVENT_BALL_CAUGHT);
  // The flag is 1 when a catch of this possession was followed by a pass or an inbound, and 0 when
  // there was no catch or nothing followed it.
  const bool passed = caught && (Replay_FindEventAfterInPossession(caught, DIRECTOR_EVENT_PASS) ||
                                 Replay_FindEventAfterInPossession(caught, DIRECTOR_EVENT_INBOUND));
  // The layout is 16 bytes of ball position and then the 32-bit flag at offset 16.
  uint8_t b[20] = {};
  ETL::PutBlock(b, ball->position);
  const uint32_t flag = passed ? 1u : 0u;
  std::memcpy(b + 16, &flag, 4);
  ETL::Post(DIRECTOR_EVENT_LOOSE_BALL, nullptr, b);
}
