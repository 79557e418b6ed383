#include "gameplay/gametype/core/game_type_current.h"

#include <cstring>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"

namespace game_type_current_local {
GAMETYPE_BASE* current = nullptr;
int32_t started = 0;
alignas(std::max_align_t) unsigned char storage[GAMETYPE_STORAGE_SIZE];

// The ring as construction leaves it: state 1 with no time, previous 0.
void ResetRing(GAMETYPE_BASE* type) {
  type->states[0] = GAMETYPE_STATE_ENTRY{0, 0.0f, 0};
  type->states[1] = GAMETYPE_STATE_ENTRY{1, 0.0f, 0};
  type->current = 1;
  type->previous = 0;
}

// Objects outside the storage block (a test's own) belong to their owner.
void Destroy(GAMETYPE_BASE* type) {
  if (type && static_cast<void*>(type) == static_cast<void*>(storage)) type->~GAMETYPE_BASE();
}
}  // namespace game_type_current_local

namespace GTC = game_type_current_local;

void GameType_StreamCopy(GAMETYPE_SNAPSHOT_STREAM* stream, void* object, uint32_t n) {
  if (!stream || stream->cursor > stream->size || n > stream->size - stream->cursor) return;
  if (stream->mode == GAMETYPE_STREAM_WRITE) std::memcpy(stream->start + stream->cursor, object, n);
  else if (stream->mode == GAMETYPE_STREAM_READ) std::memcpy(object, stream->start + stream->cursor, n);
  stream->cursor += n;
}

GAMETYPE_BASE::GAMETYPE_BASE() {
  GameType_InitRules(&rules);
  GTC::ResetRing(this);
}
GAMETYPE_BASE::GAMETYPE_BASE(const GameTypeRules& r) : rules(r) { GTC::ResetRing(this); }

int32_t GAMETYPE_BASE::Reset() {
  GTC::ResetRing(this);
  return 0;
}

void GAMETYPE_BASE::Update() {
  states[current].seconds += GameTimer_GetLastStep();
  UpdateState(states[current].id);
}

void GAMETYPE_BASE::Serialize(GAMETYPE_SNAPSHOT_STREAM* stream) {
  GameType_StreamCopy(stream, &rules, sizeof rules);
  GameType_StreamCopy(stream, &states[current], sizeof(GAMETYPE_STATE_ENTRY));
  GameType_StreamCopy(stream, &states[previous], sizeof(GAMETYPE_STATE_ENTRY));
}

GAMETYPE_BASE* GameType_GetCurrent() { return GTC::current; }

void GameType_SetCurrent(GAMETYPE_BASE* type) {
  if (type == GTC::current) return;
  GTC::Destroy(GTC::current);
  GTC::current = type;
}

void GameType_DestroyCurrent() {
  GTC::Destroy(GTC::current);
  GTC::current = nullptr;
  GTC::started = 0;
}

int32_t GameType_GetCurrentKind() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? type->GetKind() : 0;
}

void* GameType_GetObjectStorage(size_t) { return GTC::storage; }

int32_t GameType_IsStarted() { return GTC::started; }
void GameType_SetStarted(int32_t started) { GTC::started = started ? 1 : 0; }
