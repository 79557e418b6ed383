// The random contact-foul rolls of players bound to each other: the foul of
// a defender on the holder he meets or traps, the partner rolls of the two
// contact states' players, the once-per-pair foul of a pair contact, and
// the pending foul's resolution. The contact rates are the rules' (0
// unless rule bit 11, offence, or 13, defence, of word 0 is set); the calls,
// the partner test, the contact step and the pending foul record are the
// rules' and come through the seams (empty: no foul is called, the test
// fails, no foul is pending). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TUNING_CURVE3;

// The holder's foul curves: A of the holder's ball-hand rating 9, B of the
// defender's foul value (attribute and rating 14).
extern const TUNING_CURVE3 MULTIANIM_HOLDER_FOUL_CURVE_A;  // (55, 0.8) (88, 1) (99, 1.5)
extern const TUNING_CURVE3 MULTIANIM_HOLDER_FOUL_CURVE_B;  // (55, 0.2) (75, 1) (99, 2)

// The defender's defensive contact rate x curve A x curve B.
float MultiAnim_GetHolderFoulChance(GAME_ACTOR* defender, GAME_ACTOR* holder);
// Rolls chance record 3 of the defender; a hit calls the defensive
// contact foul (holder, defender).
void MultiAnim_HolderContactFoul(GAME_ACTOR* defender, GAME_ACTOR* holder);
// For the trapped holder while he holds the current ball: the rules'
// contact step for the actor, then the holder foul roll.
void MultiAnim_CheckDoubleTeamFoul(GAME_ACTOR* actor);
// In game states 8, 10 and 14 the pending foul is resolved, except while a
// shot flies (ball state 3, outside the local variant) or the rules'
// play-state word is 7.
void MultiAnim_ResolvePendingFoul();
// The rolls of an actor whose AI partner (the body's linked actor) is an
// on-court player in a category-2, 3 or 4 state: the ball-carrying
// attacker in a category-2 or 3 state rolls 2 x the offensive rate for an
// offensive foul (not under rule bit 24 when the partner passes the
// partner test), the defender in one rolls 2 x the defensive rate.
void MultiAnim_PartnerContactFoul(GAME_ACTOR* actor);

// The pair-contact words of an actor's state block, by pool index: the
// pair's outcome mark (the partner it was set with), the contact chance and
// the offence-contact flag; the collision state's exit clears them. No
// module fills the chance or the flag yet.
struct MULTIANIM_PAIR_CONTACT {
  const GAME_ACTOR* outcome_mark;
  float chance;
  int32_t offence_contact;
};
MULTIANIM_PAIR_CONTACT* MultiAnim_GetPairContact(const GAME_ACTOR* actor);  // null outside the pool
void MultiAnim_ClearPairContact(const GAME_ACTOR* actor);
void MultiAnim_ResetPairContacts();
// The partner's contact kind: its body-contact kind (0..4) while it is in
// the body-contact state, else 5 (none).
int32_t MultiAnim_GetPartnerContactKind(GAME_ACTOR* partner);
// Once per pair (the outcome mark, set in both): by the partner P's contact
// kind, 0..3 roll P's record 4 for a contact foul of kind 4, 4 rolls record
// 1 for an offensive foul when P's offence-contact flag holds (and not rule
// bit 24 with P passing the partner test), else record 2 for a contact foul
// of kind 2; 5 nothing. Every call names (P, the actor).
void MultiAnim_PairContactOutcome(GAME_ACTOR* actor);
