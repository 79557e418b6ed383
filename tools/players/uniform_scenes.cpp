/*
 * Builds the players' garment scenes, shared body and sweat content in memory and hands them on as
 * loose items or as a finished package. The item writers draw on two sources of geometry: Band
 * reshapes the default model, and GarmentScene turns a named cloth garment into a mesh. From there
 * Append copies context-free items into a player content list, while UniformScenes_BuildPackage
 * lays the items of one context into a record block and a pixel block. An empty record counts as a
 * failed build: Append refuses it, the package builder skips it.
 */
#include "tools/players/uniform_scenes.h"

#include <cstring>
#include <string>

#include "engine/hash/name_hash.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/manager/player_sweat.h"
#include "render/playermodel/manager/uniform_tables.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tools/arena/cloth_mesh_writer.h"
#include "tools/cloth/cloth_writer.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/package/texture_record.h"

namespace uniform_scenes_local {

using model_writer::MODEL;

constexpr uint32_t kA8R8G8B8 = 21;
constexpr uint32_t kDropletSize = 8;
// Indexed by body kind. Kinds 1 and 3 share their jersey names and only the first one met is
// built, so their widths must stay equal for that band to suit both.
const float kWidths[UNIFORM_BODY_KINDS] = {0.85f, 1.0f, 1.3f, 1.0f};

// Appends each value's two bytes in the host's own byte order, with no swapping.
void PutShorts(std::vector<uint8_t>& data, std::initializer_list<int16_t> values) {
  for (int16_t v : values) {
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    data.insert(data.end(), b, b + 2);
  }
}

// The default bar, each position's y times the width (a garment or body
// band as wide as its body kind) and lifted by `lift` units of 1/1024.
MODEL Band(const std::u16string& name, float width, int16_t lift) {
  MODEL m = model_writer::ModelWriter_DefaultModel();
  m.name = name;
  // The default model's morphs are dropped here. A caller that wants blend targets adds its own
  // and sets the weights again, as UniformScenes_SharedBodyItems does.
  m.morphs.clear();
  for (model_writer::SET& set : m.sets) {
    set.weights = {0.0f};
    std::vector<uint8_t>& p = set.streams[0].data;
    // Stream 0 is walked as 16-byte vertices whose y is the int16 at byte 2; the bound leaves a
    // trailing partial vertex alone. The values go through memcpy because the byte vector promises
    // no int16 objects to point at.
    for (size_t v = 0; v + 16 <= p.size(); v += 16) {
      int16_t y;
      std::memcpy(&y, &p[v + 2], 2);
      // With width 1.3 and lift 400, a y of 1000 becomes 1300 + 400 = 1700. The sum must stay
      // within the int16 range, since a float beyond it has no defined conversion.
      y = static_cast<int16_t>(static_cast<float>(y) * width + static_cast<float>(lift));
      std::memcpy(&p[v + 2], &y, 2);
    }
  }
  return m;
}

// The same hash goes into the scene's form and into the item, so that the scene's own name and the
// key of its item agree. Scenes have no pixels, hence the empty last field.
UNIFORM_CONTENT_ITEM Scene(uint32_t context, uint32_t name_hash, const MODEL& model, const std::u16string& name,
                           const std::array<float, 4>& colour) {
  model_writer::SCENE_FORM form;
  form.name = name;
  form.name_hash = name_hash;
  form.part = u"part";
  form.colour = colour;
  return {context, name_hash, GFX_SCENE_RESOURCE_TYPE, model_writer::ModelWriter_BuildScene(model, form).bytes, {}};
}

// The limit of 256 equals the size of the name buffers that the jersey and shorts writers fill.
uint32_t Hash(const char16_t* name) { return Util_HashWideString(name, 256); }

// The uniform's first colour slot, which the binders write into every
// garment node.
constexpr uint32_t kUniformColour = 0xe4b37569u;

// The cloth mesh of the garment of `cloth_name` (the same vertices as its
// cloth definition, at rest), placed by the model's root joint, which the
// body's pelvis carries: its one node takes the uniform's colour.
UNIFORM_CONTENT_ITEM GarmentScene(uint32_t context, uint32_t name_hash, const std::u16string& name,
                                  const std::u16string& cloth_name, const std::array<float, 3>& centre, float radius) {
  const cloth_writer::GARMENT g = cloth_writer::ClothWriter_NamedGarment(cloth_name);
  // The vertices keep the order in which the cloth writer gives them, because the garment's
  // triangles are passed on unchanged and refer to them by position.
  std::vector<CLOTH_MESH_VERTEX> vertices;
  for (const cloth_writer::MESH_VERTEX& v : cloth_writer::ClothWriter_RestVertices(g)) {
    const auto a = [](const float* f) { return std::array<float, 3>{f[0], f[1], f[2]}; };
    vertices.push_back({a(v.position), a(v.tangent), a(v.normal), a(v.bitangent)});
  }
  MODEL mesh = ClothMeshWriter_Model(name.c_str(), {{u"root", {0, 0, 0}, {0, 0, 0}, -1}}, vertices, g.triangles,
                                     centre, radius);
  // The body's palette is uploaded by bone map: the garment's draw maps its
  // one slot to the root's entry rather than take the slot a draw before left.
  mesh.draws[0].bone_map = 1;
  mesh.draws[0].bone_entries = {0};
  model_writer::SCENE_FORM form;
  form.name = name;
  form.name_hash = name_hash;
  form.part = u"part";
  form.colour = {0.8f, 0.8f, 0.8f, 1.0f};
  model_writer::FORM_NODE node;
  // rfind with position 0 is a "starts with" test: a cloth name beginning with "jersey" gives the
  // node "jersey", and any other name gives "shorts".
  node.name_hash = model_writer::ModelWriter_Hash(cloth_name.rfind(u"jersey", 0) == 0 ? u"jersey" : u"shorts");
  node.colour_parameter = kUniformColour;
  form.nodes = {node};
  return {context, name_hash, GFX_SCENE_RESOURCE_TYPE, model_writer::ModelWriter_BuildScene(mesh, form).bytes, {}};
}

// A name without the static suffixes: the plain and high-detail garments
// are drawn through the cloth, as the cloth of the plain name.
bool ClothName(const std::u16string& name, std::u16string* cloth) {
  // The suffixes decide the path: "x_lo_static" returns false and leaves *cloth untouched,
  // "x_hi_static" gives "x", and a plain "x" gives itself. The caller may therefore read *cloth
  // only after a true result.
  static const std::u16string kLow = u"_lo_static", kHigh = u"_hi_static";
  const auto ends = [&name](const std::u16string& s) {
    return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
  };
  if (ends(kLow)) return false;
  *cloth = ends(kHigh) ? name.substr(0, name.size() - kHigh.size()) : name;
  return true;
}

}  // namespace uniform_scenes_local

