#include "audio/voice/voice_local.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"

void Audio_DrawVoiceDebug() {
  if (!voice_local::G().debug) return;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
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
  uint32_t quads = 0;
  for (const AUDIO_VOICE& voice : voice_local::G().voices) {
    const float top = AUDIO_DEBUG_TOP + AUDIO_DEBUG_ROW * static_cast<float>(voice.index);
    const float bottom = top + AUDIO_DEBUG_ROW - 1.0f;
    const uint32_t bytes =
        voice.data_start && voice.data_end > voice.data_start ? static_cast<uint32_t>(voice.data_end - voice.data_start) : 0;
    if (!voice.in_use) {
      Gfx_WritePlainBox(v + 4 * quads++, AUDIO_DEBUG_LEFT, top, AUDIO_DEBUG_LEFT + AUDIO_DEBUG_ROW - 1.0f, bottom,
             AUDIO_DEBUG_FREE_COLOUR);
      continue;
    }
    float length = static_cast<float>(bytes) / AUDIO_DEBUG_BYTES_PER_PIXEL;
    if (length > longest) length = longest;
    if (length < 1.0f) length = 1.0f;
    Gfx_WritePlainBox(v + 4 * quads++, AUDIO_DEBUG_LEFT, top, AUDIO_DEBUG_LEFT + length, bottom, AUDIO_DEBUG_BAR_COLOUR);
    const float played = bytes ? static_cast<float>(voice.consumed % bytes) / static_cast<float>(bytes) : 0.0f;
    const float at = AUDIO_DEBUG_LEFT + length * played;
    Gfx_WritePlainBox(v + 4 * quads++, at, top, at + AUDIO_DEBUG_MARK_WIDTH, bottom, AUDIO_DEBUG_MARK_COLOUR);
  }
  Gfx_EndPrimitives(4 * quads);
}
