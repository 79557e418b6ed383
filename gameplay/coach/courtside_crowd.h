// The game types' court-side crowd: the spectators who sit at the arena's
// court-side seat markers (actor kind 11, at most 24) and react to baskets,
// and the announcers at the scorer's table (kind 12, at most 3). The game
// start builds both pools from the census (columns 14 and 15); the match
// end releases them. Each pool keeps its own records; the actor core links
// them into the all-actor list and their kind lists (game_actor.h).
//
// What the crowd asks of the arena, the object set-up and the behaviours
// comes through GAMETYPE_CROWD_SERVICES, which the shell fills; a null
// entry does nothing (no seat markers: every spectator is hidden). Draws
// come from the game generator. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"

struct BEHAVIOR_DESC;

constexpr int32_t GAMETYPE_SPECTATOR_POOL = 24;
constexpr int32_t GAMETYPE_ANNOUNCER_POOL = 3;
constexpr int32_t GAMETYPE_SEAT_MARKERS = 14;  // per list
constexpr int32_t GAMETYPE_FREE_MARKERS = 4;   // the first list's first markers stay free
constexpr float GAMETYPE_SPECTATOR_SCALE = 0.95f;
constexpr float GAMETYPE_HIDDEN_SPOT = 14000.0f;  // x and z of a hidden actor

struct GAMETYPE_SEAT {
  float position[4];  // w 1
  int32_t heading;
  int32_t hidden;
};

// The watch record of a seated spectator.
struct GAMETYPE_WATCH_RECORD {
  float seat[4];
  int32_t heading;
  float next_fidget;  // game time
};

struct COURTSIDE_SPECTATOR : GAMETYPE_ACTOR {
  GAMETYPE_WATCH_RECORD watch;
};

struct COURTSIDE_ANNOUNCER : GAMETYPE_ACTOR {
  void* prop;  // index 2 only: its prop object
};

struct GAMETYPE_CROWD_SERVICES {
  // The arena: the two court-side seat marker lists (list 0 or 1), each up
  // to 14; 1 with the marker's position and heading word.
  int32_t (*Arena_GetSeatMarkerCount)(int32_t list);
  int32_t (*Arena_GetSeatMarker)(int32_t list, int32_t index, float out_position[4], int32_t* out_heading);
  // The old-school model set of the spectators and the announcer code.
  void (*Arena_RegisterSpectatorModel)(int32_t pool_index, GAME_ACTOR* actor);
  void (*Arena_UpdateAnnouncerModel)(int32_t pool_index, GAME_ACTOR* actor);
  // 1 with the model scale the announcer code gives the index.
  int32_t (*Arena_GetAnnouncerScale)(int32_t pool_index, float* out_scale);
  // The object set-up (kind 0x31, state 19 for the announcer's prop).
  void* (*Ball_SetUpObject)(GAME_ACTOR* owner, int32_t kind, int32_t state);
  // The behaviours: a reaction of a kind and variant after a delay; a walk
  // to a point with its two arrival radii; a controller's turn to a
  // heading and its look flag cleared.
  void (*Behavior_PlayReaction)(GAME_ACTOR* actor, int32_t kind, int32_t variant, float delay);
  void (*Behavior_WalkToPoint)(GAME_ACTOR* actor, const float point[4], float near_radius, float far_radius);
  void (*Actor_TurnControllerTo)(GAME_ACTOR* actor, int32_t heading);
  void (*Actor_ClearLookFlag)(GAME_ACTOR* actor);
};
void GameType_SetCrowdServices(const GAMETYPE_CROWD_SERVICES* services);
const GAMETYPE_CROWD_SERVICES& GameType_GetCrowdServices();

// ------------------------------------------------- spectators (kind 11)

// (count, first id) -> the next id: the pool and its seats cleared, then
// count spectators (cut to 24) with pool index i, id first + i, linked at
// the head of both lists, model scale 0.95.
int32_t GameType_BuildSpectators(int32_t count, int32_t first_id);
// Model scale 0 for each (the per-game reset).
void GameType_ReleaseSpectators();
// Hands each visible spectator's pool index and record to the arena's model set.
void GameType_RegisterSpectatorModels();
// Spectator i takes marker i + 4 of the first list, past its count marker
// i + 4 - count of the second, past that too he is hidden.
void GameType_AssignSeats();
// Hidden ones get flag bit 0; the others stand at their seat facing its heading.
void GameType_PlaceSpectators();
// Assign, place, then handler 1 (start watching) on each.
void GameType_SeatAndStartSpectators();
// 1 with the seat of a kind-11 actor (position w 1, heading, hidden); 0
// and nothing written for any other actor.
int32_t GameType_GetSpectatorSeat(const GAME_ACTOR* actor, float out_position[4], int32_t* out_heading,
                                  int32_t* out_hidden);
// The heads of the kind-11 and kind-12 lists (before the pools are rebuilt).
void GameType_ClearActorListHeads();

// The spectator handlers by index: 0 none, 1 start watching, 2 reaction
// kind 2 (p 0.8), 3 kind 1 (p 0.8), 4 kind 0 variant 3 (p 0.5). A reaction
// plays only for a spectator outside the court lines (|x| > 762 or
// |z| > 1432.56), after 0.3 x random. Outside 0..4: nothing.
constexpr int32_t GAMETYPE_SPECTATOR_HANDLERS = 5;
void GameType_RunSpectatorHandler(GAME_ACTOR* actor, int32_t index);
// Handler index on every spectator (a made basket runs 2).
void GameType_RunSpectatorHandlerOnAll(int32_t index);

// The watch row: its entry holds the GAMETYPE_WATCH_RECORD.
extern const BEHAVIOR_DESC GameType_WatchFromSeat;
int32_t GameType_UpdateWatchFromSeat(GAME_ACTOR* actor, void* params);
// The stand-still row (its update does nothing).
extern const BEHAVIOR_DESC GameType_StandStill;

// ------------------------------------------------- announcers (kind 12)

// (count, first id) -> the next id: count announcers (cut to 3), pool
// index d; index 2 also gets its prop object.
int32_t GameType_BuildAnnouncers(int32_t count, int32_t first_id);
void GameType_ReleaseAnnouncers();
// Hands each visible announcer's record to the announcer code.
void GameType_UpdateAnnouncerModels();
// The announcer of that pool index gets the announcer code's scale for it.
void GameType_SetAnnouncerScale(int32_t pool_index);
// The hide handler on each announcer.
void GameType_HideAnnouncers();
// The game start's: an announcer whose kind has no stand position (no
// scorer's table yet) is hidden rather than left on the court.
void GameType_HideSpotlessAnnouncers();
// The {hide, show} handler table the court evaluation and the announcer code call by index.
using GAMETYPE_ACTOR_HANDLER = void (*)(GAME_ACTOR* actor);
extern const GAMETYPE_ACTOR_HANDLER GAMETYPE_HIDE_SHOW_HANDLERS[2];

// ------------------------------------------------- hide and show

// Flag bit 0 set, moved to (14000, 14000).
void GameType_HideActor(GAME_ACTOR* actor);
// Bit 0 cleared, at his kind's stand position and heading, the stack
// cleared and the stand-still row pushed.
void GameType_ShowActor(GAME_ACTOR* actor);

// ------------------------------------------------- pool records (tests and the snapshot)

COURTSIDE_SPECTATOR* GameType_GetSpectatorRecord(int32_t n);  // null outside 0..23
COURTSIDE_ANNOUNCER* GameType_GetAnnouncerRecord(int32_t n);  // null outside 0..2
const GAMETYPE_SEAT* GameType_GetSeat(int32_t n);            // null outside 0..23
