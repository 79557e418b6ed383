/*
 * Builds scenes with the scene writer, copies the bytes into window pages, binds them in place,
 * looks at the bound records and compares the block with the stored bytes. Binding rewrites the
 * record itself, so each test keeps the writer's output as the reference and gives the binder a
 * copy. Scenes that bind must come back byte for byte after unbinding, apart from sampler states a
 * font sets on its page texture. Damaged scenes must be refused with the block unchanged. The text
 * services and the scene module's definition count are shared by the whole program, so tests
 * restore the first and measure the second as a difference.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/resource/resource_handler.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_module.h"
#include "render/scene/scene_node.h"
#include "engine/font/font.h"
#include "engine/font/font_services.h"
#include "render/device/headless_device.h"
#include "render/math/math_node.h"
#include "render/resource/texture.h"
#include "render/scene/scene.h"
#include "render/scene/scene_instance.h"
#include "render/text/text_services.h"
#include "tools/font/font_writer.h"
#include "tests/render/scene/scene_fixture.h"

namespace {

using scene_fixture::BOUND_SCENE;
using scene_fixture::H;
using scene_fixture::WINDOW_BLOCK;

using scene_fixture::Constant;
using scene_fixture::Curve;

// A value channel (target kind 15) of one float; its stored value is the
// curve's value at the start so that binding writes the same bytes.
scene_writer::CHANNEL FloatChannel(uint32_t key1, float at_start, scene_writer::COMPONENT c) {
  scene_writer::CHANNEL ch;
  ch.key1 = key1;
  ch.target_kind = 15;
  ch.value_kind = 0;
  ch.components = {c};
  // The storage must have its four bytes before the copy, since the copy writes through data() and
  // does not grow the vector.
  ch.value.resize(4);
  std::memcpy(ch.value.data(), &at_start, 4);
  return ch;
}

// A scene carrying a font (both glyph sets, kerning, case maps) and its
// glyph material: set 1's quads in the first part's constants, set 2's in
// the second's. Below capability 768 binding drops set 2 from the record;
// unbinding puts it back.
scene_writer::SCENE FontScene() {
  FONT_DESCRIPTION f;
  // The first pair of each glyph is its quad in set 1 and set 2, the second pair its page in each
  // set. 'V' is quad 2 of set 1 on the second page (page1b) and quad 1 of set 2 on page2, so the
  // constants below need three and two quads.
  f.glyphs = {FONT_WRITER_GLYPH{0x0001, 9, {0, 0}, {0, 0}}, FONT_WRITER_GLYPH{'A', 6, {1, 1}, {0, 0}},
              FONT_WRITER_GLYPH{'V', 6, {2, 1}, {1, 0}}};
  f.kerning = {{'A', 'V', -2.0f}};
  f.case_map_a = {{'a', 'A'}};
  f.case_map_b = {{'A', 'a'}};
  f.page_hashes[0] = {H(u"page1a"), H(u"page1b")};
  f.page_hashes[1] = {H(u"page2")};
  f.texture_parameter_hash[0] = H(u"param1");
  f.texture_parameter_hash[1] = H(u"param2");
  f.material_hash = H(u"glyphs");
  f.line_height = 10.0f;
  std::vector<uint8_t> font;
  EXPECT_EQ(FontWriter_Build(f, &font), 1);
  // The shared data (0-63), then the material's enable word (64) and the
  // two part records (80, 96).
  scene_writer::SCENE s = scene_fixture::SharedScene(1);
  // The definition's data size and the data of each node have to grow together. SharedScene leaves
  // both at 64 bytes, which ends before the enable word and the part records.
  s.definitions[0].data_size = 128;
  for (auto& n : s.nodes) n.data.resize(128, 0);
  scene_writer::MATERIAL glyphs;
  glyphs.name_hash = H(u"glyphs");
  glyphs.enable_offset = 64;
  for (int set = 0; set < 2; ++set) {
    scene_writer::PART part;
    part.name_hash = H(set ? u"set2" : u"set1");
    part.record_offset = static_cast<uint16_t>(80 + 16 * set);
    // Three quads for set 1 and two for set 2, the highest quad index a glyph uses in each set
    // plus one.
    part.constants.resize((set ? 2 : 3) * sizeof(GFX_GLYPH_GEOMETRY));
    for (size_t i = 0; i < part.constants.size() / 4; ++i) {
      // Each float holds its own index, plus 100 in set 2, so a value read back tells its set and
      // position. A quad is 16 floats: quad 2 of set 1 starts at 32, quad 0 of set 2 at 100. The
      // ranges 0-47 and 100-131 do not meet.
      const float v = static_cast<float>(set * 100 + i);
      std::memcpy(part.constants.data() + 4 * i, &v, 4);
    }
    glyphs.parts.push_back(part);
  }
  s.definitions[0].materials.push_back(glyphs);
  // The same font twice gives two records that must each resolve to the one glyph material.
  s.fonts = {font, font};
  return s;
}

// Every writer fixture the round trip covers.
// The header's field at `offset` as a stored block's byte offset.
uint32_t StoredTarget(const std::vector<uint8_t>& b, uint32_t field) {
  // A stored pointer is the distance from its own field to the target, plus one. A word of 41 in
  // the field at 44 leads to 44 + 41 - 1 = 84. Nothing is checked here, so the field must hold a
  // pointer the writer filled.
  uint32_t v;
  std::memcpy(&v, b.data() + field, 4);
  return field + v - 1;
}

std::vector<scene_writer::SCENE> WriterFixtures() {
  // The order is what a failure message's index refers to: 0 the empty scene, 1 shared nodes, 2
  // animated, 3 math node, 4 slots and materials, 5 fonts, 6 text. Add new scenes at the end to
  // keep these numbers.
  std::vector<scene_writer::SCENE> all;
  all.push_back(scene_writer::SCENE{});
  all.push_back(scene_fixture::SharedScene(3));
  scene_writer::SCENE animated = scene_fixture::SharedScene(1);
  animated.start_time = 0.0f;
  animated.end_time = 2.0f;
  // The last number of a segment is its value at the segment's first key, so this curve is 0.5 at
  // time 0 and equals the stored value. A different stored value would be overwritten when binding
  // evaluates the channel, and the round trip would report a changed byte.
  animated.channels.push_back(FloatChannel(H(u"value"), 0.5f, Curve({0.0f, 2.0f}, {0, 0, 1, 0.5f})));
  animated.channels.push_back(FloatChannel(H(u"fixed"), 3.0f, Constant(3.0f)));
  animated.cameras.push_back(scene_writer::ITEM{u"camera", 0});
  animated.items2.push_back(scene_writer::ITEM{u"light", 0});
  animated.items3.push_back(scene_writer::ITEM{u"prop", 0});
  all.push_back(animated);
  scene_writer::SCENE rigged = scene_fixture::SharedScene(2);
  rigged.mathnode = scene_fixture::MathNode();
  all.push_back(rigged);
  // Data of 192 bytes: the shared values (0-56), the material's enable
  // word (60), a slot binding (64) with its states (84-140), a render
  // state (140), the chained slot's binding (144) and the part record (168).
  scene_writer::SCENE slots = scene_fixture::SharedScene(2);
  slots.definitions[0].data_size = 192;
  scene_writer::SLOT slot;
  slot.name_hash = H(u"Diffuse");
  slot.binding_offset = 64;
  slot.sampler_offset = 84;
  // Copied before the chain is filled, so the chained slot has an empty chain of its own. It
  // shares the name and the sampler offset with the first slot and differs in its binding offset
  // alone.
  scene_writer::SLOT chained = slot;
  chained.binding_offset = 144;
  slot.chain.push_back(chained);
  slots.definitions[0].slots.push_back(slot);
  scene_writer::MATERIAL material;
  material.name_hash = H(u"material");
  material.enable_offset = 60;
  scene_writer::PART part;
  part.name_hash = H(u"part");
  // The range runs from 64 to 64 + 80 = 144: the binding, its sampler states and the render state
  // at 140. It stops where the chained slot's binding starts.
  part.range_offset = 64;
  part.range_length = 80;
  part.record_offset = 168;
  scene_writer::PARAMETER alpha;
  alpha.name_hash = H(u"AlphaRef");
  alpha.flags = scene_writer::Flags(2, 3);
  // With these flags the index picks an entry of the render state table. 10 is accepted here,
  // while the damaged case with 200 is refused.
  alpha.index = 10;
  alpha.value_offset = 140;
  part.parameters.push_back(alpha);
  material.parts.push_back(part);
  slots.definitions[0].materials.push_back(material);
  // The node data has to match the enlarged data size of 192; assign also sets every byte to zero.
  for (auto& n : slots.nodes) n.data.assign(192, 0);
  all.push_back(slots);
  all.push_back(FontScene());
  all.push_back(scene_fixture::TextScene());
  return all;
}

TEST(SceneBinding, BindingThenUnbindingRestoresEveryByteOfEveryWriterFixture) {
  int index = 0;
  for (const scene_writer::SCENE& scene : WriterFixtures()) {
    // This copy stays untouched as the reference, because binding changes the block's bytes in
    // place.
    const std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(scene);
    WINDOW_BLOCK block(stored);
    ASSERT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 1) << index;
    EXPECT_EQ(block.Scene()->time, block.Scene()->start_time);
    Gfx_UnbindSceneData(block.Scene(), nullptr);
    // Stops at the first byte that differs, so a failure prints its offset in the record, which a
    // plain memcmp would not give. Reaching the stored size means nothing differs.
    size_t first = 0;
    while (first < stored.size() && block.bytes[first] == stored[first]) ++first;
    EXPECT_EQ(first, stored.size()) << "fixture " << index << ": first changed byte";
    ++index;
  }
}

// Fonts bind against the scene's own records: the glyph material among its
// definitions' materials, the glyph quads in its parts.
TEST(SceneBinding, FontsFindTheirGlyphMaterialInTheSceneAndComeBackStored) {
  // The text services are one setting for the whole program. They are replaced before binding,
  // stay in place through unbinding, and the earlier ones are put back at the end for the tests
  // that follow.
  const KZTEXT_RENDER_SERVICES* kept = Util_GetTextRenderServices();
  Util_SetTextRenderServices(Gfx_GetTextServices());
  const std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(FontScene());
  WINDOW_BLOCK block(stored);
  ASSERT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 1);
  GFX_SCENE_INSTANCE* scene = block.Scene();
  ASSERT_EQ(scene->font_count, 2);
  const GFX_MATERIAL* material = Gfx_FindSceneInstanceMaterial(scene, H(u"glyphs"));
  ASSERT_NE(material, nullptr);
  for (int32_t i = 0; i < 2; ++i) {
    // The font records are stepped through in bytes by GFX_SCENE_FONT_SIZE, not by the size of
    // KZFONT_DATA.
    auto* font = reinterpret_cast<KZFONT_DATA*>(Gfx_ScenePtr<uint8_t>(scene->fonts) + i * GFX_SCENE_FONT_SIZE);
    // A bound font keeps its material as a window offset and not as a pointer, so the material's
    // address is converted before comparing.
    EXPECT_EQ(font->material, Window_ToOffset(material)) << i;
    EXPECT_EQ(Util_FindFontGlyph(font, 'V')->advance, 6.0f) << i;
    EXPECT_EQ(Util_MapFontCase(font, 'a', 2), u'A') << i;
    EXPECT_EQ(font->page_count[1], 1u) << "set 2 kept at the headless capability";
  }
  const GFX_GLYPH_GEOMETRY* quads = nullptr;
  // Sets count from 1 in this call, whereas page_count and the writer's arrays count from 0.
  ASSERT_EQ(Gfx_GetGlyphQuads(material, 1, &quads), 3u);
  EXPECT_EQ(quads[2].corners[0][0], 32.0f);
  ASSERT_EQ(Gfx_GetGlyphQuads(material, 2, &quads), 2u);
  EXPECT_EQ(quads[0].corners[0][0], 100.0f);
  Gfx_UnbindSceneData(block.Scene(), nullptr);
  // Compares the stored bytes; the spare room WINDOW_BLOCK allocates after them is not part of the
  // record.
  EXPECT_EQ(std::memcmp(block.bytes, stored.data(), stored.size()), 0);
  Util_SetTextRenderServices(kept);
}

// A scene's texture record binds as a package texture does (its pixels
// after it, self-relative); the font's page finds it, and unbinding puts
// the whole scene back as stored.
TEST(SceneBinding, ATextureRecordBindsWithItsSceneAndTheFontsPageFindsIt) {
  // Two records, the second 4 x 4 with two levels; only the first names a
  // font page.
  scene_writer::SCENE s = FontScene();
  s.textures.resize(2);
  s.textures[0].name_hash = H(u"page1a");
  s.textures[0].width = s.textures[0].height = 4;
  // 4 x 4 texels of four bytes make 64 bytes. Each byte holds its own index, so reading 5 at byte
  // 5 shows that the data pointer is exact.
  for (uint32_t i = 0; i < 64; ++i) s.textures[0].pixels.push_back(static_cast<uint8_t>(i));
  s.textures[1].name_hash = H(u"other");
  s.textures[1].width = s.textures[1].height = 4;
  s.textures[1].levels = 2;
  // The second level is 2 x 2 texels, 16 bytes, and follows the first level's 64 directly. Byte 64
  // + 15 = 79 checked below is the last one of the record's pixels.
  s.textures[1].pixels.assign(64 + 16, 0x7e);
  std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(s);
  const KZTEXT_RENDER_SERVICES* kept = Util_GetTextRenderServices();
  Util_SetTextRenderServices(Gfx_GetTextServices());
  WINDOW_BLOCK block(stored);
  ASSERT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 1);
  GFX_TEXTURE* page = Gfx_FindSceneTexture(block.Scene(), H(u"page1a"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Gfx_GetTextureData(page)[5], 5);
  GFX_TEXTURE* other = Gfx_FindSceneTexture(block.Scene(), H(u"other"));
  // The texture records form one array in the order they were added, so the second record is the
  // first plus one.
  ASSERT_EQ(other, page + 1);
  EXPECT_EQ(Gfx_GetTextureLevelCount(other), 2u);
  EXPECT_EQ(Gfx_GetTextureData(other)[64 + 15], 0x7e) << "the second level";
  // Kept as an offset into the block, so the same place can be found in both the block and the
  // stored bytes after unbinding.
  const size_t at = static_cast<size_t>(reinterpret_cast<uint8_t*>(page) - block.bytes);
  const auto* font = reinterpret_cast<const KZFONT_DATA*>(Gfx_ScenePtr<uint8_t>(block.Scene()->fonts));
  EXPECT_EQ(font->page_textures[0].get()[0], Window_ToOffset(page));
  // A page whose texture the scene lacks leaves its entry at 0 and does not make binding fail.
  EXPECT_EQ(font->page_textures[0].get()[1], 0u) << "page1b is not in the scene";
  EXPECT_EQ(page->sampler.values[GFX_SAMPLER_ADDRESS_U], GFX_ADDRESS_CLAMP) << "the font's sampler states";
  Gfx_UnbindSceneData(block.Scene(), nullptr);
  // Everything is as stored but the page's sampler states the font set.
  const size_t sampler = at + offsetof(GFX_TEXTURE, sampler);
  for (size_t i = sampler; i < sampler + sizeof(GFX_SAMPLER_BLOCK); ++i) block.bytes[i] = stored[i];
  size_t first = 0;
  while (first < stored.size() && block.bytes[first] == stored[first]) ++first;
  EXPECT_EQ(first, stored.size()) << "first changed byte";
  Util_SetTextRenderServices(kept);
}

// The math-node block is fixed up with the scene and its external slots
// point at what their records name; unbinding leaves it as stored.
TEST(SceneBinding, MathNodeInputsBindToTheScenesParametersAndNodes) {
  scene_writer::SCENE s = scene_fixture::SharedScene(2);
  s.mathnode = scene_fixture::MathNode();
  const std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(s);
  WINDOW_BLOCK block(stored);
  ASSERT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 1);
  auto* data = Gfx_ScenePtr<GFX_MATHNODE_DATA>(block.Scene()->mathnode);
  ASSERT_NE(data, nullptr);
  GFX_MATHNODE_OWNER owner{data, nullptr, block.Scene()};
  // The fixture's constants are 1, 2, 3, 4, so the fourth component of the first vector is 4.
  EXPECT_EQ(Gfx_GetMathNodeConstants(&owner)[0].w, 4.0f);
  const GFX_MATHNODE_SLOT* slots = data->slots.get();
  float* parameters = data->parameters.get();
  // Slots 0 to 3 go through the indirect table, whose entries the bindings fill: slot 0 reaches
  // parameter float 1 and slot 1 the exported float 0. Slot 4 reads the local float 5 directly.
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[0]), parameters + 1);
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[1]), parameters + 0);
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[2]), nullptr) << "the scene has no part 0";
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[3]), nullptr) << "the scene has no part 0";
  EXPECT_EQ(*Gfx_GetMathNodeSlot(&owner, &slots[4]), 5.0f);
  GFX_PARAMETER_HANDLE fade{};
  for (int32_t n = 0; n < 2; ++n) {
    // The exported binding names node 1 and "Fade", so that node's parameter reads from float 0,
    // while the same parameter of node 0 has no source.
    Gfx_FindSceneParameterHandle(&block.Scene()->Nodes()[n], &fade, H(u"Fade"));
    EXPECT_EQ(Gfx_GetParameterSource(fade), n == 1 ? parameters : nullptr) << "node " << n;
  }
  Gfx_UnbindSceneData(block.Scene(), nullptr);
  EXPECT_EQ(0, std::memcmp(block.bytes, stored.data(), stored.size()));
}

TEST(SceneBinding, NamesDefinitionsAndElementOffsetsAreFilledAtBinding) {
  scene_writer::SCENE unnamed = scene_fixture::SharedScene(1);
  // Has the writer leave the name hash at zero, so binding must compute it from the name. The
  // second scene shows that a hash which is not zero is kept, even though it does not match the
  // name.
  unnamed.keep_zero_hash = 1;
  BOUND_SCENE a(unnamed);
  ASSERT_EQ(a.bound, 1);
  EXPECT_EQ(a->name_hash, H(u"shared scene"));
  scene_writer::SCENE named = scene_fixture::SharedScene(1);
  named.name_hash = 0x12345678u;
  BOUND_SCENE b(named);
  EXPECT_EQ(b->name_hash, 0x12345678u);

  // No channels: the time is the start and nothing is evaluated.
  scene_writer::SCENE still = scene_fixture::SharedScene(1);
  still.start_time = 1.25f;
  still.end_time = 4.0f;
  BOUND_SCENE c(still);
  EXPECT_EQ(c->time, 1.25f);
  EXPECT_EQ(c->flags & GFX_INSTANCE_WRAPPED, 0u);

  // All-zero element offsets become 0, 4, 8, 12; the definition is bound,
  // linked and registered, and its node points at it.
  GFX_SCENE_DEFINITION* d = a->Definitions();
  // Masking both flags and comparing with one checks two things at once: the stored flag is gone
  // and the bound flag is set.
  EXPECT_EQ(d->flags & (GFX_DEFINITION_STORED | GFX_DEFINITION_BOUND), GFX_DEFINITION_BOUND);
  // The shared definition lists Fade, Glow, Tint and Level, so index 2 is Tint. Its next link
  // leads to the packed alias, whose four channels are one byte each and therefore sit at 0, 1, 2,
  // 3.
  const GFX_SCENE_PARAMETER* tint = d->parameters.get() + 2;
  const uint8_t want[4] = {0, 4, 8, 12};
  EXPECT_EQ(0, std::memcmp(tint->element_offsets, want, 4));
  const uint8_t packed[4] = {0, 1, 2, 3};
  EXPECT_EQ(0, std::memcmp(tint->next->element_offsets, packed, 4));
  EXPECT_EQ(tint->owner.get(), d);
  EXPECT_EQ(a.Node(0)->definition.get(), d);
  EXPECT_EQ(a.Node(0)->flags & GFX_NODE_STORED, 0u);
}

TEST(SceneBinding, ABuiltInDefinitionBindsWithItsFirstNodeOnly) {
  // A definition in the program's own (window) memory, stored form.
  scene_writer::SCENE s = scene_fixture::SharedScene(0);
  const std::vector<uint8_t> bytes = scene_writer::SceneWriter_Build(s);
  auto* memory = static_cast<uint8_t*>(Gfx_AllocStaticSceneMemory(static_cast<uint32_t>(bytes.size()), 16));
  ASSERT_NE(memory, nullptr);
  std::memcpy(memory, bytes.data(), bytes.size());
  auto* scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
  // The scene itself is never bound here, so its definitions field still holds the stored
  // self-relative form and has to be resolved by hand.
  auto* d = reinterpret_cast<GFX_SCENE_DEFINITION*>(Util_SelfRelativeTarget(&scene->definitions, scene->definitions));
  auto* nodes = static_cast<GFX_SCENE_NODE*>(Gfx_AllocStaticSceneMemory(2 * sizeof(GFX_SCENE_NODE), 16));
  auto* data = static_cast<uint8_t*>(Gfx_AllocStaticSceneMemory(2 * scene_fixture::kDataSize, 16));
  GFX_SCENE_MODULE_DATA* module = Gfx_GetSceneModuleData();
  // The count is compared with this starting value, so definitions registered elsewhere do not
  // disturb the test.
  const uint32_t registered = module->definition_count;
  Gfx_InitSceneNode(&nodes[0], H(u"first"), d->name_hash, d, data, nullptr);
  // Read after the first node has bound the definition. Fixing the definition up a second time
  // would move this offset, so an equal value after the second node shows it was left alone.
  const uint32_t parameters = d->parameters.offset;
  EXPECT_EQ(module->definition_count, registered + 1);
  Gfx_InitSceneNode(&nodes[1], H(u"second"), d->name_hash, d, data + scene_fixture::kDataSize, nullptr);
  EXPECT_EQ(d->parameters.offset, parameters);
  EXPECT_EQ(module->definition_count, registered + 1);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(&nodes[1], H(u"Glow"), 2.0f), 16);
  EXPECT_EQ(nodes[1].pass_mask, 0xffffffffu);
  // Both nodes point at the definition, so they are released before it is unbound. Unbinding then
  // takes it out of the count again.
  Gfx_ReleaseSceneNode(&nodes[0]);
  Gfx_ReleaseSceneNode(&nodes[1]);
  Gfx_UnbindDefinition(d, nullptr);
  EXPECT_EQ(module->definition_count, registered);
}

// Damaged records: each is refused whole and left as stored.
TEST(SceneBinding, DamagedRecordsAreRefusedWithNothingWritten) {
  // Damage comes in two steps, either of which may be null: spoil changes the description before
  // it is written, spoil_bytes changes the finished record. The second reaches fields the writer
  // computes itself, such as pointers and counts.
  struct CASE {
    const char* what;
    void (*spoil)(scene_writer::SCENE&);
    void (*spoil_bytes)(std::vector<uint8_t>&);
  };
  // In the first cases the data is 64 bytes: a float at 62 would end at 66, and a value at 28
  // falls inside the link that starts at 24.
  const CASE cases[] = {
      {"value past the data size", [](scene_writer::SCENE& s) { s.definitions[0].parameters[1].value_offset = 62; }, nullptr},
      {"link past the data size", [](scene_writer::SCENE& s) { s.definitions[0].parameters[0].link_offset = 48; }, nullptr},
      {"value over a link", [](scene_writer::SCENE& s) { s.definitions[0].parameters[1].value_offset = 28; }, nullptr},
      {"one-channel colour whose channel order reaches a link",
       [](scene_writer::SCENE& s) {
         scene_writer::PARAMETER& glow = s.definitions[0].parameters[1];
         glow.flags = scene_writer::Flags(4, 0);
         glow.format = scene_writer::FormatWord(4, 32, 0, 1, 1, 1);
         // The third stored channel is at 16 + 2 * 4 = 24, so the overlap shows only when the
         // channel order is taken into account; the first stored channel, at 16 to 19, is clear of
         // the link.
         glow.value_offset = 16;  // its channel 0 is stored third, at the link's 24
       },
       nullptr},
      {"stored link in a list",
       [](scene_writer::SCENE& s) {
         // Damages the second node, so a check of the first node alone would miss it. The first
         // node must also come back unwritten although it is intact.
         s.nodes[1].data[24] = 9;  // the link's next word
       },
       nullptr},
      {"render state out of the table",
       [](scene_writer::SCENE& s) {
         s.definitions[0].parameters[1].flags = scene_writer::Flags(2, 3);
         s.definitions[0].parameters[1].index = 200;
       },
       nullptr},
      {"node count past the block", nullptr,
       [](std::vector<uint8_t>& b) {
         // The scene header's node count is at 48; this many nodes would run far beyond the block.
         int32_t n = 100000;
         std::memcpy(b.data() + 48, &n, 4);
       }},
      {"negative channel count", nullptr,
       [](std::vector<uint8_t>& b) {
         int32_t n = -1;
         std::memcpy(b.data() + 24, &n, 4);
       }},
      {"definitions pointer outside", nullptr,
       [](std::vector<uint8_t>& b) {
         uint32_t p = 0x7fff0000u;
         std::memcpy(b.data() + 44, &p, 4);
       }},
      {"math-node slot past its indirect table",
       [](scene_writer::SCENE& s) {
         s.mathnode = scene_fixture::MathNode();
         // The indirect table has four entries, so 3 is the last valid index and 4 the first past
         // the end.
         s.mathnode.slots[1].second = 4u << 8 | 0xC0;
       },
       nullptr},
      {"math-node binding of no kind",
       [](scene_writer::SCENE& s) {
         s.mathnode = scene_fixture::MathNode();
         // The fixture uses binding kinds 0 to 3, which makes 4 the first value outside them.
         s.mathnode.bindings[0].kind = 4;
       },
       nullptr},
      {"math-node external entry stored filled", [](scene_writer::SCENE& s) { s.mathnode = scene_fixture::MathNode(); },
       [](std::vector<uint8_t>& b) {
         // Two pointers are followed: the scene header's field at 84 to the math-node header, and
         // its field at 28 to the indirect table. Entry 1, four bytes in, belongs to an external
         // slot and must be stored as zero, since binding is what fills it.
         const uint32_t header = StoredTarget(b, 84);
         const uint32_t indirect = StoredTarget(b, header + 28);
         const uint32_t one = 1;
         std::memcpy(b.data() + indirect + 4, &one, 4);
       }},
      {"texture records off their 16-byte line",
       [](scene_writer::SCENE& s) {
         s.textures.resize(1);
         s.textures[0].name_hash = H(u"page");
       },
       [](std::vector<uint8_t>& b) {
         uint32_t p;
         std::memcpy(&p, b.data() + 36, 4);
         // Moves the target by 4 bytes while it stays close to the real records, so the alignment
         // is what is wrong.
         p += 4;
         std::memcpy(b.data() + 36, &p, 4);
       }},
      {"texture record without its stored flag 0x1000",
       [](scene_writer::SCENE& s) {
         s.textures.resize(1);
         s.textures[0].name_hash = H(u"page");
       },
       [](std::vector<uint8_t>& b) {
         const uint32_t flags = StoredTarget(b, 36) + static_cast<uint32_t>(offsetof(GFX_TEXTURE, flags));
         // The flag 0x1000 lies in the second byte of the little-endian word, where it is 0x10.
         b[flags + 1] &= static_cast<uint8_t>(~(GFX_TEXTURE_UNBOUND >> 8));
       }},
      {"texture records over the definitions",
       [](scene_writer::SCENE& s) {
         s.textures.resize(1);
         s.textures[0].name_hash = H(u"page");
       },
       [](std::vector<uint8_t>& b) {
         // Turns the definitions' offset back into the stored form for the field at 36: distance
         // plus one. The pointer stays inside the block, so a range check alone would accept it.
         const uint32_t p = StoredTarget(b, 44) - 36 + 1;
         std::memcpy(b.data() + 36, &p, 4);
       }},
      {"math-node indirect table over the scene header's last words",
       [](scene_writer::SCENE& s) { s.mathnode = scene_fixture::MathNode(); },
       [](std::vector<uint8_t>& b) {
         const uint32_t field = StoredTarget(b, 84) + 28;
         // The target lies before the field, so the unsigned subtraction wraps. For a field at 300
         // the word is 0xffffff65, and 300 plus that minus 1 comes back to 144.
         const uint32_t to = 144 - field + 1;
         std::memcpy(b.data() + field, &to, 4);
       }},
      {"alias chain that loops", nullptr,
       [](std::vector<uint8_t>& b) {
         // The packed alias (the one descriptor after the array) points at itself.
         uint32_t defs;
         std::memcpy(&defs, b.data() + 44, 4);
         // Here 44 is the header offset of the definitions field. In the step to Tint below it is
         // the size of one parameter descriptor, so 2 * 44 skips Fade and Glow.
         const uint32_t d = 44 + defs - 1;
         uint32_t ps;
         std::memcpy(&ps, b.data() + d + 24, 4);
         const uint32_t tint = d + 24 + ps - 1 + 2 * 44;
         uint32_t next;
         std::memcpy(&next, b.data() + tint + 32, 4);
         const uint32_t alias = tint + 32 + next - 1;
         // The word wraps to 0xffffffe1, that is -31; from the field at 32, 32 - 31 - 1 = 0 gives
         // the alias's own start. Following such a chain without a limit would never end.
         const uint32_t self = 1u - 32u;  // alias + 32 -> alias
         std::memcpy(b.data() + alias + 32, &self, 4);
       }},
  };
  for (const CASE& c : cases) {
    // A fresh scene for each case, so damage does not carry over from one to the next.
    scene_writer::SCENE s = scene_fixture::SharedScene(2);
    if (c.spoil) c.spoil(s);
    std::vector<uint8_t> bytes = scene_writer::SceneWriter_Build(s);
    if (c.spoil_bytes) c.spoil_bytes(bytes);
    WINDOW_BLOCK block(bytes);
    EXPECT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 0) << c.what;
    // The refusal must come before the first write: a record refused halfway would be left partly
    // converted.
    EXPECT_EQ(0, std::memcmp(block.bytes, bytes.data(), bytes.size())) << c.what;
  }
  // A record outside the window is refused too.
  std::vector<uint8_t> plain = scene_writer::SceneWriter_Build(scene_fixture::SharedScene(1));
  // An ordinary static array, not window pages. It is aligned to 16 and holds an undamaged record,
  // so its location is the reason left for refusing it. The array must stay at least as large as
  // the written scene.
  alignas(16) static uint8_t outside[4096];
  std::memcpy(outside, plain.data(), plain.size());
  EXPECT_EQ(Gfx_BindSceneData(reinterpret_cast<GFX_SCENE_INSTANCE*>(outside), static_cast<uint32_t>(plain.size()),
                              nullptr, nullptr),
            0);
}

}  // namespace
