// Fouls found by the actions themselves: a player bumping another, the
// contact pair that follows a collision, the contact moments marked in
// the animations (events 95 and 105, dispatched by the actor's state
// category), a defender's contact with the ball holder, a ball handler
// banging into a defender and the shooting contact at the start of a
// shot. Each asks the referee-call draw with a probability and, when it
// fires, one of the rules' whistles (contact_seams.h, ball_frame.h).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/history/slap_words_types.h"

struct ANIM_STATE_DESC;
struct ANIM_CLIP;
struct ANIM_EVENT;
struct GAME_ACTOR;

// The referee-call kinds: 1 charge, 2 contact, 3 ball-handler foul,
// 4 shooting foul, 5 collision, 6 loose-ball foul. The kind's factor of a
// player's team is the rules' chance of its rule (11, 12, 13, 15, 14, 10).
float Ball_GetRefereeCallFactor(const GAME_ACTOR* actor, int32_t kind);
// Categories 0x0a, 0x16, 0x17, 0x26, 0x27 and 0x30.
int32_t Ball_IsShootingCategory(int32_t category);

// The parameter block the bump state (category 0x2c) is entered with:
// every byte 0x4e, then the heading, the with-ball flag and the strength;
// the bump's enter writes the direction code of the entry it plays.
struct BALL_BUMP_PARAMS {
  int32_t heading;
  int32_t with_ball;
  float strength;
  int32_t direction_code;
};

// The bump's tuning curves, for the tests: the angle curve (degrees), the
// speed curve, the shooting curve (rating difference) and the falloff by
// the bumper's rating.
float Ball_GetBumpAngleFactor(float degrees);
float Ball_GetBumpSpeedFactor(float speed);
float Ball_GetShootingBumpFactor(float rating_difference);
float Ball_GetBumpFalloff(float rating);

// 1 when the bump started, 0 when refused. The other player's next-bump
// time is set (4 s scaled by his rating 41, 2..4 s).
int32_t Ball_StartBump(GAME_ACTOR* bumper, GAME_ACTOR* other, int32_t heading, int32_t with_ball, int32_t refuse);
// The gameplay time before which the player is not bumped again; 0 until
// a bump (kept in the AI record).
float Ball_GetNextBumpTime(const GAME_ACTOR* actor);

// The contact-pair state's words (the first category-0x35 state): the
// timer to the call, the done flag, the partner, the state's time and the
// clip it samples.
struct BALL_CONTACT_PAIR_WORDS {
  float timer;
  int32_t done;
  GAME_ACTOR* partner;
  float time;
  const ANIM_CLIP* clip;
};
void Ball_UpdateContactPair(GAME_ACTOR* actor);

// A shot pair's contact word in the shooter's state (contact_word, with
// the partner in pair_partner): 1 a foul on the shot, 2 a foul in the
// shooting situation.
constexpr int32_t BALL_CONTACT_ON_SHOT = 1;
constexpr int32_t BALL_CONTACT_IN_SITUATION = 2;

