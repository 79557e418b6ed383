/*
 * Keeps timed marks on actors in the gameplay mark table while the recorder captures. An opened
 * mark starts at the current replay time and stays open until Replay_CloseActionRecords ends it; a
 * scheduled one comes with both times given and has them stamped by the per-frame tick. The
 * reached flags a mark starts with tell the tick which of the two it is. A slot is free when its
 * in-use flag is clear, so dropping a mark clears that flag and leaves the rest until reuse.
 */
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/replay_recorder.h"

#include <algorithm>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/coach/capture_marks.h"
#include "gameplay/rules/flow/match_clock.h"
#include "presentation/replay/director_events.h"

namespace capture_mark_ops_local {

float kept_length = 0.0f;
constexpr int32_t kOpenEvent = 111;
constexpr int32_t kExpiredClockPriority = 100;

float Now() { return Replay_GetElapsedTime(); }

// Null when any link of the chain is missing. Two null clips compare equal in the callers, so
// marks of an actor without an animation match each other.
const ANIM_CLIP* CurrentAnimation(const GAME_ACTOR* actor) {
  return actor && actor->anim_player && actor->anim_player->layer_a ? actor->anim_player->layer_a->clip : nullptr;
}

uint32_t Flags(int32_t kind, int32_t mark_class) {
  return (static_cast<uint32_t>(kind) & CAPTURE_MARK_KIND_MASK) |
         ((static_cast<uint32_t>(mark_class) << CAPTURE_MARK_CLASS_SHIFT) & CAPTURE_MARK_CLASS_MASK);
}

// Returns the slot without claiming it: the caller must set the in-use flag before the next
// search, or the same slot is handed out again.
CaptureMark* FreeRecord() {
  CaptureMark* marks = GameType_GetCaptureMarks();
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i)
    if (!CaptureMark_InUse(marks[i])) return &marks[i];
  return nullptr;
}

const CaptureMark* FirstOf(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  const CaptureMark* marks = GameType_GetCaptureMarks();
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i)
    if (CaptureMark_InUse(marks[i]) && marks[i].actor == actor) return &marks[i];
  return nullptr;
}

}  // namespace capture_mark_ops_local
namespace CMO = capture_mark_ops_local;

void Replay_AppendZeroEvent(int32_t id) {
  int32_t zero[2] = {0, 0};
  DIRECTOR_EVENT e{};
  e.id = id;
  Replay_SetEventPart(&e, 0, &zero[0]);
  Replay_SetEventPart(&e, 1, &zero[1]);
  Replay_AppendDirectorEvent(&e);
}

float Replay_GetCaptureLength() { return std::max(CMO::kept_length, 10.0f); }

CaptureMark* Replay_OpenActionRecord(int32_t kind, int32_t mark_class, GAME_ACTOR* actor, int32_t priority,
                                    int32_t hint_a, int32_t hint_b, int32_t hint_c) {
  if (!Replay_IsCapturing()) return nullptr;
  const ANIM_CLIP* animation = CMO::CurrentAnimation(actor);
  CaptureMark* marks = GameType_GetCaptureMarks();
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) {
    CaptureMark& m = marks[i];
    if (!CaptureMark_InUse(m) || CaptureMark_Kind(m) != kind || m.actor != actor || CaptureMark_Class(m) != mark_class)
      continue;
    // For classes 9 and 10 a new mark replaces the actor's earlier ones whatever their clip; in
    // other classes marks with different clips stay side by side. Freeing comes before the slot
    // search so that a replacement fits even into a full table.
    if (mark_class == 9 || mark_class == 10 || m.animation == animation) m.flags &= ~CAPTURE_MARK_IN_USE;
  }
  CaptureMark* m = CMO::FreeRecord();
  if (!m) return nullptr;
  *m = CaptureMark{};
  // Both reached flags are set from the start, because the open end time is negative and the tick
  // would otherwise take it as passed and stamp the mark closed.
  m->flags = CMO::Flags(kind, mark_class) | CAPTURE_MARK_START_REACHED | CAPTURE_MARK_END_REACHED | CAPTURE_MARK_IN_USE;
  m->priority = static_cast<uint16_t>(priority);
  m->hints = CaptureMark_PackHints(CaptureMark_ActorFlag(actor), hint_a, hint_b, hint_c);
  m->start_time = CMO::Now();
  m->end_time = CAPTURE_MARK_OPEN;
  m->actor = actor;
  m->player = actor && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) ? Actor_GetPlayerRow(actor)
                                                                                            : nullptr;
  m->animation = animation;
  Replay_AppendZeroEvent(CMO::kOpenEvent);
  return m;
}

CaptureMark* Replay_OfferAnimationCapture(GAME_ACTOR* actor, int32_t mark_class, int32_t priority) {
  if (!actor || (actor->kind != ACTOR_KIND_PLAYER && actor->kind != ACTOR_KIND_BENCH)) return nullptr;
  // Raises but never lowers: with the clock at 0 a priority of 40 becomes 100 and one of 120
  // stays.
  if (Rules_GetGameClock() <= 0.0f) priority = std::max(priority, CMO::kExpiredClockPriority);
  return Replay_OpenActionRecord(CaptureMark_KindOfActor(actor), mark_class, actor, priority, 0, 0, 0);
}

