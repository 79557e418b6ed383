// The scorebugs of the games that are not regular matches: the ladder
// battle's (its scene only comes in and goes out), the drills' and the
// training camp's (a feed of short result lines, up to four on screen,
// taken one per idle moment of the scene from a first-in first-out ring;
// the drills' ring drops its oldest line when full, the camp's refuses).
#pragma once
#include <cstdint>

#include "presentation/overlay/scorebug/scorebug.h"

constexpr int32_t SCOREBUG_KIND_LADDER_PICKUP = 4;
constexpr int32_t SCOREBUG_KIND_DRILLS = 6;
constexpr uint32_t SCOREBUG_DRILLS_SCENE = 0x63b44c20u;
constexpr uint32_t SCOREBUG_EVENT_DRILL_INTRO_IN = 0x5d6f4b85u;
constexpr uint32_t SCOREBUG_EVENT_DRILL_INTRO_OUT = 0xf34960ddu;
constexpr int32_t SCOREBUG_KIND_TRAINING_CAMP = 8;
constexpr uint32_t SCOREBUG_LADDER_SCENE = 0x5d20dc4au;
constexpr uint32_t SCOREBUG_TRAINING_CAMP_SCENE = 0x4490f3eau;
constexpr uint32_t SCOREBUG_EVENT_FEED_LINE_IN = 0x20743168u;
constexpr uint32_t SCOREBUG_EVENT_FEED_CLEARED = 0xe6a6365au;
constexpr int32_t SCOREBUG_FEED_SLOTS = 4;

// A ring of at most 8 entries: the read index is -1 while it is empty, the
// write index -1 while it is full.
template <typename ENTRY, int32_t CAPACITY>
struct SCOREBUG_FEED_RING {
  static_assert(CAPACITY > 0 && CAPACITY <= 8);
  int32_t capacity = CAPACITY;
  int32_t count = 0;
  int32_t read = -1;
  int32_t write = 0;
  ENTRY entries[CAPACITY] = {};

  void Clear() { *this = SCOREBUG_FEED_RING{}; }
  // 0 when full.
  int32_t Push(const ENTRY& entry) {
    if (write == -1) return 0;
    entries[write] = entry;
    if (read == -1) read = write;
    write = (write + 1) % capacity;
    if (write == read) write = -1;
    ++count;
    return 1;
  }
  // 0 when empty; the slot is cleared.
  int32_t Pop(ENTRY* out) {
    if (read == -1) return 0;
    if (out) *out = entries[read];
    entries[read] = {};
    if (write == -1) write = read;
    read = (read + 1) % capacity;
    if (read == write) read = -1;
    --count;
    return 1;
  }
};

class SCOREBUG_LADDER_PICKUP final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;
  int32_t shown = 0;
};

struct SCOREBUG_CAMP_ENTRY {
  int32_t kind;
  int32_t value;
  float number;
};

class SCOREBUG_TRAINING_CAMP final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Stop() override;
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;
  // -1 when the ring is full, else 0.
  int32_t PostFeedEntry(int32_t kind, int32_t value, float number);
  void ClearFeed();
  void RemoveFirstLine();
  // The line on screen at the index; null at or past the count.
  const SCOREBUG_CAMP_ENTRY* GetLine(int32_t index) const;

  int32_t shown = 0;
  SCOREBUG_FEED_RING<SCOREBUG_CAMP_ENTRY, 4> ring;
  SCOREBUG_CAMP_ENTRY slots[SCOREBUG_FEED_SLOTS] = {};
  int32_t slot_count = 0;
  float display_timer = 0.0f;

 private:
  void ClearSlots();
};

// A drill event line: six words of the drill manager's event record and a
// seventh value the manager is handed back when the line shows.
struct SCOREBUG_DRILL_ENTRY {
  uint32_t words[7];
};
constexpr int32_t SCOREBUG_DRILL_EVENTS = 16;

// What the drills' scorebug asks of the drill manager; empty entries answer
// as a manager with nothing to show.
struct SCOREBUG_DRILL_SERVICES {
  int32_t (*Drill_IsPaused)() = nullptr;
  // The current drill record's display test.
  int32_t (*Drill_TestDisplay)() = nullptr;
  int32_t (*Drill_GetCounter)(int32_t counter) = nullptr;  // counters 0 and 1
  // The manager's new events (at most max), its list then emptied.
  int32_t (*Drill_TakeEvents)(SCOREBUG_DRILL_ENTRY* out, int32_t max) = nullptr;
  void (*Drill_ReturnValue)(uint32_t value) = nullptr;
};
void Overlay_SetDrillScorebugServices(const SCOREBUG_DRILL_SERVICES* services);
const SCOREBUG_DRILL_SERVICES& Overlay_GetDrillScorebugServices();

class SCOREBUG_DRILLS final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Stop() override;
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;
  void RemoveFirstLine();

  int32_t shown = 0;
  int32_t intro_shown = 0;
  SCOREBUG_FEED_RING<SCOREBUG_DRILL_ENTRY, 8> ring;
  SCOREBUG_DRILL_ENTRY slots[SCOREBUG_FEED_SLOTS] = {};
  int32_t slot_count = 0;
  float display_timer = 0.0f;

 private:
  void Clear();
  int32_t Wanted();
};

// The ladder scene's element callback (group 0x2b8eef47): writes the
// sub-element's visible word (the two two-a-side parts with two players a
// side, the other part otherwise); 1 when the sub-element is one of them.
int32_t Overlay_LadderScorebugCallback(uint32_t sub_element, int32_t* visible);

// The drill scene's element callback (group 0x08f0da3d): the medal
// sub-element takes the current result's medal texture as its base
// sampler and shows only with one; 1 when the sub-element is the medal.
int32_t Overlay_DrillsScorebugCallback(uint32_t sub_element, void** texture, int32_t* visible);

SCOREBUG_BASE* Overlay_GetDrillsScorebug();
SCOREBUG_DRILLS* Overlay_GetDrills();
SCOREBUG_BASE* Overlay_GetLadderScorebug();
SCOREBUG_BASE* Overlay_GetTrainingCampScorebug();
// The current training-camp scorebug, or null while another kind or none runs.
SCOREBUG_TRAINING_CAMP* Overlay_GetTrainingCamp();
// Idle while its scene is not animating (an element without a UI scene is
// always idle).
int32_t Scorebug_IsSceneIdle(const OVERLAY_ELEMENT* element);
