// The dribble list of the animation selection: the entries a ball handler
// in the dribble state plays (each one dribble clip with its mirror image
// and a kind 0..28), the blend tables that walk a two-clip blend over the
// stick, the transition rows, the signature-style lists the dribble binds,
// and the chooser of the entry the state starts with.
//
// The list ships with the default clip set's dribble idle, walk and run in
// one blend over the stick magnitude, whose rows answer the requested
// dribble moves with the set's move clips; another list may be installed
// (tests install theirs). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct DRIBBLE_BLEND_TABLE;
struct GAME_ACTOR;

constexpr int32_t DRIBBLE_KIND_COUNT = 29;
// Gait bits: 1..3 mark a gait entry; bit 10 swaps the mirror flag when the
// entry is chosen; bit 11 caps the playback rate at 1.0.
constexpr uint32_t DRIBBLE_GAIT_ENTRY_BITS = 0xEu;
constexpr uint32_t DRIBBLE_GAIT_MIRROR_SWAP = 1u << 10;
constexpr uint32_t DRIBBLE_GAIT_RATE_CAP = 1u << 11;
// Clip flag bits of word C: 7..9 ask a phase-matched start, 24 starts the dribble.
constexpr uint32_t DRIBBLE_CLIP_PHASE_BITS = 0x380u;
constexpr uint32_t DRIBBLE_CLIP_STARTS_DRIBBLE = 1u << 24;

struct DRIBBLE_TRANSITION_ROW;
struct DRIBBLE_ENTRY {
  ANIM_REF multi_anim;     // unnamed: none
  ANIM_REF animations[2];  // plain, mirrored
  int32_t kind;            // 0..28
  uint32_t gait_bits;
  const DRIBBLE_BLEND_TABLE* blend_table;  // null: played alone
  // The transitions out of the entry, the first whose request mask shares
  // a bit with the chosen request plays.
  const DRIBBLE_TRANSITION_ROW* transitions;
  int32_t transition_count;
};

struct DRIBBLE_BLEND_ITEM {
  const DRIBBLE_ENTRY* entry;
  float phase;  // fraction of a cycle
  float key;    // stick magnitude, or a 16-bit heading in mode 0
};

// Mode 0: keys are headings relative to the facing; otherwise stick
// magnitudes, and mode 1 also scales the rate. Items ordered by key, at
// least two; first and last naming the same entry make it cyclic.
struct DRIBBLE_BLEND_TABLE {
  uint16_t mode;
  uint16_t count;
  const DRIBBLE_BLEND_ITEM* items;
};

// Flag word bits of a transition row.
constexpr uint32_t DRIBBLE_ROW_MIRROR_TOGGLE = 1u << 0;
constexpr uint32_t DRIBBLE_ROW_FACE_BASKET = 1u << 7;
constexpr uint32_t DRIBBLE_ROW_ONE_SIDED_TURN = 1u << 8;
// {start frame, signed turn in 1/254 turns}.
struct DRIBBLE_START_TURN {
  uint8_t start_frame;
  int8_t turn;
};
struct DRIBBLE_TRANSITION_ROW {
  uint32_t packed;  // blend frames in bits 17..22
  uint32_t flags;
  const DRIBBLE_ENTRY* target;
  DRIBBLE_START_TURN start_turn;
  uint32_t request_mask;  // the request bits the row answers
};
inline int32_t Anim_DribbleRowBlendFrames(const DRIBBLE_TRANSITION_ROW* row) {
  return row ? static_cast<int32_t>((row->packed >> 17) & 63u) : 0;
}

// A record of a signature-style list: its first word is the key the
// style's package entry names.
struct DRIBBLE_STYLE_RECORD {
  uint32_t key;
  const DRIBBLE_ENTRY* entry;
};
struct DRIBBLE_STYLE_LIST {
  const DRIBBLE_STYLE_RECORD* records;
  int32_t count;
};
constexpr int32_t DRIBBLE_STYLE_PACKAGES = 11;  // packages 0..10; the dribble binds 2..10

// The list is not copied: the caller keeps it alive; null or 0 restores
// the default list.
void Anim_ForgetDribbleClips();  // the default list's resolved clips, with the locomotion rows'
void Anim_SetDribbleEntries(const DRIBBLE_ENTRY* entries, int32_t count);
int32_t Anim_GetDribbleEntryCount();
const DRIBBLE_ENTRY* Anim_GetDribbleEntry(int32_t index);
// The style list of a package (null lists: none found); lists are not copied.
void Anim_SetDribbleStyleLists(const DRIBBLE_STYLE_LIST* lists, int32_t count);
const DRIBBLE_STYLE_RECORD* Anim_FindDribbleStyle(int32_t package, uint32_t key);

// The clip the entry plays (its mirror when mirrored); null without one.
const ANIM_CLIP* Anim_GetDribbleClip(const DRIBBLE_ENTRY* entry, int32_t mirrored);

// The entry whose key (starts-the-dribble flag, kinds 3, 7 and 24 while
// the stick is released, a gait bit 1..3 shared while it is pushed) matches
// the key of the actor's stick and gait, else the list's first entry;
// null for an empty list. The entry's gait bit 10 sets the mirror flag.
const DRIBBLE_ENTRY* Anim_ChooseDribbleEntry(GAME_ACTOR* actor, uint32_t gait_bits, int32_t* out_mirrored);

// Records the clip a state started and its start time for its later steps.
void Anim_NoteStartedAnimation(GAME_ACTOR* actor, const ANIM_CLIP* clip, float start);
// Sets the dribbling flag (flag_word1 bit 5, clearing the hand bits 22
// and 23) unless the dribble-ended flag (bit 6) is set; an on-court
// player's start also sets the match's dribble-started flag.
void Anim_StartDribble(GAME_ACTOR* actor);
int32_t Anim_IsDribbleStarted();
void Anim_ClearDribbleStarted();

// Update and finish of the dribble state (teamai/states/dribble_state.h): without
// a ball the actor leaves for the standing state; with one the stick is
// refreshed (the released flag set while it is under 0.1), the transition
// request is built and chosen, the first of the entry's rows that answers
// it plays (a request no row answers waits as the pending request when the
// kind's pending mask takes it), the plain kinds (0..4, 6, 7, 25) that
// started nothing try a contact with the defender ahead, and the blend
// steps. A requested dribble move that a row answers is taken (cleared).
// The finish plays a looping entry on from its start; an entry played
// once (a move) hands the actor back to free movement (ANIM_STATE_MOVE).
int32_t Anim_UpdateDribbleMoveState(GAME_ACTOR* actor);
void MultiAnim_FinishDribble(GAME_ACTOR* actor, const ANIM_CLIP* ended);

// 23 or 24 (swapped for a mirrored entry) by the last hand event (23 or
// 24) of the scratch entry's clip up to the time; 25 for neither.
struct DRIBBLE_SCRATCH;
struct DRIBBLE_TRANSITION_REQUEST;
int32_t Anim_GetDribbleHandSide(const DRIBBLE_SCRATCH* scratch, float time);

// The stick step of both dribble states: the scratch takes the controller's
// stick while no gesture holds it, and the released flag is set while it is
// under 0.1.
void Anim_RefreshDribbleStick(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch);
// The request both dribble states build each frame: the scratch stick
// against the facing and the basket heading, the move heading against the
// basket, the basket against the facing, the gait bits as the selection.
DRIBBLE_TRANSITION_REQUEST Anim_BuildDribbleRequest(GAME_ACTOR* actor, const DRIBBLE_SCRATCH* scratch);
