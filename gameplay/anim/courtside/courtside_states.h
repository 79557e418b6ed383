// The court-side spectators' and performers' animation states: a seated
// spectator (kind 8) fidgets or cheers with a clip drawn from a constant
// list, avoiding a clip a neighbour already plays and starting where the
// clip's event 97 says it fits the seat pose; a performer (kind 6) plays a
// routine for its move, turns back toward the centre line when it ends and
// may bind one or two free performers nearby into a group routine.
//
// Kind 8 actors carry their seat number in the staff tail's kind index and
// their marked flag in its kind word; a performer's record word is the
// tail's cleared word. A performer with a non-zero record word has no
// routine references of its own and starts no routine.
//
// The spectator lists are the constant rows; the performer routine, pair
// and trio references are the venue's performer content and stay empty
// until it is installed in the tables below (an empty reference hands the
// performer back to free movement). The shared playback, the angle to the
// basket and the pull toward the seat belong to other modules and come
// through a services table; a null entry answers as a world without them:
// nothing played, the angle to the partner, no pull. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTIANIM_PLAYBACK_START;

constexpr float ANIM_SPECTATOR_NEAR_DISTANCE = 914.4f;
constexpr float ANIM_PERFORMER_NEAR_DISTANCE = 1219.2f;
constexpr float ANIM_PERFORMER_FREE_DISTANCE = 609.6f;
constexpr int32_t ANIM_SPECTATOR_SEAT_EVENT = 97;

// ------------------------------------------------------------ lists

constexpr int32_t ANIM_SPECTATOR_IDLE_COUNT = 7;
constexpr int32_t ANIM_SPECTATOR_CHEER_COUNT = 5;
constexpr int32_t ANIM_SPECTATOR_MARKED_COUNT = 7;
extern ANIM_REF SPECTATOR_IDLE_LIST[ANIM_SPECTATOR_IDLE_COUNT];
extern ANIM_REF SPECTATOR_IDLE_LIST_STATE_17[ANIM_SPECTATOR_IDLE_COUNT];
extern ANIM_REF SPECTATOR_CHEER_LIST[ANIM_SPECTATOR_CHEER_COUNT];
extern ANIM_REF SPECTATOR_MARKED_LIST[ANIM_SPECTATOR_MARKED_COUNT];
extern ANIM_REF SPECTATOR_MARKED_LIST_STATE_17[ANIM_SPECTATOR_MARKED_COUNT];
extern ANIM_REF SPECTATOR_FIRST_SEAT_CLIP[1];
extern ANIM_REF SPECTATOR_MARKED_FIRST_SEAT_CLIP[1];

// The move-166 pair: an opening clip and the follow-up record its update
// reads {reference A, time A, reference B, time B}.
struct ANIM_PERFORMER_FOLLOW_UP {
  ANIM_REF a;
  float time_a;
  ANIM_REF b;
  float time_b;
};
struct ANIM_PERFORMER_PAIR {
  ANIM_REF opening;
  ANIM_PERFORMER_FOLLOW_UP follow_up;
};

// The performer references (content; empty rows name no animation).
struct ANIM_PERFORMER_REFS {
  ANIM_REF move159[8];
  ANIM_REF move160[8];
  ANIM_REF move162[4];
  ANIM_REF move163[3];
  ANIM_PERFORMER_PAIR move166;
  // The group routine: the pair by side (left, right), the trio's second
  // variant's pair by side, and the trios (move 165 by side, move 164 by
  // side).
  ANIM_REF pair[2];
  ANIM_REF pair_b[2];
  ANIM_REF trio165[2];
  ANIM_REF trio164[2];
};
ANIM_PERFORMER_REFS* Anim_GetPerformerRefs();

// ------------------------------------------------------------ parameter view

struct ANIM_PERFORMER_WORDS {
  int32_t facing;    // word 0: the angle toward the centre line
  int32_t word1;
  int32_t may_leave; // word 2: a pushed stick leaves outside the window
  int32_t move162;   // word 3: a move-162 routine (its performer counts as free)
  int32_t words4[5];
  int32_t word9;
  const ANIM_PERFORMER_FOLLOW_UP* follow_up;  // word 10
};

// ------------------------------------------------------------ services

struct ANIM_COURTSIDE_SERVICES {
  int32_t (*MultiAnim_StartPlayback)(MULTIANIM_PLAYBACK_START* start);
  int32_t (*Rules_GetAngleToBasket)(const GAME_ACTOR* actor);
  void (*Anim_PullTowardSeat)(GAME_ACTOR* actor);
};
// Null: every entry null.
void Anim_SetCourtsideServices(const ANIM_COURTSIDE_SERVICES* services);
ANIM_COURTSIDE_SERVICES Anim_GetCourtsideServices();  // the table in use

// ------------------------------------------------------------ routines

void Anim_EnterSpectatorFidget(GAME_ACTOR* actor);
void Anim_EnterPerformerRoutine(GAME_ACTOR* actor);
int32_t Anim_UpdatePerformerRoutine(GAME_ACTOR* actor);
void Anim_EnterPerformerGroup(GAME_ACTOR* actor);
void Anim_ExitPerformerGroup(GAME_ACTOR* actor);
int32_t Anim_UpdateRandomClip(GAME_ACTOR* actor);

// Some kind-8 actor within 914.4 cm (planar; the actor itself counts)
// currently plays the clip.
bool Anim_IsSpectatorClipNearby(const GAME_ACTOR* actor, const ANIM_CLIP* clip);
// Some kind-6 actor within 1219.2 cm plays it.
bool Anim_IsPerformerClipNearby(const GAME_ACTOR* actor, const ANIM_CLIP* clip);
// The last entry of one cyclic visit from a random index that no spectator
// nearby plays and whose event 97 names the actor's seat state; its event
// time in *start. Null when none qualifies.
const ANIM_CLIP* Anim_PickSpectatorClip(const GAME_ACTOR* actor, ANIM_REF* list, int32_t count, float* start);
// The nearest kind-6 actor within 609.6 cm other than the actor and the
// excluded one, with a zero record word, unlocked or in a move-162 routine.
GAME_ACTOR* Anim_FindFreePerformer(const GAME_ACTOR* actor, const GAME_ACTOR* excluded);
