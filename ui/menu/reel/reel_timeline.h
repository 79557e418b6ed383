// The highlight-reel editor's timeline: a fixed-capacity array of keys in
// time order. Single keys (type 1 and types 4 to 7) stand at one time; a
// segment is a start key (type 2) and an end key (type 3). Type 1 keys
// link back to the previous type 1 key through slot B. Marking a segment
// while the clip plays asks the user through message boxes.
//
// The reel's own records (its time, clips, current value, length and
// effects) are the replay layer's: they come through REEL_TIMELINE_SERVICES,
// filled by the shell when the replay layer has them; without them the
// reel stands at 0 with no clip.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

constexpr int32_t REEL_KEY_EMPTY = 0;
constexpr int32_t REEL_KEY_SINGLE = 1;
constexpr int32_t REEL_KEY_START = 2;
constexpr int32_t REEL_KEY_END = 3;

constexpr uint32_t REEL_TEXT_FULL = 0x812D3083u;
constexpr uint32_t REEL_TEXT_SAME_TIME = 0x8537C09Du;
constexpr uint32_t REEL_TEXT_INSIDE_SEGMENT = 0xB280D3CEu;
constexpr uint32_t REEL_TEXT_TOO_SHORT = 0x93206425u;
constexpr uint32_t REEL_TEXT_OVERLAP = 0x81722399u;
constexpr uint32_t REEL_TEXT_REFUSED = 0x4230CB21u;
constexpr uint32_t REEL_TEXT_APPLY = 0xBD521BE1u;
constexpr uint32_t REEL_TEXT_ANOTHER = 0x9F302D5Eu;
constexpr uint32_t REEL_TEXT_REPEAT_AGAIN = 0xAD30761Du;

struct REEL_SLOT {
  int32_t kind;  // 1 float, 2 integer
  union {
    float f;
    int32_t i;
  };
};

struct REEL_TIMELINE_KEY {
  float vector_a[4];
  float vector_b[4];
  float value;
  float time;  // seconds
  int32_t type;
  REEL_SLOT slot_a;
  REEL_SLOT slot_b;  // type 1: the previous type 1 key's index, -1 none
  int32_t int_value;
  uint32_t flags;
  int32_t words[3];
};

constexpr uint32_t REEL_MARKING = 1;
constexpr uint32_t REEL_AWAITING = 2;

struct REEL_TIMELINE {
  REEL_TIMELINE_KEY* keys;
  int32_t* count;
  int32_t capacity;
  int32_t ready;
  int32_t selected;
  int32_t last_inserted;  // -1 none
  float mark_start, mark_start_clip;
  float mark_end, mark_end_clip;
  uint32_t flags;
};

struct REEL_TIMELINE_SERVICES {
  float (*reel_time)();           // the reel's current time
  float (*clip_start)();          // the current clip's start; 0 without a clip
  float (*clip_position)();       // the clip's current position
  float (*clip_end)();            // the clip's end position
  float (*current_value)();
  void (*shift_after)(float time, float seconds);  // later clips and the reel's length move by seconds
  void (*remove_effect)(const REEL_TIMELINE_KEY* key);
  void (*seek)(float time);
  void (*record_edit)();
  void (*refresh)();
};
void VelkoMenu_SetReelServices(const REEL_TIMELINE_SERVICES* services);  // null: none
const REEL_TIMELINE_SERVICES& VelkoMenu_GetReelServices();

void VelkoMenu_ReelInitTimeline(REEL_TIMELINE* t, REEL_TIMELINE_KEY* keys, int32_t* count, int32_t capacity);
void VelkoMenu_ReelClearTimelineMarks(REEL_TIMELINE* t);
void VelkoMenu_ReelBeginMarking(REEL_TIMELINE* t, int32_t word);

int32_t VelkoMenu_ReelGetKeyCount(const REEL_TIMELINE* t);  // 0 for an invalid count
int32_t VelkoMenu_ReelGetKeyType(const REEL_TIMELINE* t, int32_t index);
float VelkoMenu_ReelGetKeyTime(const REEL_TIMELINE* t, int32_t index);
float VelkoMenu_ReelGetKeySlotFloat(const REEL_TIMELINE* t, int32_t index, int32_t slot);
int32_t VelkoMenu_ReelGetKeySlotInt(const REEL_TIMELINE* t, int32_t index, int32_t slot);
void VelkoMenu_ReelSetKeySlotFloat(REEL_TIMELINE* t, int32_t index, int32_t slot, float value);
void VelkoMenu_ReelSetKeySlotInt(REEL_TIMELINE* t, int32_t index, int32_t slot, int32_t value);
// Modes 0 and 2: the last key before t; 1 and 3: the first after; with keys
// at t, 2 and 3 the first of them, 0 and 1 the last. -1 none.
int32_t VelkoMenu_ReelFindKey(const REEL_TIMELINE* t, int32_t mode, float time);
int32_t VelkoMenu_ReelFindSegmentStart(const REEL_TIMELINE* t, float time);
int32_t VelkoMenu_ReelFindSegmentEnd(const REEL_TIMELINE* t, float time);
int32_t VelkoMenu_ReelIsInsideSegment(const REEL_TIMELINE* t, int32_t strict, float time);

// The index of the new key, -1 refused (with its message box).
int32_t VelkoMenu_ReelInsertKey(REEL_TIMELINE* t, int32_t type, float time);
int32_t VelkoMenu_ReelInsertKeyFloat(REEL_TIMELINE* t, int32_t type, float time, float a);
int32_t VelkoMenu_ReelInsertKeyInt(REEL_TIMELINE* t, int32_t type, float time, int32_t a);
int32_t VelkoMenu_ReelInsertSegment(REEL_TIMELINE* t, float time, int32_t* start, int32_t* end);
void VelkoMenu_ReelDeleteKeyAt(REEL_TIMELINE* t, int32_t index);
void VelkoMenu_ReelRelinkTypeOneKeys(REEL_TIMELINE* t);

void VelkoMenu_ReelMarkAction(REEL_TIMELINE* t, MENU_PROCESS* process);
void VelkoMenu_ReelCancelMark(REEL_TIMELINE* t);
void VelkoMenu_ReelConfirmSegment(REEL_TIMELINE* t, MENU_PROCESS* process, int32_t first_choice);
void VelkoMenu_ReelRepeatSegment(REEL_TIMELINE* t, MENU_PROCESS* process);

float VelkoMenu_ReelGetScrubForward(int32_t controller);
float VelkoMenu_ReelGetScrubBackward(int32_t controller);
float VelkoMenu_ReelGetClipTime();
uint32_t VelkoMenu_ReelGetEffectNameHash(int32_t index);  // 0 outside the table
