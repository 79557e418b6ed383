// The audio streams' debug display: under the voice rows, for each stream
// its starvation line, a bar per channel buffer and one for the read
// buffer (filled as far as they hold data), then its item, chunk, read and
// segment lines.
#include <algorithm>

#include "audio/streams/audio_stream.h"
#include "audio/voice/voice_engine.h"
#include "engine/diag/debug_text.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"

namespace stream_debug_local {

constexpr float kLine = 16.0f;  // the debug font's glyph height
constexpr float kBar = 6.0f;
constexpr uint32_t kTextColour = 0xFFFFFFFFu;

struct PEN {
  float y;
  const KZAUDIOSTREAM* stream;
  int32_t lines;
};

// A box of `size` bytes, clamped to the screen, filled as far as `held`.
void Bar(float y, uint32_t size, uint32_t held) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || size == 0) return;
  GFX_MATERIAL_DESC material{};
  material.flags = GFX_DESC_ALL_PASSES | 15u << 1 | GFX_DESC_UNTEXTURED;
  material.colour0 = 0xFFFFFFFFu;
  material.alpha_function = 8;
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&material, 1);
  if (!node) return;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  const float width = static_cast<float>(back->width), height = static_cast<float>(back->height);
  Gfx_SetScreenConstants(writer, width, height);
  auto* v = reinterpret_cast<GFX_PLAIN_VERTEX*>(
      Gfx_BeginPrimitives(GFX_PRIMITIVE_QUADS, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (!v) return;
  const float longest = width - 2.0f * AUDIO_DEBUG_LEFT;
  const float length = std::clamp(static_cast<float>(size) / AUDIO_DEBUG_BYTES_PER_PIXEL, 1.0f, longest);
  const float filled = length * static_cast<float>(std::min(held, size)) / static_cast<float>(size);
  // Side by side: the boxes add where they overlap.
  Gfx_WritePlainBox(v, AUDIO_DEBUG_LEFT, y, AUDIO_DEBUG_LEFT + filled, y + kBar - 1.0f, AUDIO_DEBUG_BAR_COLOUR);
  Gfx_WritePlainBox(v + 4, AUDIO_DEBUG_LEFT + filled, y, AUDIO_DEBUG_LEFT + length, y + kBar - 1.0f,
                    AUDIO_DEBUG_FREE_COLOUR);
  Gfx_EndPrimitives(8);
}

void Line(const char* text, void* user) {
  PEN& pen = *static_cast<PEN*>(user);
  Util_DrawDebugText(text, 0, AUDIO_DEBUG_LEFT, pen.y, 0.0f, kTextColour, nullptr, nullptr, 0, 0);
  pen.y += kLine;
  if (pen.lines++ != 0) return;
  // The buffers follow the starvation line.
  const KZAUDIOSTREAM& s = *pen.stream;
  for (uint32_t c = 0; c < s.channel_count && c < uint32_t(AUDIO_STREAM_MAX_CHANNELS); ++c) {
    Bar(pen.y, s.channels[c].size, s.channels[c].queued);
    pen.y += kBar + 1.0f;
  }
  Bar(pen.y, s.read_size, s.used);
  pen.y += kBar + 1.0f;
}

}  // namespace stream_debug_local

void Audio_DrawStreamDebug() {
  if (!Audio_GetVoiceDebug()) return;
  namespace SD = stream_debug_local;
  SD::PEN pen{AUDIO_DEBUG_TOP + AUDIO_DEBUG_ROW * static_cast<float>(AUDIO_VOICE_COUNT) + SD::kLine, nullptr, 0};
  for (const KZAUDIOSTREAM* s = Audio_GetFirstStream(); s; s = s->next) {
    pen.stream = s;
    pen.lines = 0;
    Audio_FormatStreamDebug(s, &SD::Line, &pen);
  }
}