namespace USL = uniform_scenes_local;

// Walks cut, then body kind, then table, and keeps the first item for each name. Where several
// kinds share a name, the lowest kind thus sets the band's width.
std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_JerseyItems() {
  std::vector<UNIFORM_CONTENT_ITEM> items;
  char16_t name[256];
  for (int32_t cut = 0; cut < UNIFORM_JERSEY_CUTS; ++cut)
    for (int32_t kind = 0; kind < UNIFORM_BODY_KINDS; ++kind)
      for (int32_t table = 0; table < UNIFORM_TABLE_CLOTH; ++table) {
        if (!PlayerModel_FormatJerseyModelName(cut, kind, table, name, 256)) continue;
        const uint32_t hash = USL::Hash(name);
        bool known = false;
        // Names are compared by hash, so a second item with a hash already in the list is never
        // added.
        for (const UNIFORM_CONTENT_ITEM& i : items) known = known || i.name_hash == hash;
        if (known) continue;  // kinds 1 and 3 (and a classic cut's 0) share their names
        std::u16string cloth;
        if (USL::ClothName(name, &cloth)) {
          items.push_back(USL::GarmentScene(0, hash, name, cloth, {0.0f, 30.0f, 0.0f}, 50.0f));
          continue;
        }
        // The low-detail bodies wear bands; the neckline sits lower the later the cut.
        const USL::MODEL band = USL::Band(name, USL::kWidths[kind], static_cast<int16_t>(400 - 20 * cut));
        // The lift falls by 20 for each cut: 400 for cut 0, 380 for cut 1 and 280 for cut 6.
        items.push_back(USL::Scene(0, hash, band, name, {0.8f, 0.1f, 0.1f, 1.0f}));
      }
  return items;
}

