// The defence's reactions to the ball: reaching for a dribbler's ball,
// jumping a passing lane, bumping a driver and diving for a ball rolling out
// of bounds. Each reaction that happens is a request filed into one pool of
// 30 records; the multi-actor animation code starts it and frees the whole
// pool once a frame. A request that finds the pool full is refused: the
// reaction simply does not happen.
//
// Chances are drawn from the game generator: one draw per reaction try
// that reaches its draw, one per reach steal that reaches its draw.
// Distances are planar. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t ACTOR_REACTION_POOL = 30;
constexpr int32_t ACTOR_REACTION_SAVE = 14;
constexpr int32_t ACTOR_REACTION_CONTACT = 15;
constexpr int32_t ACTOR_REACTION_SWITCH = 19;

struct ACTOR_REACTION_REQUEST {
  int32_t index;  // its place in the pool
  int32_t state;  // 0 when filed
  int32_t starter_words[2];
  GAME_ACTOR* actor;  // the player the reaction is about
  int32_t variant;    // from the actor's animation choice, or 0
  int32_t first_try;  // 1 unless a second candidate
  int32_t kind;
  // A posted request (Actor_PostRequest): its id (0 for a reaction) and
  // argument record.
  int32_t request;
  GAME_ACTOR* arg_actors[2];
  int32_t arg_value;
};

struct ACTOR_REACTION_POOL_STATE {
  ACTOR_REACTION_REQUEST records[ACTOR_REACTION_POOL];
  int32_t used;
  ACTOR_REACTION_REQUEST* table[ACTOR_REACTION_POOL];
};

ACTOR_REACTION_POOL_STATE* Actor_GetReactionPool();
// Clears every record, the count and the last reaction pair (game start).
void Actor_ResetReactionRequests();
// The per-frame reset: every record is free again.
void Actor_BeginReactionFrame();
int32_t Actor_HasReactionRoom();
// Files a request for the starter (the reacting actor) and hands it to the
// multi-actor start: the start's result, or 0 with nothing filed or started
// when the pool is full. The record goes to *out when out is given.
int32_t Actor_FileReactionRequest(GAME_ACTOR* starter, GAME_ACTOR* actor, int32_t variant, int32_t first_try,
                                  int32_t kind, ACTOR_REACTION_REQUEST** out = nullptr);

// Requests to an actor's behaviour code, filed into the same pool and
// started by the multi-actor code: 12 reach in {holder, kind}, 15 join the
// trap {trapped player, called flag}, 20 pressure the ball, 22 rotate to
// cover {player to cover, next rotator, flag}, 23 show on a ball screen
// {ball handler, screener, holds ball}.
constexpr int32_t ACTOR_REQUEST_REACH_IN = 12;
constexpr int32_t ACTOR_REQUEST_JOIN_TRAP = 15;
constexpr int32_t ACTOR_REQUEST_PRESSURE = 20;
constexpr int32_t ACTOR_REQUEST_ROTATE = 22;
constexpr int32_t ACTOR_REQUEST_SCREEN_SHOW = 23;
// Files the request for the actor unless one with that id is pending for
// him or the pool is full; 1 when filed.
int32_t Actor_PostRequest(GAME_ACTOR* actor, int32_t request, GAME_ACTOR* first, GAME_ACTOR* second, int32_t value);
// Request 23 to the defender: show on the screen the screener sets for the
// ball handler; not posted in play type 3 unless its option is 1, 2 or 4.
int32_t Actor_RequestScreenShow(GAME_ACTOR* defender, GAME_ACTOR* handler, GAME_ACTOR* screener);
// Request 20 to the defender: pressure the ball.
int32_t Actor_RequestPressure(GAME_ACTOR* defender);
// Removes the actor's pending requests of that id; their records are free
// again.
void Actor_CancelRequest(GAME_ACTOR* actor, int32_t request);
// The actor's pending request of that id; null none.
const ACTOR_REACTION_REQUEST* Actor_FindRequest(const GAME_ACTOR* actor, int32_t request);

// The two defenders best placed to react to the ball actor; 1 when a first
// exists. Without a timed target of its animation choice the ball actor's
// own position is the reference and the time factor is 0, so only
// defenders within 182.88 qualify by distance. No draws.
int32_t Actor_PickReactionDefenders(GAME_ACTOR* ball_actor, int32_t kind, GAME_ACTOR** first, GAME_ACTOR** second);
// 1 when a reaction was filed (or a reach steal started).
int32_t Actor_TryReaction(GAME_ACTOR* ball_actor, GAME_ACTOR* defender, int32_t kind, int32_t is_pass,
                          int32_t is_second);
int32_t Actor_TryReachSteal(GAME_ACTOR* defender, GAME_ACTOR* ball_handler);
// The player of the team who should dive for the ball, or null. No draws.
GAME_ACTOR* Actor_FindBallSaver(TEAM_GAME_RECORD* team);
int32_t Actor_TrySaveBall(TEAM_GAME_RECORD* team);
