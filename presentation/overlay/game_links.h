// What the front end's game databases ask of the overlays: the game a
// presentation shows, a playoff game's number within its series, the
// special dates, and a match player's actor and controlling user. No
// presentation slot runs yet, so there is no presentation game. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct USER_SLOT;
struct PLAYERDATA;
struct SCHEDULE_GAME;

// The game record of the current presentation slot, else null.
SCHEDULE_GAME* Overlay_GetPresentationGame();
// 1 + the earlier playoff games (kind 3) between the game's two teams; 0 for
// a null game or one without both teams.
int32_t Overlay_GetSeriesGameNumber(const SCHEDULE_GAME* game);
// 1 when the date's month and day are a row of the special-dates table.
int32_t Overlay_IsSpecialDate(uint32_t date);
// The actor (on court or on the bench) whose player row is the player or
// shares its unique id; null outside a match.
GAME_ACTOR* Overlay_GetPlayerActor(const PLAYERDATA* player);
// The user-slot record of the user who controls the player's actor; null
// without an actor, a control record or a user (computer control).
USER_SLOT* Overlay_GetPlayerUserProfile(const PLAYERDATA* player);
// The user slot of the actor's control record, -1 for computer control or
// no control record.
int32_t Overlay_GetActorUserSlot(const GAME_ACTOR* actor);
// The first on-court player (kind 1) of the all-actor list, and the next
// one after an actor in that list; null at the end.
GAME_ACTOR* Overlay_GetFirstCourtActor();
GAME_ACTOR* Overlay_GetNextCourtActor(const GAME_ACTOR* actor);
