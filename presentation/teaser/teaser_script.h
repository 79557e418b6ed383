// The teaser package's scripts: a weighted list of slots, each a span of
// the music with a slot kind, a subject selector, the transition into the
// next slot and a layout effect. An item is checked as it is bound and
// read in place (no pointers). Also the fill pass of each slot kind.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t TEASER_MAX_SLOTS = 64;
constexpr int32_t TEASER_SLOT_KINDS = 16;
constexpr int32_t TEASER_MUSIC_NAME_UNITS = 128;

struct TEASER_SCRIPT_SLOT {
  int32_t kind;             // 0..15
  float start;              // seconds of the music
  float end;                // the length is end - start
  int32_t subject;          // selector 0..16
  int32_t transition;       // into the next slot: 0 none, 1 crossfade, 2 bloom, 3 wipe
  float transition_time;    // handed to the transition's lead time
  int32_t layout_effect;    // 0 none, 1 keep the running one, 2..5 the layouts
};
static_assert(sizeof(TEASER_SCRIPT_SLOT) == 28, "a script slot is 28 bytes");

struct TEASER_SCRIPT {
  int32_t weight;
  char16_t music[TEASER_MUSIC_NAME_UNITS];  // NUL-terminated inside the 128 units
  int32_t values[3];
  TEASER_SCRIPT_SLOT slots[TEASER_MAX_SLOTS];
  int32_t slot_count;  // 1..64
};
static_assert(sizeof(TEASER_SCRIPT) == 2068, "a script is 2068 bytes");
static_assert(offsetof(TEASER_SCRIPT, music) == 4 && offsetof(TEASER_SCRIPT, values) == 260 &&
                  offsetof(TEASER_SCRIPT, slots) == 272 && offsetof(TEASER_SCRIPT, slot_count) == 2064,
              "the script's stored layout");

// Why a script item is refused (0: taken).
enum TEASER_SCRIPT_ERROR : int32_t {
  TEASER_SCRIPT_OK = 0,
  TEASER_SCRIPT_SHORT = 1,          // null or fewer than 2068 bytes
  TEASER_SCRIPT_BAD_COUNT = 2,      // slot count outside 1..64
  TEASER_SCRIPT_BAD_KIND = 3,       // a used slot's kind outside 0..15
  TEASER_SCRIPT_BAD_WEIGHT = 4,     // weight 0 or less
  TEASER_SCRIPT_UNTERMINATED = 5,   // no terminator in the music name's 128 units
};
// Reads only the bytes it is given.
int32_t Presentation_CheckTeaserScript(const void* data, uint32_t bytes);

// The fill pass of a slot kind (0 outside 0..15).
int32_t Presentation_GetTeaserSlotPass(int32_t kind);
