// A scene's text objects: bound in place with their scene, found by name,
// printed through the text object with the scene's font, driven by
// channels, and unbound to their stored bytes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/font/font.h"
#include "engine/font/font_services.h"
#include "render/resource/texture.h"
#include "render/scene/scene.h"
#include "render/scene/scene_text.h"
#include "render/text/text_services.h"
#include "tests/render/scene/scene_fixture.h"

namespace scene_text_test {
namespace {

using scene_fixture::H;
using scene_fixture::WINDOW_BLOCK;

// The renderer's text services with the glyph draws recorded instead.
struct RECORDED_GLYPHS {
  RECORDED_GLYPHS() : kept(Util_GetTextRenderServices()) {
    services = *Gfx_GetTextServices();
    services.draw_glyph_quad = [](const KZTEXT_GLYPH_QUAD* q) { Quads().push_back(*q); };
    Quads().clear();
    Util_SetTextRenderServices(&services);
  }
  ~RECORDED_GLYPHS() { Util_SetTextRenderServices(kept); }
  static std::vector<KZTEXT_GLYPH_QUAD>& Quads() {
    static std::vector<KZTEXT_GLYPH_QUAD> quads;
    return quads;
  }
  const KZTEXT_RENDER_SERVICES* kept;
  KZTEXT_RENDER_SERVICES services{};
};

GFX_SCENE_TEXT* Texts(const WINDOW_BLOCK& block) { return Gfx_ScenePtr<GFX_SCENE_TEXT>(block.Scene()->texts); }

TEST(SceneText, ABoundTextObjectPrintsItsGlyphsWithTheScenesFontAndUnbindsToItsStoredBytes) {
  RECORDED_GLYPHS glyphs;
  const std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(scene_fixture::TextScene());
  WINDOW_BLOCK block(stored);
  ASSERT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 1);
  GFX_SCENE_TEXT* label = &Texts(block)[0];
  ASSERT_NE(Gfx_GetSceneTextInterface(), 0u);
  EXPECT_EQ(label->interface_word, Gfx_GetSceneTextInterface());
  EXPECT_EQ(Texts(block)[1].interface_word, Gfx_GetSceneTextInterface()) << "a text without a name binds too";
  EXPECT_EQ(Gfx_FindSceneText(block.Scene(), H(u"label")), label);
  EXPECT_EQ(Gfx_FindSceneText(block.Scene(), H(u"")), nullptr) << "the unnamed one is found by no name";
  EXPECT_EQ(Gfx_FindSceneText(block.Scene(), H(u"other")), nullptr);

  // No font yet: the print runs and draws nothing.
  EXPECT_EQ(Gfx_PrintSceneString(label, u"AV"), 1);
  EXPECT_TRUE(RECORDED_GLYPHS::Quads().empty());
  const auto* font = Gfx_ScenePtr<const KZFONT_DATA>(block.Scene()->fonts);
  label->font = font;
  ASSERT_EQ(Gfx_PrintSceneString(label, u"AV"), 1);
  const std::vector<KZTEXT_GLYPH_QUAD>& quads = RECORDED_GLYPHS::Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].origin[0], 8.0f) << "the box's left";
  EXPECT_EQ(quads[0].origin[1], 8.0f) << "its top";
  EXPECT_EQ(quads[1].origin[0], 12.0f) << "A's advance, kerned before V";
  for (const KZTEXT_GLYPH_QUAD& q : quads) {
    EXPECT_EQ(q.colour, 0xff00ff00u);
    EXPECT_EQ(q.material, font->material);
    EXPECT_EQ(q.texture, Window_ToOffset(Gfx_FindSceneTexture(block.Scene(), H(u"page"))));
  }
  ASSERT_NE(font->material, 0u);
  EXPECT_EQ(Gfx_MeasureSceneString(label, u"AV"), 1);
  EXPECT_EQ(label->pen[0], 18.0f) << "the pen ends where the measured line does";
  EXPECT_EQ(label->measure_only, 0);
  EXPECT_EQ(quads.size(), 2u) << "measuring draws nothing";

  const auto* page = reinterpret_cast<uint8_t*>(Gfx_FindSceneTexture(block.Scene(), H(u"page")));
  Gfx_UnbindSceneData(block.Scene(), nullptr);
  EXPECT_EQ(Gfx_PrintSceneString(label, u"AV"), 0) << "an unbound record does nothing";
  // As stored but the pen (the object's own state) and the sampler states
  // the font set on its page.
  const size_t pen = static_cast<size_t>(reinterpret_cast<uint8_t*>(label->pen) - block.bytes);
  std::memcpy(block.bytes + pen, stored.data() + pen, 8);
  const size_t sampler = static_cast<size_t>(page - block.bytes) + offsetof(GFX_TEXTURE, sampler);
  std::memcpy(block.bytes + sampler, stored.data() + sampler, sizeof(GFX_SAMPLER_BLOCK));
  size_t first = 0;
  while (first < stored.size() && block.bytes[first] == stored[first]) ++first;
  EXPECT_EQ(first, stored.size()) << "first changed byte";
}

