// The start of a replay capture record for an actor, posted by animation
// states at the moments worth replaying (the value they post is the
// record's interest, their kind its channel).
//
// When the actor's current clip carries event 150 the interest grows by 35
// plus the event's third word, and the event's first two words give the
// record's kind and flags (its third the value). By the actor's kind:
// players capture only in the game states the replay code allows (states 3
// to 18; a state allowed only on channel 2 asks the player's capture test
// and costs 10 of interest), the remaining capture time raises the
// interest once the replay clock has run out, and a clip with events 148
// and 149 gives one capture per span between them; bench actors take
// channel 2, coaches channel 3; referees and second coaches capture
// nothing; other kinds keep their channel.
//
// What the replay code answers comes through COURTEVAL_CAPTURE_SERVICES;
// without it no state allows a player's capture, no time remains and the
// record goes nowhere. The last request (actor, interest and channel as
// posted) is kept with a count of requests. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t COURTEVAL_CAPTURE_EVENT = 150;
constexpr int32_t COURTEVAL_CAPTURE_SPAN_START = 148;
constexpr int32_t COURTEVAL_CAPTURE_SPAN_END = 149;
constexpr int32_t COURTEVAL_CAPTURE_EVENT_INTEREST = 35;
constexpr int32_t COURTEVAL_CAPTURE_TEST_COST = 10;

// A game state's rule for a player's capture.
enum COURTEVAL_CAPTURE_RULE : int32_t {
  COURTEVAL_CAPTURE_NEVER = 0,
  COURTEVAL_CAPTURE_ANY = 1,
  COURTEVAL_CAPTURE_CHANNEL2_TESTED = 2,
};

struct COURTEVAL_CAPTURE_RECORD {
  GAME_ACTOR* actor;
  int32_t interest;
  int32_t channel;
  int32_t kind;
  int32_t flags;
  int32_t value;
};

struct COURTEVAL_CAPTURE_SERVICES {
  // The rule of game state s (3..18).
  int32_t (*Replay_GetStateCaptureRule)(int32_t state);
  int32_t (*Replay_TestPlayerCapture)(GAME_ACTOR* actor);
  // The capture time still left (seconds) and whether the replay clock has
  // run out.
  float (*Replay_GetRemainingCaptureTime)();
  int32_t (*Replay_IsClockRunOut)();
  void (*Replay_AddActorCapture)(const COURTEVAL_CAPTURE_RECORD* record);
};
void CourtEval_SetCaptureServices(const COURTEVAL_CAPTURE_SERVICES* services);
const COURTEVAL_CAPTURE_SERVICES& CourtEval_GetCaptureServices();

void Replay_StartActorCapture(int32_t interest, GAME_ACTOR* actor, int32_t channel);

// The last request (all zero before any; kind, flags and value 0) and the
// number of requests.
COURTEVAL_CAPTURE_RECORD CourtEval_GetLastCaptureRequest();
int32_t CourtEval_GetCaptureRequestCount();
void CourtEval_ResetCaptureRequests();
