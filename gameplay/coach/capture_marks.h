// The timed capture marks of replay capture: one static table of 16
// records. A mark is offered open (end -1.0) for an actor's current
// animation, closed with an end time, or scheduled closed with times of its
// own; closed marks are the candidates replay capture copies into its clips.
// This file owns the table, its time-based expiry and the stoppage close;
// the replay code's offer, withdrawal, scheduled add, queries, clear and
// tick work on the same table (presentation/replay/capture_mark_ops.h).
// Times are seconds on the elapsed-time clock of the director events.
// Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t CAPTURE_MARK_COUNT = 16;
// Flag bits: kind 0-3, class 4-11 (signed 8-bit), start and end reached,
// in use.
constexpr uint32_t CAPTURE_MARK_KIND_MASK = 0xFu;
constexpr uint32_t CAPTURE_MARK_CLASS_SHIFT = 4;
constexpr uint32_t CAPTURE_MARK_CLASS_MASK = 0xFF0u;
constexpr uint32_t CAPTURE_MARK_START_REACHED = 1u << 12;
constexpr uint32_t CAPTURE_MARK_END_REACHED = 1u << 13;
constexpr uint32_t CAPTURE_MARK_IN_USE = 1u << 14;
constexpr float CAPTURE_MARK_OPEN = -1.0f;
// The shortest mark a withdrawal keeps, the least age the stoppage close
// keeps, and the shortest kind-5 mark a withdrawal keeps.
constexpr float CAPTURE_MARK_MIN_KEPT = 0.5f;
constexpr float CAPTURE_MARK_MIN_STOPPAGE_AGE = 2.0f;
constexpr float CAPTURE_MARK_MIN_KIND5 = 2.0f;
// The director event appended per closed mark (two zero payload words).
constexpr int32_t CAPTURE_MARK_CLOSE_EVENT = 112;

struct CaptureMark {
  uint32_t flags;
  uint16_t priority;
  // Bit 0 the actor flag; bits 1-4 hint A (signed 4-bit), 5-10 hint B and
  // 11-16 hint C (signed 6-bit).
  uint32_t hints;
  float start_time;
  float end_time;  // exactly -1.0 while open
  GAME_ACTOR* actor;
  PLAYERDATA* player;   // actor kinds 1 and 2, else null
  PLAYERDATA* partner;  // named at the withdrawal
  const ANIM_CLIP* animation;
};

inline int32_t CaptureMark_Kind(const CaptureMark& m) { return static_cast<int32_t>(m.flags & CAPTURE_MARK_KIND_MASK); }
inline int32_t CaptureMark_Class(const CaptureMark& m) {
  return static_cast<int8_t>(static_cast<uint8_t>((m.flags & CAPTURE_MARK_CLASS_MASK) >> CAPTURE_MARK_CLASS_SHIFT));
}
inline int32_t CaptureMark_InUse(const CaptureMark& m) { return (m.flags & CAPTURE_MARK_IN_USE) ? 1 : 0; }
// Hints packed from signed values (each cut to its width) and back.
uint32_t CaptureMark_PackHints(int32_t actor_flag, int32_t a, int32_t b, int32_t c);
int32_t CaptureMark_HintA(uint32_t hints);
int32_t CaptureMark_HintB(uint32_t hints);
int32_t CaptureMark_HintC(uint32_t hints);
// The mark kind of an actor kind: 1, 2, 4, 7, 6 give 1..5; others 0.
int32_t CaptureMark_KindOfActor(const GAME_ACTOR* actor);
// Bit 4 of the actor's animation-player word (its clip word); 0 without one.
int32_t CaptureMark_ActorFlag(const GAME_ACTOR* actor);

// The clock and the event poster of the director-event history and the
// overlays' presentation block, which lie above gameplay. Null entries:
// time 0, nothing posted, not blocked.
struct CAPTURE_MARK_SERVICES {
  float (*Replay_GetElapsedTime)();
  // Appends a director event of the id with two zero 32-bit payload parts.
  void (*Replay_AppendZeroEvent)(int32_t id);
  int32_t (*Overlay_IsPresentationBlocked)();
};
void GameType_SetCaptureMarkServices(const CAPTURE_MARK_SERVICES* services);
const CAPTURE_MARK_SERVICES* GameType_GetCaptureMarkServices();

// The first of the 16 records; readers walk all 16 and look only at those in use.
CaptureMark* GameType_GetCaptureMarks();
// Frees every in-use mark that started at or before now - window - 1 (the
// window is 8 s while the presentation is blocked).
void GameType_ExpireCaptureMarks(float window);
// At a stoppage: kind-1 open marks of classes other than 9 and 10 that are
// at least 2 s old are closed (one event 112 each) unless drop_only is set;
// every other open mark, and every mark whose end lies after now, is freed.
void GameType_CloseOpenCaptureMarks(int32_t drop_only);
