// The ball actions' selection and tuning: the chance draw every action
// uses (a draw equal to the chance fails), the contact chance by the rules'
// loose-ball value and the actor's rating, the lane tests toward the
// attacked basket and the contact-animation search over the module's
// contact table. The table names clips the game's data leaves open: it
// ships empty (no contact is ever found) and tests install rows. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/ball/reach_types.h"

struct GAME_ACTOR;
struct BALL_SHOT_REQUEST;
struct BALL_TIP_SEARCH;

// 1 when a draw of the game generator lies below the chance.
int32_t Ball_DrawChance(float chance);
float Ball_GetContactChance(const GAME_ACTOR* actor, uint32_t flags);
// The holder's dribble class 0..4: his ball handling (rating 9) in fifths.
int32_t Ball_GetDribbleClass(const GAME_ACTOR* holder);
// The chance that the actor's contact with the holder (other) is called a
// foul: 0 while the actor's strip value (rule chance 11) is below 0.01;
// else the level's base for the holder's dribble class, scaled by the
// strip value (2 x b x base up to b = 0.5, base + 2 x (b - 0.5) above),
// times 3.5 when the holder is in a reach (category 0x25), the factor of
// the holder's state speed (0.75 planted, 1 at half, 1.25 at full speed)
// and the factor of the actor's steal rating; at most 1.
float Ball_GetStripChance(GAME_ACTOR* actor, GAME_ACTOR* other);
// The lane from the actor toward his attacked basket: width at the actor,
// opening by the widening factor per centimetre of length. 0 when an
// opposing player stands inside its two sides and its far end.
int32_t Ball_IsLaneClear(const GAME_ACTOR* actor, float width, float length, float widening);
int32_t Ball_IsDriveLaneClear(const GAME_ACTOR* actor);

constexpr float BALL_CATCH_LOOK_AHEAD = 0.06666667f;  // four frames
// The catcher's tuning: the default record {1/15 s, 0.5, 1, 1, 0, 0, 0};
// inside his bump window (Ball_IsInBumpWindow, BALL_BUMP_WINDOW) it stays
// neutral; otherwise rating r (22 on offence, 23 on defence) and the mean
// of r and rating 39 feed four three-point curves: the reach factor by r
// (25: 0.85, 62: 1, 99: 1.15), the speed factor by the mean (0.9, 1,
// 1.1), the timing lead by r (0.1, 0.05, 0 s) and the reach offset by the
// mean (0, 7.62, 15.24 cm).
void Ball_GetCatchTuning(const GAME_ACTOR* catcher, BALL_ACTION_TUNING* out);
// The catch set-up of a rebound jump (the tip state's enter and its
// update's search): the hands whose touch may take the ball are the found
// move's hand bits (0x4000 hand A's joint 14, 0x100000 hand B's joint 20),
// both hands when it names neither; the grab word and the target record's
// catch word are set so such a touch catches the ball, and its time is the
// move's meeting time in the clip. The early flag (a jump started early)
// changes nothing here. Nothing without a tip state or a found move.
void Ball_SetupCatch(GAME_ACTOR* catcher, const BALL_TIP_SEARCH* move, int32_t early);
// The target record's time of the catcher's tip state (0 outside it).
float Ball_GetCatchTargetTime(const GAME_ACTOR* catcher);
constexpr uint32_t BALL_CATCH_HAND_BITS = 0x104000u;
// The reacher's tuning: ratings 14 and 39, each times the facing factor
// (1, 0.95, 0.85, 0.7, 0.5 at 0, 45, 90, 135, 180 degrees between his
// facing and his direction to the current ball), feed the reach factor
// (rating 14's product), the speed factor (rating 39's), the timing lead
// (14's) and the height offset (39's) through the catch tuning's curves
// (the height offset 0, 7.62, 15.24 cm); the height offset is x 0.8 while
// the contact mode is 1. The other words are the default record's.
void Ball_GetReachTuning(const GAME_ACTOR* actor, BALL_ACTION_TUNING* out);
// The global contact mode the reach tuning reads (null: 0).
void Ball_SetContactModeQuery(int32_t (*query)());
// The reach choice's set-up: the actor's reach tuning becomes the current
// one, with his rating 27, for the reach search that follows.
void Ball_SetUpReachTuning(GAME_ACTOR* actor, int32_t rating27);
const BALL_ACTION_TUNING* Ball_GetCurrentReachTuning();
int32_t Ball_GetCurrentReachRating();

// A contact row: the partner's distance range (feet, times the model
// scale), the flag bits it carries and the clip it names.
struct BALL_CONTACT_ROW {
  float min_feet;
  float max_feet;
  uint32_t flags;
  uint32_t clip_hash;
};
// Rows kept by reference; a count outside 0..256 or rows without a pointer
// install nothing and answer 0.
constexpr int32_t BALL_CONTACT_ROWS_MAX = 256;
int32_t Ball_SetContactTable(const BALL_CONTACT_ROW* rows, int32_t count);
struct BALL_CONTACT_PICK {
  const BALL_CONTACT_ROW* row;
  GAME_ACTOR* partner;
  int32_t partner_count;  // the matching candidates seen
  int32_t angle;          // 16-bit, from the actor's facing to the partner
  uint32_t flags;         // the row's flags, hand bits swapped when mirrored
};
// Over the rows and the opposing players: a row matches a partner within
// 90 degrees of the actor's facing, at a distance inside its range, when
// its flags under the mask equal want (a mirrored row, its hand bits 2/3
// and 5/6 swapped, is tried too). The first match is taken, every later
// one replaces it with probability 1/n. 1 when one was found.
int32_t Ball_FindContactAnimation(const GAME_ACTOR* actor, uint32_t mask, uint32_t want, BALL_CONTACT_PICK* out);
// Swaps bits 2 and 3 and bits 5 and 6.
uint32_t Ball_MirrorContactFlags(uint32_t flags);

// The request's contact candidates: every opponent free to make contact
// (no multi-actor claim, not in a contact state) within 548.64 cm whose
// size class is not below the shooter's (the request's height class), in
// team order, at most BALL_CONTACT_CANDIDATES_MAX; the count is stored.
void Ball_ListContactCandidates(GAME_ACTOR* actor, BALL_SHOT_REQUEST* request);
