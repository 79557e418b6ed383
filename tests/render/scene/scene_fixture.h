// Scene records from the writer, copied into window pages and bound there,
// the writer's small definition the node tests share and a scene with a
// font and text objects.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "tools/font/font_writer.h"
#include "tools/scene/scene_writer.h"

namespace scene_fixture {

inline uint32_t H(const char16_t* name) { return Util_HashWideString(name, 0x7fffffff); }

// Bytes in window pages, freed with the block.
struct WINDOW_BLOCK {
  uint8_t* bytes = nullptr;
  uint32_t size = 0;
  uint64_t pages = 0;
  explicit WINDOW_BLOCK(const std::vector<uint8_t>& content, uint32_t room = 0) {
    size = static_cast<uint32_t>(content.size());
    pages = size + room + 64;
    bytes = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
    if (bytes) std::memcpy(bytes, content.data(), content.size());
  }
  explicit WINDOW_BLOCK(uint32_t bytes_wanted) : size(bytes_wanted), pages(bytes_wanted + 64) {
    bytes = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
    if (bytes) std::memset(bytes, 0, pages);
  }
  ~WINDOW_BLOCK() {
    if (bytes) Window_FreePages(bytes, pages);
  }
  WINDOW_BLOCK(const WINDOW_BLOCK&) = delete;
  WINDOW_BLOCK& operator=(const WINDOW_BLOCK&) = delete;
  GFX_SCENE_INSTANCE* Scene() const { return reinterpret_cast<GFX_SCENE_INSTANCE*>(bytes); }
};

// A bound scene, unbound at the end of the scope.
struct BOUND_SCENE {
  WINDOW_BLOCK block;
  int bound = 0;
  explicit BOUND_SCENE(const scene_writer::SCENE& s) : block(scene_writer::SceneWriter_Build(s)) {
    bound = Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr);
  }
  ~BOUND_SCENE() {
    if (bound) Gfx_UnbindSceneData(block.Scene(), nullptr);
  }
  GFX_SCENE_INSTANCE* operator->() const { return block.Scene(); }
  GFX_SCENE_NODE* Node(int32_t i) const { return block.Scene()->Nodes() + i; }
};

// The node data of the shared definition: 64 bytes.
//   0 "Fade" float (format bit 15), link at 24
//   4 "Glow" float, no bit 15
//   8 "Tint" float4 at 8, alias: packed colour "Tint" at 48
//  52 "Level" signed integer, scale 256
//  56 "Weight" float, link at 0? (none)
constexpr uint16_t kDataSize = 64;
inline scene_writer::DEFINITION SharedDefinition() {
  using namespace scene_writer;
  DEFINITION d;
  d.name_hash = H(u"shared");
  d.data_size = kDataSize;
  PARAMETER fade;
  fade.name_hash = H(u"Fade");
  fade.format = FormatWord(4, 32, 0, 1, 1, 1, 1, 1);
  fade.value_offset = 0;
  fade.link_offset = 24;
  PARAMETER glow;
  glow.name_hash = H(u"Glow");
  glow.value_offset = 4;
  PARAMETER tint;
  tint.name_hash = H(u"Tint");
  tint.type_hash = 0x0f14fd0cu;
  tint.flags = Flags(0, 1);
  tint.stride = 16;
  tint.value_offset = 8;
  tint.format = 0x00c30204u;
  PARAMETER packed;
  packed.name_hash = H(u"Tint");
  packed.type_hash = 0x0f14fd0cu;
  packed.flags = Flags(4, 2);
  packed.scale = 255.0f;
  packed.value_offset = 48;
  packed.format = 0x00c20081u;
  tint.aliases.push_back(packed);
  PARAMETER level;
  level.name_hash = H(u"Level");
  level.type_hash = 0x1451dab1u;
  level.flags = Flags(1, 0);
  level.scale = 256.0f;
  level.value_offset = 52;
  d.parameters = {fade, glow, tint, level};
  return d;
}

inline scene_writer::SCENE SharedScene(int nodes) {
  scene_writer::SCENE s;
  s.name = u"shared scene";
  s.definitions.push_back(SharedDefinition());
  for (int i = 0; i < nodes; ++i) {
    scene_writer::NODE n;
    n.name_hash = H(u"node") + static_cast<uint32_t>(i);
    n.definition = 0;
    n.data.assign(kDataSize, 0);
    s.nodes.push_back(n);
  }
  return s;
}

