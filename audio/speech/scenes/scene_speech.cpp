/*
 * Gives the staged scenes a package lookup for speech data, a four-value state read from a
 * stream's oldest item, and a level ramp whose time the caller advances.
 */
#include "engine/resource/resource_lookup.h"
#include "audio/speech/scenes/scene_speech.h"

#include <algorithm>

#include "audio/streams/sequence_stream.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"

// When no item is found, or it is not bound as asked, size is left untouched, so callers set it
// beforehand.
const uint8_t* Audio_FindSceneSpeechItem(uint32_t name_hash, uint32_t type, uint32_t* size, bool bound) {
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, name_hash, type, &context);
  if (!item || !context || !context->header) return nullptr;
  if (bound && !Util_IsResourceItemBound(context, item)) return nullptr;
  uint32_t extent = 0;
  const uint8_t* data = Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, &extent);
  if (size) *size = data ? extent : 0;
  return data;
}

int32_t Audio_GetSceneStreamState(const SEQUENCE_STREAM* stream) {
  if (!SEQUENCE_STREAM::IsBusy(stream)) return 0;
  const AUDIO_STREAM_ITEM* oldest = stream->audio.items.head;
  if (!oldest) return 0;
  switch (Audio_GetStreamItemStatus(&stream->audio, oldest->id)) {
    case AUDIO_ITEM_PLAYING:
      return 3;
    case AUDIO_ITEM_BUFFERED:
      return 2;
    case AUDIO_ITEM_BUFFERING:
      // 49152 played bytes still answer 1, and 49153 answer 2.
      return oldest->played < SCENE_STREAM_MIDDLE_BYTES ? 1 : 2;
    case AUDIO_ITEM_PENDING:
      return 1;
    default:
      return 0;
  }
}

float Audio_GetSceneDuckLevel(const SCENE_DUCK_RAMP& r) {
  if (!r.active) return 1.0f;
  // A ramp without length counts as finished. From 1.0 to 0.2 with 0.25 of 0.5 s gone, the level
  // is 0.6.
  const float t = r.duration > 0.0f ? r.time / r.duration : 1.0f;
  const float level = r.start + (r.target - r.start) * t;
  // The bounds are sorted so that rising and falling ramps both stop at the target when time
  // overruns.
  return std::clamp(level, std::min(r.start, r.target), std::max(r.start, r.target));
}

void Audio_StartSceneDuckRamp(SCENE_DUCK_RAMP* r, float target) {
  // Read before the fields change, so a ramp begun midway continues without a jump.
  const float reached = Audio_GetSceneDuckLevel(*r);
  r->start = reached;
  r->target = target;
  r->duration = SCENE_DUCK_SECONDS;
  r->time = 0.0f;
  r->active = 1;
}
