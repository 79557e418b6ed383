// The reads the event accessor families share: a node's kind, stamp and
// payload words through the game services' history entries, the history
// searches (newest of a kind, older and newer, within a node's possession
// or the whole history) and the value setters every row stores through. A
// missing service, node or part reads as none, 0 or null.
#pragma once
#include <cstdint>
#include <cstring>

#include "engine/memory/window.h"
#include "script/bind/script_value.h"

struct PLAYERDATA;

namespace event_reads {

inline const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }
inline const void* NodeOf(const SCRIPT_VALUE* v) { return v ? Script_GetValueObject(v) : nullptr; }
inline int32_t Kind(const void* n) { return n && S().Replay_GetEventId ? S().Replay_GetEventId(n) : 0; }
// The event clock stamp of a node, and the clock now.
inline float Stamp(const void* n) { return n && S().Replay_GetEventStamp ? S().Replay_GetEventStamp(n) : 0.0f; }
inline float Now() { return S().event_clock ? S().event_clock() : 0.0f; }
// Payload part 0 or 1 as the history counts them.
inline uint8_t* Part(const void* n, int32_t p) {
  return n && S().Replay_GetEventPart ? static_cast<uint8_t*>(const_cast<void*>(S().Replay_GetEventPart(n, p)))
                                      : nullptr;
}
inline uint32_t Word(const uint8_t* part, int32_t w) {
  uint32_t v = 0;
  if (part) std::memcpy(&v, part + 4 * w, 4);
  return v;
}
inline int32_t Int(const uint8_t* part, int32_t w) { return static_cast<int32_t>(Word(part, w)); }
inline float Real(const uint8_t* part, int32_t w) {
  const uint32_t v = Word(part, w);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
inline const PLAYERDATA* PlayerAt(const uint8_t* part, int32_t w) {
  const uint32_t ref = Word(part, w);
  return ref ? static_cast<const PLAYERDATA*>(Window_FromOffset(ref)) : nullptr;
}
inline int32_t PossessionOf(const void* n) {
  return n && S().Replay_GetPossessionOfEvent ? S().Replay_GetPossessionOfEvent(n) : -1;
}
inline int32_t CurrentPossession() { return S().Replay_GetPossessionIndex ? S().Replay_GetPossessionIndex() : -1; }

inline const void* NewestNode() { return S().newest_event ? S().newest_event() : nullptr; }
inline const void* Newest(int32_t k) { return S().Replay_FindEvent ? S().Replay_FindEvent(k) : nullptr; }
inline const void* OlderOf(const void* n, int32_t k) {
  return n && S().Replay_FindOlderEvent ? S().Replay_FindOlderEvent(n, k) : nullptr;
}
inline const void* OlderIn(const void* n, int32_t k) {
  return n && S().Replay_FindOlderEventInPossession ? S().Replay_FindOlderEventInPossession(n, k) : nullptr;
}
inline const void* NewerOf(const void* n, int32_t k) {
  return n && S().Replay_FindEventAfter ? S().Replay_FindEventAfter(n, k) : nullptr;
}
inline const void* NewerIn(const void* n, int32_t k) {
  return n && S().Replay_FindNewerEventInPossession ? S().Replay_FindNewerEventInPossession(n, k) : nullptr;
}
inline const void* NewestIn(int32_t k, int32_t possession) {
  return possession >= 0 && S().Replay_FindNewestEventInPossession
             ? S().Replay_FindNewestEventInPossession(k, possession)
             : nullptr;
}
inline const void* NewerLink(const void* n) {
  return n && S().Replay_GetNewerEvent ? S().Replay_GetNewerEvent(n) : nullptr;
}
inline const void* OlderLink(const void* n) {
  return n && S().Replay_GetOlderEvent ? S().Replay_GetOlderEvent(n) : nullptr;
}

inline int32_t SetInt(SCRIPT_VALUE* r, int32_t v) { return Script_SetIntValue(r, v, 0); }
inline int32_t SetBool(SCRIPT_VALUE* r, bool v) { return Script_SetBoolValue(r, v ? 1 : 0, 0); }
inline int32_t SetReal(SCRIPT_VALUE* r, float v) { return Script_SetFloatValue(r, 0, v); }
inline int32_t SetNode(SCRIPT_VALUE* r, const void* n) { return Script_SetPointerValueAlways(r, n, 0); }
// The self value whole under the row's result type: every facet of a node
// holds the node itself.
inline int32_t Facet(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  return Script_CopyValueWithType(r, self, 0);
}
// Seconds between a node and an older one; 0 (no value) when either is missing.
inline int32_t SecondsSince(const void* node, const void* older, SCRIPT_VALUE* r) {
  if (!node || !older) return 0;
  return SetReal(r, Stamp(node) - Stamp(older));
}

constexpr SCRIPT_FIELD_ROW ArgRow(uint32_t type, SCRIPT_ARGUMENT_ACCESSOR f) { return Script_ArgumentRow(type, f); }
constexpr SCRIPT_FIELD_ROW ObjRow(uint32_t type, SCRIPT_ACCESSOR f) { return Script_ObjectRow(type, f); }

}  // namespace event_reads
