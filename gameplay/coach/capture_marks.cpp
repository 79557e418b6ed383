#include "gameplay/coach/capture_marks.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"

namespace capture_marks_local {

CaptureMark marks[CAPTURE_MARK_COUNT];
CAPTURE_MARK_SERVICES services{};

float Now() { return services.Replay_GetElapsedTime ? services.Replay_GetElapsedTime() : 0.0f; }

int32_t SignExtend(uint32_t value, int32_t bits) {
  const uint32_t sign = 1u << (bits - 1);
  value &= (1u << bits) - 1u;
  return static_cast<int32_t>((value ^ sign) - sign);
}

}  // namespace capture_marks_local
namespace CML = capture_marks_local;

uint32_t CaptureMark_PackHints(int32_t actor_flag, int32_t a, int32_t b, int32_t c) {
  return (actor_flag ? 1u : 0u) | ((static_cast<uint32_t>(a) & 0xFu) << 1) | ((static_cast<uint32_t>(b) & 0x3Fu) << 5) |
         ((static_cast<uint32_t>(c) & 0x3Fu) << 11);
}
int32_t CaptureMark_HintA(uint32_t hints) { return CML::SignExtend(hints >> 1, 4); }
int32_t CaptureMark_HintB(uint32_t hints) { return CML::SignExtend(hints >> 5, 6); }
int32_t CaptureMark_HintC(uint32_t hints) { return CML::SignExtend(hints >> 11, 6); }

int32_t CaptureMark_KindOfActor(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER: return 1;
    case ACTOR_KIND_BENCH: return 2;
    case ACTOR_KIND_COACH: return 3;
    case ACTOR_KIND_MASCOT: return 4;
    case ACTOR_KIND_CHEERLEADER: return 5;
    default: return 0;
  }
}

int32_t CaptureMark_ActorFlag(const GAME_ACTOR* actor) {
  return actor && actor->anim_player && (actor->anim_player->clip_word & 0x10u) ? 1 : 0;
}

void GameType_SetCaptureMarkServices(const CAPTURE_MARK_SERVICES* services) {
  CML::services = services ? *services : CAPTURE_MARK_SERVICES{};
}
const CAPTURE_MARK_SERVICES* GameType_GetCaptureMarkServices() { return &CML::services; }

CaptureMark* GameType_GetCaptureMarks() { return CML::marks; }

void GameType_ExpireCaptureMarks(float window) {
  if (CML::services.Overlay_IsPresentationBlocked && CML::services.Overlay_IsPresentationBlocked()) window = 8.0f;
  const float threshold = CML::Now() - window - 1.0f;
  for (CaptureMark& m : CML::marks)
    if (CaptureMark_InUse(m) && m.start_time <= threshold) m.flags &= ~CAPTURE_MARK_IN_USE;
}

void GameType_CloseOpenCaptureMarks(int32_t drop_only) {
  for (CaptureMark& m : CML::marks) {
    if (!CaptureMark_InUse(m)) continue;
    const float age = CML::Now() - m.start_time;
    const int32_t cls = CaptureMark_Class(m);
    if (!drop_only && m.end_time == CAPTURE_MARK_OPEN && CaptureMark_Kind(m) == 1 && cls != 9 && cls != 10 &&
        age >= CAPTURE_MARK_MIN_STOPPAGE_AGE) {
      m.end_time = CML::Now();
      if (m.actor && !CaptureMark_ActorFlag(m.actor)) m.hints &= ~1u;
      if (CML::services.Replay_AppendZeroEvent) CML::services.Replay_AppendZeroEvent(CAPTURE_MARK_CLOSE_EVENT);
    } else if (m.end_time == CAPTURE_MARK_OPEN || m.end_time > CML::Now()) {
      m.flags &= ~CAPTURE_MARK_IN_USE;
    }
  }
}
