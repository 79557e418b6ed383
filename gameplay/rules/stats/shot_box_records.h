// The shot block and the shot's box-score recorders: a released shot opens
// a record of its context; a made two, a made three, a made basket's
// points and streaks, a miss and a steal each write the shooter's box
// record, the team tallies and streaks and the live counters, in the order
// the rules fix. The shot block is cleared at every change of possession.
//
// The shot contexts' highlight bits go to the presentation's shot note (a
// made two and a miss note them, a made three does not). Not kept: the
// statistics engine's overlay and assist counts, the director-event
// history's turnover, shot kind and mid-range tests with their highlight
// bits, and the miss's foul credit (no history search here answers them).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t RULES_SHOT_CONTEXTS = 8;

struct RULES_SHOT_BLOCK {
  GAME_ACTOR* owner;  // null: no shot open
  float game_clock_at_release;
  float clock_at_release;  // FLT_MAX with no shot open
  int32_t shots_in_possession;
  int32_t context[RULES_SHOT_CONTEXTS];
  int32_t suppression[3];  // the rebound and tip code's
  int32_t live_play_word;  // flag 0's source
  int32_t flag2_word;      // flag 2's source; a made field goal clears it
  int32_t per_shot_words[2];
  int32_t extra_word;
  GAME_ACTOR* channel_slots[2];
  GAME_ACTOR* credit_player;
  int32_t credit_possession;  // -1 none
  int32_t credit_second_flag;
  int32_t credit_used;
  int32_t possession_count;
  GAME_ACTOR* stealer_slot;
  GAME_ACTOR* ball_loss_slot;
  float last_basket_clock;
  GAME_ACTOR* fouled_shooter;  // the last shooting foul's shooter
  // The shot count the block held when the last possession changed.
  int32_t previous_possession_shots;
};
RULES_SHOT_BLOCK* Rules_GetShotBlock();
// 1 when the open shot's possession began in live play (shot-context flag
// 0, copied from the block's live-play word when the record opened).
int32_t Rules_IsShotFromLivePossession();
// Clears the block (and counts the possession): every change of possession.
void Rules_ClearShotBlock();
// The game start's clear: the block as a new match has it, no possession
// counted yet.
void Rules_ResetShotBlock();
// The shots of the possession before the current one (0 before the first
// change of possession).
int32_t Rules_GetPreviousPossessionShots();

// The team-mate distance below which a shot is no open look (flag 3).
constexpr float RULES_OPEN_SHOT_DISTANCE = 137.16f;
constexpr float RULES_CONTESTED_SHOT = 0.7f;

void Rules_OpenShotRecord(GAME_ACTOR* shooter, GAME_BALL* ball, float contest);
void Rules_RecordFieldGoal(GAME_ACTOR* shooter, GAME_BALL* ball);
void Rules_RecordThreePointer(GAME_ACTOR* shooter);
void Rules_RecordMadeBasket(GAME_ACTOR* previous_holder, GAME_BALL* ball, GAME_ACTOR* scorer);
void Rules_RecordCreditedBasket(GAME_ACTOR* scorer, GAME_ACTOR* previous_holder, GAME_BALL* ball);
// 1 when the ball had an open shot record. A field goal missed by a shooter
// fouled in the act (Rules_IsFouledShooter) writes no attempt, miss or
// miss streak: his free throws stand for it.
int32_t Rules_RecordMissedShot(GAME_BALL* ball);
// A shooting foul on the player: his shot of this possession, released or
// not yet, was fouled in the act.
void Rules_NoteShootingFoul(GAME_ACTOR* fouled);
// 1 while the shooter's field goal is the fouled one: the last shooting
// foul was on him and its free throws are still to come.
int32_t Rules_IsFouledShooter(const GAME_ACTOR* shooter);
// The turnover kind of a ball lost to a steal.
constexpr int32_t RULES_TURNOVER_STEAL = 2;
// The ball-loss slot: the on-court player who last gained the ball is the
// one who loses it when the other side takes it before he shoots (a
// released shot empties the slot). A new holder clears the stealer slot.
void Rules_NoteBallHolder(GAME_ACTOR* holder);
GAME_ACTOR* Rules_GetBallLossPlayer();
void Rules_SetStealer(GAME_ACTOR* stealer);
// A touch of the ball by a player: the first defender to deflect a ball
// the offence lost (its ball-loss player is the other side's) is kept in
// the stealer slot.
void Rules_NoteDeflector(GAME_ACTOR* player);
// Who is credited with the steal when the taker gains the ball: the
// stored deflector of the taker's side, else the taker.
GAME_ACTOR* Rules_GetStealCredit(GAME_ACTOR* taker);
// The stealer's steal, and the ball loss of the ball-loss player when he
// is on the other side (his turnover, kind RULES_TURNOVER_STEAL).
void Rules_RecordSteal(GAME_ACTOR* stealer);