// Stored records that are refused whole, the block left as it was.
TEST(SceneText, AStoredTextObjectHoldingAnAddressOrABadNameIsRefused) {
  const std::vector<uint8_t> good = scene_writer::SceneWriter_Build(scene_fixture::TextScene());
  uint32_t records;
  std::memcpy(&records, good.data() + 156, 4);
  records += 156 - 1;
  const uint32_t name = records + uint32_t{offsetof(GFX_SCENE_TEXT, name)};
  const uint32_t size = static_cast<uint32_t>(good.size());
  const struct {
    const char* what;
    uint32_t at, value;
    int unterminated;  // the block's last two bytes made text
  } cases[] = {
      {"an interface word", records, 4, 0},
      {"a font", records + uint32_t{offsetof(GFX_SCENE_TEXT, font)}, 16, 0},
      {"a name past the block", name, size - name + 1, 0},
      {"a name inside its own record", name, 1u - uint32_t{offsetof(GFX_SCENE_TEXT, name)} + 16, 0},
      {"a name running to the block's end unterminated", name, size - 2 - name + 1, 1},
      {"a count past the block", 152, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + c.at, &c.value, 4);
    if (c.unterminated) bad[size - 2] = bad[size - 1] = 'x';
    WINDOW_BLOCK block(bad);
    EXPECT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 0);
    EXPECT_EQ(std::memcmp(block.bytes, bad.data(), bad.size()), 0);
  }
}

// Text channels (kind 18) find their record by the name at 208: the alpha
// key re-types its channel to drive the colour at 112 alone, the transform
// key writes the 4 x 4 at 32; unbinding gives the stored type word back.
// An alpha channel of two components would be read apart from how it was
// checked: refused.
scene_writer::SCENE TextChannelScene() {
  scene_writer::SCENE s = scene_fixture::TextScene();
  s.end_time = 2.0f;
  scene_writer::CHANNEL alpha;
  alpha.key1 = H(u"label");
  alpha.key2 = 0x0ced9417u;
  alpha.target_kind = 18;
  alpha.components = {scene_fixture::Curve({0.0f, 2.0f}, {0, 0, 0.5f, 0})};
  scene_writer::CHANNEL move = alpha;
  move.key2 = 0xff9f44f9u;
  move.value_kind = 1;  // transform
  move.components = {scene_fixture::Constant(5.0f)};
  s.channels = {alpha, move};
  return s;
}

TEST(SceneText, TextChannelsDriveTheNamedRecordsAlphaAndTransform) {
  const std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(TextChannelScene());
  WINDOW_BLOCK block(stored);
  ASSERT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 1);
  GFX_SCENE_INSTANCE* scene = block.Scene();
  GFX_SCENE_TEXT* label = Gfx_FindSceneText(scene, H(u"label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(scene->Channels()[0].target, Window_ToOffset(&label->colour));
  EXPECT_EQ(scene->Channels()[1].target, Window_ToOffset(label->transform)) << "the transform has room for 64 bytes";
  EXPECT_EQ(label->colour, 0x0000ff00u) << "time 0: alpha 0";
  EXPECT_EQ(label->transform[3][0], 5.0f);
  scene->SetTime(1, 2.0f);
  EXPECT_EQ(label->colour, 0xff00ff00u) << "time 2: alpha 1";
  Gfx_UnbindSceneData(scene, nullptr);
  // As stored but the current time and the fields the channels drive.
  std::memcpy(block.bytes + 8, stored.data() + 8, 4);
  const size_t record = static_cast<size_t>(reinterpret_cast<uint8_t*>(label) - block.bytes);
  std::memcpy(block.bytes + record, stored.data() + record, sizeof(GFX_SCENE_TEXT));
  size_t first = 0;
  while (first < stored.size() && block.bytes[first] == stored[first]) ++first;
  EXPECT_EQ(first, stored.size()) << "first changed byte";

  scene_writer::SCENE two = TextChannelScene();
  two.channels[0].components.push_back(scene_fixture::Constant(1.0f));
  const std::vector<uint8_t> bad = scene_writer::SceneWriter_Build(two);
  WINDOW_BLOCK refused(bad);
  EXPECT_EQ(Gfx_BindSceneData(refused.Scene(), refused.size, nullptr, nullptr), 0);
  EXPECT_EQ(std::memcmp(refused.bytes, bad.data(), bad.size()), 0);
}

}  // namespace
}  // namespace scene_text_test