void Replay_AddActionRecord(int32_t kind, int32_t mark_class, GAME_ACTOR* actor, float start, float end,
                                int32_t priority, int32_t hint_a, int32_t hint_b, int32_t hint_c) {
  if (!Replay_IsCapturing()) return;
  const ANIM_CLIP* animation = CMO::CurrentAnimation(actor);
  const CaptureMark* marks = GameType_GetCaptureMarks();
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) {
    const CaptureMark& m = marks[i];
    // An identical mark already in the table makes the add do nothing. The times are compared
    // exactly, and against the stored values, which the tick replaces once they are reached.
    if (CaptureMark_InUse(m) && CaptureMark_Kind(m) == kind && m.actor == actor && m.animation == animation &&
        CaptureMark_Class(m) == mark_class && m.start_time == start && m.end_time == end)
      return;
  }
  CaptureMark* m = CMO::FreeRecord();
  if (!m) return;
  *m = CaptureMark{};
  // No reached flags here, so the tick stamps both times when the replay clock gets to them.
  m->flags = CMO::Flags(kind, mark_class) | CAPTURE_MARK_IN_USE;
  m->priority = static_cast<uint16_t>(priority);
  m->hints = CaptureMark_PackHints(CaptureMark_ActorFlag(actor), hint_a, hint_b, hint_c);
  m->start_time = start;
  m->end_time = end;
  m->actor = actor;
  m->player = actor && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) ? Actor_GetPlayerRow(actor)
                                                                                            : nullptr;
  m->animation = animation;
}

void Replay_CloseActionRecords(int32_t kind, int32_t mark_class, GAME_ACTOR* actor, GAME_ACTOR* partner) {
  CaptureMark* marks = GameType_GetCaptureMarks();
  const bool every_actor = mark_class == 9 || mark_class == 10;
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) {
    CaptureMark& m = marks[i];
    if (!CaptureMark_InUse(m) || m.end_time >= 0.0f || CaptureMark_Kind(m) != kind || CaptureMark_Class(m) != mark_class)
      continue;
    if (!every_actor && m.actor != actor) continue;
    const float age = CMO::Now() - m.start_time;
    if (age < CAPTURE_MARK_MIN_KEPT) {
      m.flags &= ~CAPTURE_MARK_IN_USE;
      continue;
    }
    m.end_time = CMO::Now();
    // The actor flag may have dropped since the opening; this clears bit 0, but a flag gained
    // meanwhile does not set it.
    if (actor && !CaptureMark_ActorFlag(actor)) m.hints &= ~1u;
    if (partner) m.partner = Actor_GetPlayerRow(partner);
    Replay_AppendZeroEvent(CAPTURE_MARK_CLOSE_EVENT);
    // Kind 5 has its own minimum age, tested after the event is appended, so a mark freed here has
    // still sent its close event.
    if (kind == 5 && age < CAPTURE_MARK_MIN_KIND5) m.flags &= ~CAPTURE_MARK_IN_USE;
  }
}

int32_t Replay_GetCaptureMarkPriority(const GAME_ACTOR* actor) {
  const CaptureMark* m = CMO::FirstOf(actor);
  return m ? m->priority : 0;
}
int32_t Replay_GetCaptureMarkHintA(const GAME_ACTOR* actor) {
  const CaptureMark* m = CMO::FirstOf(actor);
  return m ? CaptureMark_HintA(m->hints) : 0;
}
int32_t Replay_GetCaptureMarkHintB(const GAME_ACTOR* actor) {
  const CaptureMark* m = CMO::FirstOf(actor);
  return m ? CaptureMark_HintB(m->hints) : 0;
}
int32_t Replay_GetCaptureMarkHintC(const GAME_ACTOR* actor) {
  const CaptureMark* m = CMO::FirstOf(actor);
  return m ? CaptureMark_HintC(m->hints) : 0;
}

void Replay_ClearCaptureMarks() { std::memset(GameType_GetCaptureMarks(), 0, sizeof(CaptureMark) * CAPTURE_MARK_COUNT); }

void Replay_TickCaptureMarks() {
  GameType_ExpireCaptureMarks(Replay_GetCaptureLength());
  CaptureMark* marks = GameType_GetCaptureMarks();
  const float now = CMO::Now();
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) {
    CaptureMark& m = marks[i];
    if (!CaptureMark_InUse(m)) continue;
    // Scheduled times move to the tick that reaches them: a start of 5.00 seen at 5.02 becomes
    // 5.02. If the end has passed too, both get the same time.
    if (!(m.flags & CAPTURE_MARK_START_REACHED) && m.start_time <= now) {
      m.start_time = now;
      m.flags |= CAPTURE_MARK_START_REACHED;
    }
    if (!(m.flags & CAPTURE_MARK_END_REACHED) && m.end_time <= now) {
      m.end_time = now;
      m.flags |= CAPTURE_MARK_END_REACHED;
    }
  }
}

void Replay_FindCaptureRecord(int32_t, int32_t, GAME_ACTOR*, int32_t) {}
