// The small tests and lookups of the behaviour modules that the decision
// code, team AI, the animation services and the game flow ask: readiness
// to react, the celebration pick, the direction masks of a drive, the
// dead-ball timing, the event times of a holder's clip, the user and state
// tests, code lists, the callback waits, the weighted team-mate pick, the
// clip-step interrupt, the plan designation, the sideline actors' return
// and the user-team test.
//
// A test answers 0 (or -1.0 for a score) for a missing actor. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct PLAYERDATA;
struct BEHAVIOR_CLIP_STEP;
struct BEHAVIOR_EVALUATION_RECORD;

// Requests move 54 when no move is requested in category 0x24.
void Behavior_RequestMove54WhenIdle(GAME_ACTOR* actor);
// Categories 10, 22, 23, 38, 39 and 48.
int32_t Behavior_InAnimCategorySet(const GAME_ACTOR* actor);
// The actor's reaction code lapses 10 s after its time; then 0 while a code
// is set and, for kinds 6 and 7, outside the lock window; else 1.
int32_t Behavior_IsReactionReady(GAME_ACTOR* actor);
// Court slots other than 4 and 5, a recent dead ball, 5 s since the last
// reaction and free of a lock unless ready.
int32_t Behavior_MayReactNow(GAME_ACTOR* actor);
// The celebration moves and the pick over words 14 (the last move) and 15
// (the move picked, requested again every run).
extern const int32_t BEHAVIOR_CELEBRATION_MOVES[3];
void Behavior_PickCelebrationMove(GAME_ACTOR* actor, void* params);
// The offence's team AI record of kind 3 with a called play while a set
// play runs that names a player.
int32_t Behavior_IsHalfCourtReady(const GAME_ACTOR* actor);
int32_t Behavior_IsHelpCandidate(const GAME_ACTOR* actor);
// The directions a drive may take by the actor's state flags and side.
int32_t Behavior_GetDirectionMask(const GAME_ACTOR* actor);
// By the direction flags and depth thresholds of the drive decisions'
// move kind 1..9 (team_decisions.h); 0 for any other kind.
int32_t Behavior_IsDirectionAllowed(const GAME_ACTOR* actor, int32_t kind);
int32_t Behavior_IsPlaySceneClear();
int32_t Behavior_IsDeadBallTimingOk();
// Seconds to the hand event of the holder's clip (19, else 29 or 30, else
// 31), at least 0; 0.5 without one; 0 for an actor not holding a ball in
// one of the categories of Behavior_InAnimCategorySet.
float Behavior_TimeToHandEvent(const GAME_ACTOR* actor);
void Behavior_FaceAwayFromBasket(GAME_ACTOR* actor);
int32_t Behavior_IsTeamWithoutUser(const GAME_ACTOR* actor);
int32_t Behavior_TeamHasUserPlayer(const TEAM_GAME_RECORD* team, int32_t skip);
int32_t Behavior_IsGameStateThreeReady();
// An update: stick magnitude 0; 3 once the gameplay time reaches word 6.
int32_t Behavior_StopUntil(GAME_ACTOR* actor, void* params);
int32_t Behavior_RequestMove112UnlessCategory13(GAME_ACTOR* actor);
int32_t Behavior_IsState14Situation(const GAME_ACTOR* actor);
int32_t Behavior_SumTwoValues(const PLAYERDATA* player);
// {code, time, value} triples.
struct BEHAVIOR_CODE_ENTRY {
  int32_t code;
  float time;
  int32_t value;
};
struct BEHAVIOR_CODE_LIST {
  const BEHAVIOR_CODE_ENTRY* entries;
  int32_t count;
};
int32_t Behavior_HasCodeInRanges(const BEHAVIOR_CODE_LIST* list, int32_t a, int32_t b, int32_t c, int32_t d,
                                 float time);
