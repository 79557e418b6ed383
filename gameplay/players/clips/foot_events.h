// Foot-plant events of animation clips and the phase matching built on
// them, so that a player leaves one cycle and enters another on the same
// foot: the side event in force at a time, the first and the next side
// event, the early events run on entry, the foot phase of a clip at a time
// and the phase-matched entry times of a blend between two cycles.
//
// Side plants are events 23 and 24 (in a mirrored clip, word B bit 2, 23
// reads as 24 and 24 as 23), 25 (both feet) and 26 (the side the caller
// gives); 27 marks a phase start and 57 a phase match point. Foot codes:
// 23 gives 2, 24 gives 3 (swapped when mirrored), 25 gives 4, else 1.
//
// An EventCursorPair walks two clips' event lists together. A cursor that
// runs off the end of a looping list wraps to the first event and adds the
// clip's duration to its offset (backwards: to the last event, minus the
// duration); an event's effective time is its time plus that offset. Every
// cursor walk gives up after one full lap of its list, and the phase search
// after the clip's cycle count, so a list lacking the wanted id fails with
// 0 instead of looping. Nothing here allocates.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_clip.h"

struct GAME_ACTOR;

constexpr int32_t PLAYER_FOOT_EVENT_MAX = 64;

struct FOOT_EVENT_PAIR {
  int32_t id;  // as stored, not mirrored
  float time;  // seconds; before 0 or past the duration for the neighbouring cycles
};

struct FOOT_EVENT_PAIRS {
  FOOT_EVENT_PAIR pairs[PLAYER_FOOT_EVENT_MAX];
};

struct FootPhase {
  float entryTime;
  float markTime;
  float exitTime;
  float entryTime2;  // the second clip's time base
  float markTime2;
  float exitTime2;
  int32_t entryFoot;  // foot codes
  int32_t exitFoot;
  int32_t hasStart;
  int32_t hasMark;
};
static_assert(sizeof(FootPhase) == 40, "ten words");

struct EVENT_CURSOR {
  const ANIM_CLIP* animation;
  const ANIM_EVENT* event;  // null: before the first event, not yet stepped
  float offset;
};

struct EventCursorPair {
  EVENT_CURSOR first;
  EVENT_CURSOR second;
};

// 23 -> 2 (3 mirrored), 24 -> 3 (2 mirrored), 25 -> 4, any other id -> 1.
int32_t Player_FootCodeOfEvent(int32_t id, int32_t mirrored);

// The last side event (23-26, mirrored) up to the first event later than t
// once one has been seen; the default when the clip has none.
int32_t Anim_GetSideEventBefore(const ANIM_CLIP* animation, int32_t default_code, float t);
// The first side event of the list (mirrored), or 0.
int32_t Player_GetFirstSideEvent(const ANIM_CLIP* animation);
// The earliest side event later than t (mirrored), or 0.
int32_t Player_GetSideEventAfter(const ANIM_CLIP* animation, float t);
// Runs the table handlers of every event 141 and 142 strictly before t.
void Player_RunEarlyEvents(const ANIM_CLIP* animation, GAME_ACTOR* context, float t);
// 1 when any event of the clip has an id of the list; 0 for a null clip or
// list or a count below 1.
int32_t Player_HasAnyEvent(const ANIM_CLIP* animation, const int32_t* ids, int32_t count);
// The first event 29 or 30, or null.
const ANIM_EVENT* Player_FindPhaseMarkEvent(const ANIM_CLIP* animation);

// The plants (23-26), starts (27) and match points (57) of one cycle in
// list order; a looping clip's are preceded by the previous cycle's last
// plant and what follows it (at negative times) and followed by the next
// cycle's marks up to and including its first plant. Returns the count
// (at most PLAYER_FOOT_EVENT_MAX; the rest is dropped).
int32_t Player_CollectFootEvents(FOOT_EVENT_PAIRS* out, const ANIM_CLIP* animation);
// The foot phase of the clip at t, c being the current foot event; 1 when
// a phase event decided the record.
int32_t Player_GetFootPhaseAt(FootPhase* out, const ANIM_CLIP* animation, float t, int32_t c);
// Phase-matched times for a blend from time a of first to time b of
// second by weight w, a mapping to the second's time base as a x e / d.
// 0 with out untouched when first has neither event 24 nor 23, the ratio
// terms make no mapping (d or e 0) or no pair is found.
int32_t Player_MatchPhase(const ANIM_CLIP* second, FootPhase* out, const ANIM_CLIP* first, float w, float a,
                          float b, float d, float e);

// Cursor steps; 1 when both cursors arrived, else 0 with the pair left
// where it stood. A walk steps at least once: to the id (both cursors), to
// the first cursor's next or previous plant 23-25 and the second's same id,
// or back to the start mark 27.
void Player_InitCursor(EVENT_CURSOR* cursor, const ANIM_CLIP* animation, float offset);
int32_t Player_CursorForward(EVENT_CURSOR* cursor);
int32_t Player_CursorBack(EVENT_CURSOR* cursor);
float Player_CursorTime(const EVENT_CURSOR* cursor);
int32_t Player_CursorsToEvent(EventCursorPair* pair, int32_t id);
int32_t Player_CursorsToNextSide(EventCursorPair* pair);
int32_t Player_CursorsToPrevSide(EventCursorPair* pair);
int32_t Player_CursorsToPrevStart(EventCursorPair* pair);
