// The court module's event routines that the ball, rules and behaviour code
// call at fixed moments: a ball save's outcome, a scoring run seen in the
// replay events, a rim hit, the loose-ball requests, a ball contact, an
// action request, a player contact, a user's action, a foul call, a pump
// fake, and the release and lookup of shadowing defenders.
//
// The parties they tell are other subsystems' code, each a named entry of
// COURTEVAL_COURT_EVENT_SERVICES; unset, a party does not hear (no replay
// event happened, no director or script event is posted, no request, no
// bookkeeping, no foul class, no shadow pick). Court evaluation keeps the
// rim actor, the deflector and his contact, the fake actor and time and
// the run flag; the game start clears them. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct BEHAVIOR_ENTRY;

constexpr int32_t COURTEVAL_REPLAY_BALL_SAVE = 100;
constexpr int32_t COURTEVAL_REPLAY_BALL_SAVE_END = 99;
constexpr int32_t COURTEVAL_REPLAY_RUN = 28;
constexpr int32_t COURTEVAL_REPLAY_RUN_END = 83;
constexpr float COURTEVAL_BALL_SAVE_WINDOW = 4.0f;
constexpr int32_t COURTEVAL_RUN_GAME_EVENT = 203;
constexpr uint32_t COURTEVAL_BALL_RIM_FLAG = 0x10u;
constexpr int32_t COURTEVAL_CONTACT_RUMBLE = 10;
constexpr int32_t COURTEVAL_FOUL_CLASSES = 4;
constexpr int32_t COURTEVAL_FOUL_KINDS = 15;

struct COURTEVAL_COURT_EVENT_SERVICES {
  // Replay events: 1 with the newest event's gameplay time, its actor and
  // its two values; 0 when none happened.
  int32_t (*Replay_GetEvent)(int32_t id, float* time, GAME_ACTOR** actor, float values[2]);
  int32_t (*Replay_FindCaptureRecord)(int32_t kind, int32_t channel, GAME_ACTOR* actor, int32_t extra);
  // Presentation: the ball-save outcome (1..4), the rim-hit, contact and
  // pump-fake director events.
  void (*Presentation_PostBallSaveOutcome)(int32_t outcome, GAME_BALL* ball, GAME_ACTOR* actor);
  void (*Presentation_PostRimHitEvent)(GAME_BALL* ball, float value, float speed);
  void (*Presentation_PostContactEvent)(GAME_ACTOR* actor, GAME_ACTOR* other, GAME_BALL* ball);
  void (*Presentation_PostPumpFakeEvent)(GAME_ACTOR* actor);
  void (*ScriptBind_RaiseGameEvent)(int32_t kind);
  void (*ScriptBind_HandleActionRequest)(GAME_ACTOR* actor, int32_t code);
  void (*Main_ClearMatchEventSubject)();
  void (*GameType_OnRimHit)(GAME_BALL* ball);
  // The rules: the current action actor, the phase word, the shot clock's
  // reset and hold, the rim-hit word, the foul bookkeeping and its tally
  // lock, the foul class of a kind (0..3; -1 none).
  GAME_ACTOR* (*Rules_GetActionActor)();
  int32_t (*Rules_GetPhaseWord)();
  void (*Rules_ResetAndHoldShotClock)();
  void (*Rules_SetRimHit)(int32_t value);
  void (*Rules_OnFoul)(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t kind, int32_t value);
  int32_t (*Rules_IsTallyLocked)();
  int32_t (*Rules_GetFoulClass)(int32_t kind);
  // The multi-actor layer's requests and contact bookkeeping; the rules'.
  void (*MultiAnim_PostRequest)(int32_t request);
  void (*MultiAnim_OnBallContact)(GAME_ACTOR* actor, GAME_ACTOR* other, GAME_BALL* ball);
  void (*Rules_OnBallContact)(GAME_ACTOR* actor, GAME_ACTOR* other, GAME_BALL* ball);
  // The ball code's per-player tallies (14 fouls made, 15 drawn).
  void (*Ball_AddPlayerTally)(GAME_ACTOR* actor, int32_t tally);
  // Statistics and the player state of a foul; the player's follow-up of
  // a user action; the actor's fake follow-up and fake counters.
  void (*Stats_OnFoul)(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t kind);
  void (*Player_OnFoul)(GAME_ACTOR* actor, int32_t kind);
  void (*Player_OnUserAction)(GAME_ACTOR* actor);
  void (*Actor_FakeFollowUp)(GAME_ACTOR* actor);
  void (*Player_CountFake)(GAME_ACTOR* actor);
  // The online listener.
  void (*Online_OnActionRequest)(GAME_ACTOR* actor, int32_t code);
  void (*Online_OnPlayerContact)(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t value);
  // The behaviours' shadow pick and push for a pair, and an entry's
  // release.
  GAME_ACTOR* (*Behavior_PickShadow)(GAME_ACTOR* actor, GAME_ACTOR* other);
  BEHAVIOR_ENTRY* (*Behavior_PushShadow)(GAME_ACTOR* actor, GAME_ACTOR* other);
  void (*Behavior_ReleaseEntry)(GAME_ACTOR* actor, BEHAVIOR_ENTRY* entry);
};
void CourtEval_SetCourtEventServices(const COURTEVAL_COURT_EVENT_SERVICES* services);
const COURTEVAL_COURT_EVENT_SERVICES* CourtEval_GetCourtEventServices();

struct COURTEVAL_COURT_EVENT_RECORD {
  GAME_ACTOR* rim_actor;
  GAME_ACTOR* deflector;
  GAME_ACTOR* deflector_contact;
  GAME_ACTOR* fake_actor;
  float fake_time;
  int32_t run_flag;
};
COURTEVAL_COURT_EVENT_RECORD* CourtEval_GetCourtEventRecord();
void CourtEval_ResetCourtEvents();

// Event 100 within the last 4 s and no event 99 within 4 s after it: kind
// 1 posts outcome 1, kind 2 outcome 2 (with the current ball), others 3
// for an actor of the saving team (event 100's actor's), else 4.
void CourtEval_OnBallSaveEvent(GAME_ACTOR* actor, int32_t kind);
// Event 28 newer than 83 and, with c the actor's basket distance in feet,
// its value - c above 3 and above 0.4 x its second value while c < 8:
// game event 203, once (the run flag).
void CourtEval_CheckReplayRun(GAME_ACTOR* actor);
void CourtEval_OnRimHit(GAME_BALL* ball, float value, float speed);
void CourtEval_PostLooseBallRequests();
void CourtEval_OnBallContact(GAME_ACTOR* actor, GAME_ACTOR* other, GAME_BALL* ball);
void CourtEval_OnActionRequest(GAME_ACTOR* actor, int32_t code);
void CourtEval_OnPlayerContact(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t value);
void CourtEval_CountUserAction(GAME_ACTOR* actor);
void CourtEval_OnFoulCall(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t kind, int32_t value);
void CourtEval_OnPumpFake(GAME_ACTOR* actor);
// In game states 10 and 18, for an on-court actor outside play type 4
// variant 1: unless keep is set, every opponent's BEHAVIOR_SHADOW_PLAYER
// entry is released.
void CourtEval_ReleaseShadowing(GAME_ACTOR* actor, int32_t keep);
// The shadow pick for the pair: the picked player's BEHAVIOR_SHADOW_PLAYER
// entry when he runs one, else the shadow push. Null without a pick.
BEHAVIOR_ENTRY* CourtEval_FindShadowEntry(GAME_ACTOR* actor, GAME_ACTOR* other);
