// The choice modules' small per-game records: the cache of recent contacts
// between the ten players, the short press latch of buttons 0 and 2, the
// floor's half extents, the court-evaluation slot record and the contest
// snapshot of one actor (and its partner) for the contest flows. All are
// reset at game start or at attach and written only here and by the
// contact code (cache entries). The debug marks are switched off. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Contact kinds by court slot (1..5) of two actors; kind 5 is none.
constexpr int32_t ANIM_CONTACT_NONE = 5;
struct ANIM_CONTACT_ENTRY {
  int32_t kind;
  int32_t frame;  // the timer root's step count when stored
};
void Anim_ResetContactCache();
// Stored by the contact code; actors outside slots 1..5 are not kept.
void Anim_StoreContact(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t kind);
// 5 when nothing was stored or the entry is more than 3 frames old.
int32_t Anim_GetRecentContact(const GAME_ACTOR* a, const GAME_ACTOR* b);

// Called once per gameplay frame, after the input: for every player and
// each of the buttons 0 and 2 a press stays visible for 1/12 s after the
// button is released.
void Anim_LatchButtons();

struct ANIM_FLOOR_EXTENTS {
  float half_width;
  float half_length;
  int32_t valid;
};
const ANIM_FLOOR_EXTENTS* Anim_GetFloorExtents();
void Anim_ReadFloorExtents();

struct ANIM_COURT_EVAL_SLOTS {
  int32_t limit_a;  // 20
  int32_t limit_b;  // 14
  int32_t slots[5][2];
};
const ANIM_COURT_EVAL_SLOTS* Anim_GetCourtEvalSlots();
// Limits 20 and 14, the slots cleared, then court evaluation's own reset.
void Anim_ResetCourtEvalSlots();

struct ANIM_CONTEST_ACTOR {
  alignas(16) uint8_t block[496];  // the state's working block
  float layer_time;
  float root[4];
  int32_t facing;
  const int32_t* choice_entry;
  float speed;
};
struct ANIM_CONTEST_SNAPSHOT {
  ANIM_CONTEST_ACTOR actor;
  ANIM_CONTEST_ACTOR partner;
  int32_t has_partner;
  int32_t taken;
};
const ANIM_CONTEST_SNAPSHOT* Anim_GetContestSnapshot();
// Only for an actor in State00A; any other state changes nothing.
void Anim_CaptureContestSnapshot(const GAME_ACTOR* actor);

// Off: the overlay is a developer's aid and draws nothing.
void Anim_DrawDebugMarks();

// The arena's floor query, handed down at start-up: 1 and the two extents
// (cm) when the arena reports them.
struct ANIM_RECORD_SERVICES {
  int32_t (*Arena_GetFloorExtents)(float* width, float* length);
};
void Anim_SetRecordServices(const ANIM_RECORD_SERVICES* services);
const ANIM_RECORD_SERVICES& Anim_GetRecordServices();