// Unlike the jerseys, these items carry their style's context instead of 0, so a package of them
// is built one context at a time. Names are not checked for repeats; the loops visit one kind per
// distinct name instead.
std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_ShortsItems() {
  std::vector<UNIFORM_CONTENT_ITEM> items;
  char16_t name[256];
  for (int32_t style = 0; style < UNIFORM_SHORTS_STYLES; ++style)
    for (int32_t kind = 1; kind < 3; ++kind)  // "reg" and "fat"; 0 and 3 are "reg"
      for (int32_t table : {0, 2}) {
        if (!PlayerModel_FormatShortsModelName(style, kind, table, name, 256)) continue;
        const uint32_t context = PlayerModel_ShortsContext(style);
        std::u16string cloth;
        if (USL::ClothName(name, &cloth)) {
          items.push_back(USL::GarmentScene(context, USL::Hash(name), name, cloth, {0.0f, -14.0f, 0.0f}, 35.0f));
          continue;
        }
        // The shorts band is a tenth wider than the body kind, 1.1 for kind 1 and 1.43 for kind 2,
        // and is moved down by 400 where the jerseys are moved up.
        const USL::MODEL band = USL::Band(name, USL::kWidths[kind] * 1.1f, -400);
        items.push_back(USL::Scene(context, USL::Hash(name), band, name, {0.9f, 0.9f, 0.9f, 1.0f}));
      }
  return items;
}

std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_SharedBodyItems() {
  USL::MODEL body = USL::Band(u"low_body", 1.0f, 0);
  // Each blend target moves the tip's two vertices (piece 1's vertices 1
  // and 2) across: narrower for "skinny", wider for "fat" and "muscular".
  const struct {
    const char16_t* name;
    int16_t dy;
  } targets[] = {{u"skinny", -40}, {u"fat", 80}, {u"muscular", 50}};
  for (const auto& t : targets) {
    std::vector<uint8_t> runs;
    USL::PutShorts(runs, {16, 12});
    // Two x, y, z triples, one per moved vertex. Only y changes, the same component that Band
    // scales for width.
    USL::PutShorts(runs, {0, t.dy, 0, 0, t.dy, 0});
    body.morphs.push_back({t.name, {{6, 1, 0, runs}}});
  }
  // Band left one weight per set; three targets need three, all zero so that the body starts in
  // its plain shape.
  for (model_writer::SET& set : body.sets) set.weights = {0.0f, 0.0f, 0.0f};
  return {USL::Scene(0, PLAYERMODEL_SHARED_BODY, body, u"low_body", {0.55f, 0.38f, 0.25f, 1.0f})};
}

std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_SweatItems() {
  std::vector<UNIFORM_CONTENT_ITEM> items;
  UNIFORM_CONTENT_ITEM droplet{0, PLAYERSWEAT_DROPLET_TEXTURE, GFX_TEXTURE_RESOURCE_TYPE, {}, {}};
  droplet.record = TextureRecord_StoredBytes(USL::kA8R8G8B8, USL::kDropletSize, USL::kDropletSize, 1,
                                            PLAYERSWEAT_DROPLET_TEXTURE);
  // A soft white dot: opaque at the centre, clear at the rim.
  for (uint32_t y = 0; y < USL::kDropletSize; ++y)
    for (uint32_t x = 0; x < USL::kDropletSize; ++x) {
      // Maps the texel's centre to -1..1, so column 0 gives -0.875 and column 3 gives -0.125.
      const float dx = (static_cast<float>(x) + 0.5f) / USL::kDropletSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / USL::kDropletSize * 2.0f - 1.0f;
      const float d = 1.0f - (dx * dx + dy * dy);
      // Texel (3, 3) has d = 0.96875 and alpha 247; corner (0, 0) has d = -0.53 and alpha 0. The
      // test is needed because converting a negative float to an unsigned integer is undefined.
      const uint32_t a = d > 0.0f ? static_cast<uint32_t>(d * 255.0f) : 0u;
      const uint32_t texel = (a << 24) | 0x00E8F0FFu;
      const auto* b = reinterpret_cast<const uint8_t*>(&texel);
      droplet.pixels.insert(droplet.pixels.end(), b, b + 4);
    }
  items.push_back(std::move(droplet));
  const USL::MODEL spray = USL::Band(u"sweat_spray", 0.05f, 0);
  items.push_back(USL::Scene(0, PLAYERSWEAT_SPRAY_SCENE, spray, u"sweat_spray", {0.9f, 0.95f, 1.0f, 0.6f}));
  return items;
}