// Math-node data of five slots: an external parameter (float 1), an
// exported parameter (float 0) driving node 1's "Fade", part 0's joint
// "root" and weight "lift", and a local float.
inline scene_writer::MATHNODE MathNode() {
  scene_writer::MATHNODE m;
  m.present = 1;
  m.constants = {1, 2, 3, 4};
  m.locals = {5};
  m.parameters = {0.25f, 0.75f};
  m.slots = {{H(u"a"), 0u << 8 | 0xC0}, {H(u"b"), 1u << 8 | 0xC0}, {H(u"c"), 2u << 8 | 0xC0},
             {H(u"e"), 3u << 8 | 0xC0}, {H(u"d"), 0u << 8}};
  m.indirect_count = 4;
  m.bindings = {{3, 1, 0, 0}, {2, 1, H(u"Fade"), 0}, {0, 0, H(u"root"), 0}, {1, 0, H(u"lift"), 0}};
  return m;
}

inline scene_writer::COMPONENT Constant(float v) {
  scene_writer::COMPONENT c;
  c.present = 1;
  c.constant = 1;
  c.value = v;
  return c;
}
inline scene_writer::COMPONENT Curve(std::vector<float> keys, std::vector<float> segments, int looping = 0) {
  scene_writer::COMPONENT c;
  c.present = 1;
  c.curve.keys = std::move(keys);
  c.curve.segments = std::move(segments);
  c.curve.looping = looping;
  return c;
}

// A scene with one font, its page and glyph material, and two text
// objects: "label" in green with its box from (8, 8) to (24, 24), and one
// with no name. The font has glyphs 0x0001, 'A' and 'V' (advances 9, 6, 6;
// A V kerned by -2), all quad 0 on page "page" of set 1; the glyph
// material "glyphs" holds that quad, 16 x 16 over the whole page; the page
// is 4 x 4 A8R8G8B8, its left half red, its right half black.
inline scene_writer::SCENE TextScene() {
  FONT_DESCRIPTION f;
  f.glyphs = {FONT_WRITER_GLYPH{0x0001, 9, {0, 0}, {0, 0}}, FONT_WRITER_GLYPH{'A', 6, {0, 0}, {0, 0}},
              FONT_WRITER_GLYPH{'V', 6, {0, 0}, {0, 0}}};
  f.kerning = {{'A', 'V', -2.0f}};
  f.page_hashes[0] = {H(u"page")};
  f.material_hash = H(u"glyphs");
  f.line_height = 16.0f;
  std::vector<uint8_t> font;
  EXPECT_EQ(FontWriter_Build(f, &font), 1);
  // The shared data (0-63), the glyph material's enable word (64) and its
  // part record (80).
  scene_writer::SCENE s = SharedScene(1);
  s.definitions[0].data_size = 96;
  for (auto& n : s.nodes) n.data.resize(96, 0);
  scene_writer::MATERIAL glyphs;
  glyphs.name_hash = H(u"glyphs");
  glyphs.enable_offset = 64;
  scene_writer::PART part;
  part.name_hash = H(u"set1");
  part.record_offset = 80;
  const float quad[16] = {0, 0, 0, 0, 16, 0, 1, 0, 16, 16, 1, 1, 0, 16, 0, 1};
  part.constants.resize(sizeof quad);
  std::memcpy(part.constants.data(), quad, sizeof quad);
  glyphs.parts.push_back(part);
  s.definitions[0].materials.push_back(glyphs);
  s.fonts = {font};
  scene_writer::TEXTURE page;
  page.name_hash = H(u"page");
  page.width = page.height = 4;
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t texel = i % 4 < 2 ? 0xffff0000u : 0xff000000u;
    for (int b = 0; b < 4; ++b) page.pixels.push_back(static_cast<uint8_t>(texel >> (8 * b)));
  }
  s.textures = {page};
  scene_writer::TEXT label;
  label.name = u"label";
  label.box[0] = label.box[2] = 8.0f;
  label.box[1] = label.box[3] = 24.0f;
  label.colour = 0xff00ff00u;
  s.texts = {label, scene_writer::TEXT{}};
  return s;
}

inline float FloatAt(const GFX_SCENE_NODE* n, uint32_t offset) {
  float f;
  std::memcpy(&f, n->data.get() + offset, 4);
  return f;
}

}  // namespace scene_fixture
