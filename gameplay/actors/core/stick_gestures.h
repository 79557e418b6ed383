// Stick gesture history and gesture matching. Every frame each human
// user's stick becomes a short history of direction sectors, seen from five
// reference directions at once: the player's facing, the attacked basket,
// the assigned opponent, the court axis and a kept reference. Animation
// choosers then score their tables of gesture patterns against a frame's
// history; the best pattern above its threshold fires its callback.
//
// A history entry is one word: bits 0-6 the sector (0 neutral, 1..8 the
// 45-degree sectors, sector 1 centred on the frame's reference), bit 7
// valid, bits 8-31 the time spent in the sector in units of 3 s / 2^24. The
// time saturates at its largest value rather than wrapping, so a stick held
// longer than 3 s still reads as held long. About one second of history
// stays valid; older entries are marked invalid, not removed.
//
// The history records changes only while the user's gesture lock word is
// set: fast stick motion, or leaving or entering neutral, sets it, and the
// choosers clear it once they have used a gesture. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER;
struct GAME_ACTOR;

constexpr int32_t STICK_GESTURE_USERS = 10;
constexpr int32_t STICK_GESTURE_FRAMES = 5;
constexpr int32_t STICK_GESTURE_ENTRIES = 8;
constexpr int32_t STICK_GESTURE_STAGES = 8;

constexpr uint32_t STICK_ENTRY_SECTOR_MASK = 0x7fu;
constexpr uint32_t STICK_ENTRY_VALID = 0x80u;
constexpr uint32_t STICK_ENTRY_TIME_SHIFT = 8;
constexpr uint32_t STICK_ENTRY_TIME_MAX = 0xffffffu;

struct STICK_GESTURE_FRAME {
  uint32_t entries[STICK_GESTURE_ENTRIES];  // newest first
  int32_t reference;                        // 16-bit angle
};

struct STICK_GESTURE_RECORD {
  STICK_GESTURE_FRAME frames[STICK_GESTURE_FRAMES];
  GAME_ACTOR* owner;  // the record is cleared when the user's player changes
  int32_t lastActiveAngle;
  int32_t previousStickAngle;
  int32_t gestureLock;
};

struct STICK_GESTURE_PATTERN;
using STICK_GESTURE_CALLBACK = void (*)(GAME_ACTOR* owner, STICK_GESTURE_PATTERN* pattern);

// Owned by the choosers' tables.
struct STICK_GESTURE_PATTERN {
  float score;  // written by the matcher
  float window;  // seconds of history read
  float threshold;  // score at which the callback fires
  uint32_t reserved;
  STICK_GESTURE_CALLBACK callback;  // may be null
  // Oldest stage first, a 0 mask ends the list: bits 0-8 the accepted
  // sectors (bit n for sector n), bits 12-15 the minimum time in the sector
  // in sixtieths of a second.
  uint16_t stages[STICK_GESTURE_STAGES];
};

// Seconds of an entry's time.
float Actor_GetStickEntrySeconds(uint32_t entry);
// The user's record; null outside 0..9.
const STICK_GESTURE_RECORD* Actor_GetStickGestureRecord(int32_t user);

// Per-frame update for every player with a human user.
void Actor_UpdateStickGestures();
// Index of the best pattern of frame 0..4 scoring above 0, or -1; with the
// call switch set, each pattern at or above its threshold calls back.
int32_t Actor_MatchStickGestures(ACTOR_CONTROLLER* controller, int32_t frame, STICK_GESTURE_PATTERN* patterns,
                                 int32_t count, int32_t call);
// Clears the history of all five frames of the controller's user, keeping
// the references; nothing for a computer controller.
void Actor_ClearStickHistory(ACTOR_CONTROLLER* controller);
void Actor_UnlockStickGesture(ACTOR_CONTROLLER* controller);
// Clears all ten records (match start).
void Actor_ClearStickGestures();
