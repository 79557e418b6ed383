// The drill state that game-type code assigns to an actor, the pass
// drill's signal, the special drill, a drill's per-slot value and its point
// queries. No drill runs yet: no drill has assigned its state descriptor,
// no pass drill signals, the special drill is off, every slot value is 0
// and no query has a point.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t GameType_IsActorInDrillState(const GAME_ACTOR* actor);
// 1 when the drill manager is present with kind 1, active and ready for
// the pass.
int32_t GameType_IsDrillPassReady();
int32_t GameType_IsSpecialDrill();
// The drill's value (0..99) for the court slot.
float GameType_GetDrillSlotValue(int32_t court_slot);
// 1 and the point of the drill's query for the actor.
int32_t GameType_QueryDrillPoint(float out[4], const GAME_ACTOR* actor, int32_t query);
// The challenge session's running flag, set by the front end while a
// drill challenge match runs (gameplay/drills/challenge_session.h).
int32_t GameType_IsDrillRunning();
void GameType_SetDrillRunning(int32_t running);
// The running drill's completion test, which the drill code installs; 0
// while none is installed (null uninstalls).
void GameType_SetDrillCompletionTest(int32_t (*test)());
int32_t GameType_IsDrillComplete();
// The session's stage (0..15; the setter ignores others) and the kind of
// its current record (the default record in stage 0); setting the kind
// writes that record's kind word (0 for a kind outside 0..20).
int32_t GameType_GetDrillStage();
void GameType_SetDrillStage(int32_t stage);
int32_t GameType_GetDrillKind();
void GameType_SetDrillKind(int32_t kind);
// The drill-state flag and the game-type module's drill flag word, kept
// for the drill code that sets them; 0 until set.
int32_t GameType_GetDrillStateFlag();
void GameType_SetDrillStateFlag(int32_t flag);
uint32_t GameType_GetDrillFlagWord();
void GameType_SetDrillFlagWord(uint32_t word);
// The situation actor of game state 18 and the two situation-spot actors
// (index 0 and 1), kept for the game-type code that names them; null until
// set, cleared with the game type's reset.
GAME_ACTOR* GameType_GetSituationActor();
void GameType_SetSituationActor(GAME_ACTOR* actor);
GAME_ACTOR* GameType_GetSituationSpotActor(int32_t index);
void GameType_SetSituationSpotActor(int32_t index, GAME_ACTOR* actor);