namespace uniform_scenes_local {

// Stops with 0 at the first item that has an empty record or belongs to a context. Items copied
// before that one stay in the list, so 0 does not mean the list is unchanged.
int Append(const std::vector<UNIFORM_CONTENT_ITEM>& from, std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items || from.empty()) return 0;
  for (const UNIFORM_CONTENT_ITEM& i : from) {
    if (i.record.empty() || i.context_hash != 0) return 0;
    PLAYER_CONTENT_ITEM item;
    item.name_hash = i.name_hash;
    item.type_hash = i.type_hash;
    item.record = i.record;
    item.pixels = i.pixels;
    items->push_back(std::move(item));
  }
  return 1;
}

}  // namespace uniform_scenes_local

int UniformScenes_WriteJerseys(std::vector<PLAYER_CONTENT_ITEM>* items) {
  return USL::Append(UniformScenes_JerseyItems(), items);
}
int UniformScenes_WriteSharedBody(std::vector<PLAYER_CONTENT_ITEM>* items) {
  return USL::Append(UniformScenes_SharedBodyItems(), items);
}
int UniformScenes_WriteSweat(std::vector<PLAYER_CONTENT_ITEM>* items) {
  return USL::Append(UniformScenes_SweatItems(), items);
}

std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_AllItems() {
  std::vector<UNIFORM_CONTENT_ITEM> all;
  for (auto* writer : {&UniformScenes_JerseyItems, &UniformScenes_ShortsItems, &UniformScenes_SharedBodyItems,
                       &UniformScenes_SweatItems})
    for (UNIFORM_CONTENT_ITEM& i : writer()) all.push_back(std::move(i));
  return all;
}

int UniformScenes_BuildPackage(const std::vector<UNIFORM_CONTENT_ITEM>& items, uint32_t context_hash,
                               std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  for (const UNIFORM_CONTENT_ITEM& i : items) {
    if (i.context_hash != context_hash || i.record.empty()) continue;
    // Each record starts on a 16-byte boundary: after a first record of 100 bytes the next begins
    // at 112. The padding must come before the offset is taken.
    records.data.resize((records.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = i.name_hash;
    item.type_hash = i.type_hash;
    // The second offset stays 0xFFFFFFFF for an item without pixels, and is replaced below for one
    // that has them.
    item.offsets = {static_cast<uint32_t>(records.data.size()), 0xFFFFFFFFu};
    records.data.insert(records.data.end(), i.record.begin(), i.record.end());
    if (!i.pixels.empty()) {
      pixels.data.resize((pixels.data.size() + 15) & ~size_t{15});
      item.offsets[1] = static_cast<uint32_t>(pixels.data.size());
      pixels.data.insert(pixels.data.end(), i.pixels.begin(), i.pixels.end());
    }
    d.items.push_back(item);
  }
  if (d.items.empty()) return 0;
  d.blocks.push_back(std::move(records));
  if (!pixels.data.empty()) d.blocks.push_back(std::move(pixels));
  // When no item has pixels there is only one block, and this cuts the unused second offset from
  // each item. It must run after the blocks are pushed, as it takes its length from their number.
  for (PACKAGE_WRITER_ITEM& item : d.items) item.offsets.resize(d.blocks.size());
  return PackageWriter_Build(d, out);
}