int32_t Behavior_HasCodeBetween(const BEHAVIOR_CODE_LIST* list, int32_t a, int32_t b, float time);
int32_t Behavior_BothTeamsFlagged();
int32_t Behavior_AnyPlayerInCategory41();
// A wait on a test: seen once it held; the result word 3 once it turned
// false after that.
struct BEHAVIOR_WAIT_RECORD {
  int32_t (*test)(GAME_ACTOR* actor);
  int32_t seen;
};
int32_t Behavior_WaitCallback(GAME_ACTOR* actor, BEHAVIOR_WAIT_RECORD* record, int32_t* result);
// The record's move the first time (its first word 0), button bits 1 and 2
// set to the bits' value.
struct BEHAVIOR_MOVE_ONCE {
  int32_t sent;
  int32_t move;
};
void Behavior_SetMoveOnce(GAME_ACTOR* actor, BEHAVIOR_MOVE_ONCE* record, uint32_t bits);
// Clears the five module words and signals online sync point 16.
void Behavior_ResetSyncCounter();
const int32_t* Behavior_GetSyncCounterWords();
int32_t Behavior_IsNearEvent40(const GAME_ACTOR* actor);
// Row 0 stores the mark 0 and its time; otherwise the move of the row's
// column (0 or 1 by the variant) of the two-move table.
constexpr int32_t BEHAVIOR_TABLE_MOVE_ROWS = 4;
extern const int32_t BEHAVIOR_TABLE_MOVES[BEHAVIOR_TABLE_MOVE_ROWS][2];
void Behavior_RequestTableMove(GAME_ACTOR* actor, int32_t index, int32_t variant);
// Sets bit 2 of the team's situation flags and picks a team-mate by
// attribute 51 with running weights; the pick (or none) is the situation's
// chosen actor.
GAME_ACTOR* Behavior_PickWeightedTeammate(GAME_ACTOR* actor);
int32_t Behavior_IsStepMoveReady(const GAME_ACTOR* actor, int32_t move, float elapsed);
int32_t Behavior_MayInterruptClipStep(const GAME_ACTOR* actor, const BEHAVIOR_CLIP_STEP* step);
int32_t Behavior_IsPlanDesignatedActor(const GAME_ACTOR* actor);
void Behavior_SendSidelineActorsBack();

// The team spot lists: five entries a team record, each an actor and its
// spot (kept for the launchers that fill them), cleared at game start.
constexpr int32_t BEHAVIOR_TEAM_SPOTS = 5;
void Behavior_SetTeamSpot(int32_t side, int32_t index, GAME_ACTOR* actor, const float spot[4]);
void Behavior_ResetTeamSpots();
// The actor's entry's spot with its x and z signs those of the actor's
// placement spot; 0 when the actor has no entry.
int32_t Behavior_GetTeamSpot(const GAME_ACTOR* actor, float out[4]);
// A bench actor leaves its team's spot list.
void Behavior_ClearTeamSpot(GAME_ACTOR* actor);
// The team spot, else the spot of the actor's team-spot pose entry, else of
// an entry whose word 4 is 21.
int32_t Behavior_GetSpotFromEntries(GAME_ACTOR* actor, float out[4]);
int32_t Behavior_IsFreeForTeamSpot(GAME_ACTOR* actor, int32_t code);
// 1.0 when the actor is one of the two team-mates nearest the ball holder
// (the holder in category 0x14 or 0x15); -1.0 otherwise.
float Behavior_IsAmongTwoNearest(GAME_ACTOR* actor);
// Ball-handler option 7: the candidate whose chosen variant scores best,
// through the curve (0, 0.2, 1 -> -1, 0, 1); -1.0 unless the actor is in
// category 0x31 or 0x32 with stack flag bit 4.
float Behavior_GetBestPassTarget(uint32_t* result, const BEHAVIOR_EVALUATION_RECORD* record, const void* context,
                                 GAME_ACTOR* actor);
// 1 when the actor takes the call of the ball holder within 304.8 of the
// point: his slot record's call, its table entry (when it names him) and
// targets cleared.
int32_t Behavior_ClaimHolderNear(GAME_ACTOR* actor, const float point[4]);
