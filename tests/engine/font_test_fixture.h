// Shared pieces of the font and text layout tests: a font written by the
// project's writer and bound in the address window, and a render-services
// table that records what the font code asks of the renderer.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/font/font.h"
#include "engine/font/font_services.h"
#include "engine/memory/window.h"
#include "tools/font/font_writer.h"

namespace font_test {

// A renderer that records. Textures are the references hash | 1 of the
// hashes it knows; every known texture is 64 x 32.
struct RECORDING_RENDERER {
  uint32_t capability = 768;
  std::vector<uint32_t> known_textures;
  uint32_t material_hash = 0;
  std::vector<uint32_t> sampled;
  struct PARAMETER {
    uint32_t texture, hash;
    float value[4];
  };
  std::vector<PARAMETER> parameters;
  std::vector<KZTEXT_GLYPH_QUAD> quads;
  bool has_view = false;
  float view_projection[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  float viewport[2] = {640, 480};

  static RECORDING_RENDERER*& Current() {
    static RECORDING_RENDERER* current = nullptr;
    return current;
  }
  static uint32_t Capability() { return Current()->capability; }
  static uint32_t FindTexture(void*, uint32_t hash) {
    for (uint32_t known : Current()->known_textures)
      if (known == hash) return hash | 1;
    return 0;
  }
  static uint32_t FindMaterial(void*, uint32_t hash) { return hash == Current()->material_hash ? hash | 1 : 0; }
  static void Sample(uint32_t texture) { Current()->sampled.push_back(texture); }
  static int TextureSize(uint32_t, uint32_t* width, uint32_t* height) {
    *width = 64;
    *height = 32;
    return 1;
  }
  static void SetParameter(uint32_t texture, uint32_t hash, const float value[4]) {
    PARAMETER p{texture, hash, {value[0], value[1], value[2], value[3]}};
    Current()->parameters.push_back(p);
  }
  static int ViewProjection(float out[4][4], float size[2]) {
    if (!Current()->has_view) return 0;
    std::memcpy(out, Current()->view_projection, sizeof(Current()->view_projection));
    size[0] = Current()->viewport[0];
    size[1] = Current()->viewport[1];
    return 1;
  }
  static void Draw(const KZTEXT_GLYPH_QUAD* quad) { Current()->quads.push_back(*quad); }

  KZTEXT_RENDER_SERVICES table{&Capability, &FindTexture, &FindMaterial, &Sample,
                               &TextureSize, &SetParameter, &ViewProjection, &Draw};

  RECORDING_RENDERER() {
    Current() = this;
    Util_SetTextRenderServices(&table);
  }
  ~RECORDING_RENDERER() {
    Util_SetTextRenderServices(nullptr);
    Current() = nullptr;
  }
};

// Font bytes in the address window; freed with the object.
struct WINDOW_FONT {
  uint8_t* data = nullptr;
  uint64_t size = 0;

  explicit WINDOW_FONT(const std::vector<uint8_t>& bytes) {
    size = bytes.size();
    data = static_cast<uint8_t*>(Window_AllocPages(size ? size : 1, 1));
    if (data && size) std::memcpy(data, bytes.data(), size);
  }
  explicit WINDOW_FONT(const FONT_DESCRIPTION& description) : WINDOW_FONT(Build(description)) {}
  ~WINDOW_FONT() {
    if (data) Window_FreePages(data, size ? size : 1);
  }
  WINDOW_FONT(const WINDOW_FONT&) = delete;
  WINDOW_FONT& operator=(const WINDOW_FONT&) = delete;

  static std::vector<uint8_t> Build(const FONT_DESCRIPTION& description) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(FontWriter_Build(description, &bytes), 1);
    return bytes;
  }
  KZFONT_DATA* font() const { return reinterpret_cast<KZFONT_DATA*>(data); }
  int Bind(void* scene = nullptr) const { return Util_BindFontData(font(), scene, data, size); }
};

// Glyph quads carry the character's code as their set 1 quad index, so a
// recorded quad says which character it drew.
inline FONT_WRITER_GLYPH Glyph(char16_t code, float advance, uint16_t page = 0) {
  FONT_WRITER_GLYPH g;
  g.code = code;
  g.advance = advance;
  g.quad[0] = code;
  g.quad[1] = code;
  g.page[0] = page;
  g.page[1] = page;
  return g;
}

}  // namespace font_test