// Rows 95 and 105 of the animation-event table.
void Ball_OnAnimEvent95(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent105(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
// Their handlers by state category: event 105 in the contact pair (0x33),
// the slap (0x1c), the reach (0x25), the holder contact (0x37) and the post
// contact (0x24); event 95 in the shooting states, the collision reactions
// (0x2d, 0x4c) and the contact shot (0x52).
void Ball_OnContactPairEvent(GAME_ACTOR* actor);
void Ball_OnSlapFoulEvent(GAME_ACTOR* actor);
void Ball_OnReachEvent(GAME_ACTOR* actor);
void Ball_OnHolderContactEvent(GAME_ACTOR* actor);
void Ball_OnPostContactEvent(GAME_ACTOR* actor);
void Ball_OnShotContactEvent(GAME_ACTOR* actor);
void Ball_OnCollisionReactionEvent(GAME_ACTOR* actor);
void Ball_OnContactShotEvent(GAME_ACTOR* actor);

// A second contact callback: the actor's hold mark cleared (its time at
// infinity), then the general player contact (0 without one).
int32_t Ball_OnContactClearHold(GAME_ACTOR* actor, GAME_ACTOR* other);

// 1 when a foul was called on a defender touching the current ball's
// holder (judged once per entry of the defender's state).
int32_t Ball_CheckBallHandlerContact(GAME_ACTOR* actor);
void Ball_ResetContactMarks();  // the game start's
// A ball handler's contact with a defender: 0 nothing, 1 charge, 2
// contact foul, 5 shooting foul. Mode 1 resolves to 2 (from behind) or 3.
int32_t Ball_OnBangedIntoDefender(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t mode, float strength, int32_t extra);
// The chance of a paired contact at the start of a shot: between the two
// tables' values at the defender's rating 14, by the distance to the
// basket (182.88 the first, 670.56 the second).
float Ball_GetShootingContactChance(int32_t rating14, float distance, int32_t kind45);
struct BALL_CONTACT_MATCH;
// The nearest opponent on court that a row of the kind's contact-pair table
// fits (within the row's distance, in inches, and its angle window off the
// shooter's facing, in degrees) and whose two animations resolve: 1 with
// him and the row's flags, else 0 with out cleared.
int32_t Ball_FindContactPartner(GAME_ACTOR* shooter, int32_t kind, BALL_CONTACT_MATCH* out);
// A contact of the holder or shooter with an opponent: the banged-into
// contact above with the kind as its mode and the flag as its extra.
int32_t Ball_CallContactByKind(GAME_ACTOR* shooter, GAME_ACTOR* other, int32_t kind, float strength, int32_t flag);
// A shooter driving into an opponent: in a shooting category, faster than
// 228.6 cm/s, the opponent within 45 degrees of his line to the attacked
// basket. The first such touch of a shot is judged as a banged-into
// contact of mode 1 whose strength grows with the speed above 228.6 cm/s
// (full at twice that); 1 when it called a foul, else 0 (the touch goes
// on to the other contact answers).
int32_t Ball_TryDriveContact(GAME_ACTOR* shooter, GAME_ACTOR* other);
constexpr float BALL_DRIVE_CONTACT_SPEED = 228.6f;  // cm/s
// The two-player contact of the collision pass for two players without a
// contact callback: when the collision shapes touch (capped set) in live
// play and the current ball's holder (not in a shot) closes on an opponent
// (Anim_FindContactMatch with closing: 152.4 cm/s or more along the line
// between them), the touch is judged as a banged-into contact of mode 1,
// its strength 1/3, 2/3 or 1 by the match's strength. A defender is judged
// at most once per his bump spacing (his next-bump time, as a bump sets
// it). 1 when a foul was called, else 0.
int32_t Ball_OnHolderCollision(GAME_ACTOR* a, GAME_ACTOR* b, int32_t capped);
// The chance of the shooting call on the other of a contact of the given
// strength: his rating 13 / 99 x his slider-36 term (the rules' chance 15)
// x strength x 0.5, within 0..1.
float Ball_GetShotContactChance(const GAME_ACTOR* other, float strength);
// A called contact between a defender and a shooter: in live play, against
// an opponent, the defender's shooting foul on him (the flag handed on).
void Ball_ResolveShotContact(GAME_ACTOR* defender, GAME_ACTOR* shooter, int32_t flag);
// 1 when a contact animation was started for a shooter in a shooting
// category; the partner search and the pair start are the contact seams'
// or else the ones here.
int32_t Ball_TryShootingContact(GAME_ACTOR* shooter);
struct BALL_CONTACT_PAIR_ROW;
// The first row of the kind's contact-pair table that fits the two (the
// defender within its distance and angle window, both clips resolving);
// null none.
const BALL_CONTACT_PAIR_ROW* Ball_FindContactPairRow(const GAME_ACTOR* shooter, const GAME_ACTOR* defender,
                                                     int32_t kind);
// The paired contact: both players forced out of their states into the
// pair state (category 0x52, locked and busy, each naming the other, the
// kind as its move kind, the action bit and timer 2000 in their AI
// records), each playing his side of the row (blend 0.2; the first turned
// by the offset, the second to face him). 0 when no row fits the two.
// The first's clip lets a held ball go at event 29 (the contact shot),
// which judges the state's contact word.
extern const ANIM_STATE_DESC BALL_CONTACT_PAIR_STATE;
int32_t Ball_StartPairContact(GAME_ACTOR* first, GAME_ACTOR* second, int32_t kind, int32_t facing_offset);
