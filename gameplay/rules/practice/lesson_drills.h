// The rules' side of the practice lessons: the active tutorial drill (its
// start, clear and finish, the time left, the forwarders through which the
// rules, the ball code and the overlays reach it), the lessons' progress
// kept in the play lists (play_lists.h) and the first active user's
// practice block, the attempt counter that decides a lesson's drill, and
// the readiness test of a situation's participants. Times are game time,
// so a replayed drill scores the same. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/tutorial_manager.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct RULES_SITUATION_RECORD;
struct RULES_PLAY_ITEM;

constexpr float RULES_DRILL_TIME = 10.0f;

// The flow's attempt count and running total of the lesson in play.
struct GAMETYPE_DRILL_ATTEMPTS {
  int32_t count;
  int32_t total;
  int32_t lesson;
  int32_t done;
};
GAMETYPE_DRILL_ATTEMPTS* Rules_GetTutorialAttempts();
constexpr int32_t RULES_DRILL_FLAG_TABLES = 9;

// An entry of the drill flag table; a drill start clears word 5.
struct RULES_DRILL_FLAG_ENTRY {
  int32_t words[5];
  int32_t flag;
};
static_assert(sizeof(RULES_DRILL_FLAG_ENTRY) == 24, "drill flag entry");
struct RULES_DRILL_FLAG_TABLE {
  RULES_DRILL_FLAG_ENTRY* entries;
  int32_t count;
};
// The table k (0..8), null outside.
RULES_DRILL_FLAG_TABLE* Rules_GetDrillFlagTable(int32_t k);

TUTORIAL_MODE_BASE_DRILL_MANAGER* Rules_GetActiveDrill();
// The tutorial phase word (0 no phase: no forwarder reaches the drill).
int32_t Rules_GetTutorialPhase();
void Rules_SetTutorialPhase(int32_t phase);

// Clears the active drill first, clears word 5 of every drill flag entry
// and the award tables' counters, then the lesson's drill
// (GameType_DrillByLesson) becomes active, its attempts counted afresh,
// and starts. The rules state's drill word is 1 while a drill is active.
void Rules_StartLessonDrill(int32_t lesson);
// The active drill's stop (an attempt in play ends aborted); no drill is
// active, the drill word 0.
void Rules_ClearLessonDrill();
// A running drill with a phase ends its attempt aborted and goes idle; the
// value comes back unchanged.
int32_t Rules_FinishLessonDrill(int32_t value);
// 10 - (now - start), at least 0, for a running drill with a phase; else 0.
float Rules_GetDrillTimeLeft();

// Each does nothing unless the active drill runs and the phase is not 0.
void Rules_NotifyDrillMadeShot(GAME_ACTOR* shooter, GAME_BALL* ball);
void Rules_NotifyDrillMissedShot(GAME_ACTOR* shooter, GAME_BALL* ball);
// A shot that ended blocked: the running drill hears the block of the
// current ball by the blocker (its blocked-shot notice). No game type keeps
// a block notice of its own.
void GameType_OnShooterBlocked(GAME_ACTOR* blocker, GAME_ACTOR* shooter);
// A pass thrown (the drill's pass notification).
void Rules_NotifyDrillPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// The drill's operation 26: an animation action (the actor, the other
// actor, its mask).
void Rules_NotifyDrillAction26(GAME_ACTOR* actor, GAME_ACTOR* other, uint32_t mask);
// The drill's operation 21: a contact move of a multi-actor action (its
// initiator, the actor, the contact type).
void Rules_NotifyDrillAction21(GAME_ACTOR* initiator, GAME_ACTOR* actor, int32_t type);
// A caught pass: the ball given to the catcher.
void Rules_NotifyDrillPassCaught(GAME_ACTOR* catcher);

// The row's item count and the number of its taken items (0 and 0 for a
// row outside 0..8).
void Rules_CountTakenPlays(int32_t row, int32_t* out_count, int32_t* out_taken);
// Every row closed with its plays closed and no result; row 0 and its
// first play open; then the active user's stored progress applied.
void Rules_ResetLessonProgress();
// The stored progress of a practice block (RULES_PRACTICE_BLOCK_WORDS
// words) onto the play lists; null does nothing.
void Rules_ApplyLessonProfile(const int32_t* block);
// The lessons menu's reset action: with a selection not negative and both
// practice team rows present, the progress reset, then the menu finishes
// its transition and returns to the target.
void Rules_OnLessonMenuReset(void* menu, int32_t selection, void* target);
// One attempt of the active lesson on the counter (null: nothing): counted,
// a made attempt's positive points added to the total, the overlay told;
// after the descriptor's attempt count the total is the lesson's result,
// passed at its pass score.
void Rules_CountDrillAttempt(GAMETYPE_DRILL_ATTEMPTS* counter, int32_t points, int32_t made);

// 1 when every placed participant of the record passes its flags' tests.
int32_t Rules_ArePlayEntriesReady(const RULES_SITUATION_RECORD* record);
// Every skipped actor (actor flag bit 0) lined up beside the court.
void Rules_LineUpInactivePlayers();
// The player the actor is paired with in the current lesson's play: the
// placed actor of the same entry on the other side of the current item's
// situation; none without an item or an entry for him. An actor with flag
// bit 0 or 1, or with the practice wait or idle (role members 12 and 13) on
// top of his stack, gets the other team's first player; no actor, none.
GAME_ACTOR* Rules_GetLessonCounterpart(GAME_ACTOR* actor);
// The index of the key's entry in the side's situation record of the play
// item (side 0 its first situation, 1 its second); -1 without an item, a
// record or an entry for the key.
int32_t Rules_FindPlayEntry(const GAME_ACTOR* key, const RULES_PLAY_ITEM* item, int32_t side);

// The forced contact outcome of a running drill of kind 3 or 4 (drill flag
// 0x400 gives 0, 0x800 1, 0x1000 3, 0x2000 4, any other word 1); -1 while
// no such drill runs.
int32_t Rules_GetDrillContactOutcome();
