#include "tools/scene/scene_writer.h"

#include <cstddef>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "render/resource/texture.h"
#include "render/scene/scene_records.h"
#include "tools/package/texture_record.h"

namespace scene_writer {
namespace {

struct OUT {
  std::vector<uint8_t> bytes;
  uint32_t Take(size_t size, uint32_t align = 4) {
    size_t at = (bytes.size() + align - 1) / align * align;
    bytes.resize(at + size, 0);
    return static_cast<uint32_t>(at);
  }
  template <typename T>
  void Put(uint32_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
  }
  // A self-relative pointer at `field` to `target` (0 for none).
  void Point(uint32_t field, uint32_t target, int none = 0) {
    Put<uint32_t>(field, none ? 0u : target - field + 1u);
  }
};

void WriteDescriptor(OUT& o, uint32_t at, const PARAMETER& p) {
  o.Put<uint32_t>(at + 0, p.name_hash);
  o.Put<uint32_t>(at + 8, p.type_hash);
  o.Put<uint16_t>(at + 16, p.flags);
  o.Put<uint16_t>(at + 18, p.stride);
  o.Put<uint16_t>(at + 20, p.value_offset);
  o.Put<uint16_t>(at + 22, p.link_offset);
  o.Put<float>(at + 24, p.scale);
  o.Put<uint32_t>(at + 28, p.format);
  o.Put<int8_t>(at + 40, p.first_step);
  o.Put<int8_t>(at + 41, p.second_step);
  o.Put<uint16_t>(at + 42, p.index);
}

// The array's descriptors, then each one's alias members after it.
uint32_t WriteDescriptors(OUT& o, const std::vector<PARAMETER>& ps, const std::vector<PARAMETER>* more = nullptr) {
  const size_t count = ps.size() + (more ? more->size() : 0);
  if (!count) return 0;
  const uint32_t base = o.Take(44 * count);
  for (size_t i = 0; i < count; ++i) {
    const PARAMETER& p = i < ps.size() ? ps[i] : (*more)[i - ps.size()];
    const uint32_t at = base + static_cast<uint32_t>(44 * i);
    WriteDescriptor(o, at, p);
    uint32_t link = at + 32;
    for (const PARAMETER& a : p.aliases) {
      const uint32_t member = o.Take(44);
      WriteDescriptor(o, member, a);
      o.Point(link, member);
      link = member + 32;
    }
  }
  return base;
}

void WriteSlot(OUT& o, uint32_t at, const SLOT& s) {
  o.Put<uint32_t>(at + 0, s.name_hash);
  o.Put<uint16_t>(at + 12, s.flags);
  o.Put<uint16_t>(at + 14, s.derived_mask);
  o.Put<uint16_t>(at + 16, s.binding_offset);
  o.Put<uint16_t>(at + 18, s.sampler_offset);
  o.Put<uint32_t>(at + 20, s.settable);
}

// A 36-byte shader reference, its 28-byte program record (text still
// self-relative: flag 0x100) and the text.
void WriteShader(OUT& o, uint32_t field, const SHADER& s) {
  if (!s.present) return;
  const uint32_t reference = o.Take(36);
  o.Put<uint32_t>(reference + 8, s.input << 14);
  const uint32_t program = o.Take(28);
  o.Put<uint32_t>(program + 8, s.kind | 0x100u);
  o.Put<uint32_t>(program + 12, static_cast<uint32_t>(s.text.size()));
  if (!s.text.empty()) {
    const uint32_t text = o.Take(s.text.size(), 1);
    std::memcpy(o.bytes.data() + text, s.text.data(), s.text.size());
    o.Point(program + 16, text);
  } else {
    o.Put<uint32_t>(program + 8, s.kind);
  }
  o.Point(reference + 20, program);
  o.Point(field, reference);
}

void WriteDefinition(OUT& o, uint32_t at, const DEFINITION& d) {
  o.Put<uint32_t>(at + 0, d.name_hash);
  o.Put<uint16_t>(at + 8, static_cast<uint16_t>(d.parameters.size()));
  o.Put<uint16_t>(at + 10, static_cast<uint16_t>(d.slots.size()));
  o.Put<uint16_t>(at + 12, static_cast<uint16_t>(d.materials.size()));
  o.Put<uint16_t>(at + 14, d.data_size);
  o.Put<uint16_t>(at + 16, static_cast<uint16_t>(d.programs.size()));
  o.Put<uint16_t>(at + 18, 1);  // stored form
  if (const uint32_t ps = WriteDescriptors(o, d.parameters, &d.computed)) o.Point(at + 24, ps);
  if (!d.programs.empty()) {
    const uint32_t table = o.Take(4 * d.programs.size());
    o.Point(at + 4, table);
    for (size_t i = 0; i < d.programs.size(); ++i) {
      const uint32_t program = o.Take(d.programs[i].size(), 8);
      std::memcpy(o.bytes.data() + program, d.programs[i].data(), d.programs[i].size());
      o.Point(table + static_cast<uint32_t>(4 * i), program);
    }
  }
  if (!d.slots.empty()) {
    const uint32_t slots = o.Take(36 * d.slots.size());
    o.Point(at + 28, slots);
    for (size_t i = 0; i < d.slots.size(); ++i) {
      const uint32_t s = slots + static_cast<uint32_t>(36 * i);
      WriteSlot(o, s, d.slots[i]);
      uint32_t link = s + 24;
      for (const SLOT& c : d.slots[i].chain) {
        const uint32_t member = o.Take(36);
        WriteSlot(o, member, c);
        o.Point(link, member);
        link = member + 24;
      }
    }
  }
  if (!d.materials.empty()) {
    const uint32_t materials = o.Take(20 * d.materials.size());
    o.Point(at + 32, materials);
    std::vector<uint32_t> parts(d.materials.size());
    for (size_t m = 0; m < d.materials.size(); ++m) parts[m] = o.Take(60 * d.materials[m].parts.size());
    for (size_t m = 0; m < d.materials.size(); ++m) {
      const MATERIAL& mat = d.materials[m];
      const uint32_t ma = materials + static_cast<uint32_t>(20 * m);
      o.Put<uint32_t>(ma, mat.name_hash);
      o.Put<uint16_t>(ma + 8, static_cast<uint16_t>(mat.parts.size() << 1));
      o.Put<uint16_t>(ma + 10, mat.enable_offset);
      o.Point(ma + 12, parts[m], mat.parts.empty());
      for (size_t p = 0; p < mat.parts.size(); ++p) {
        const PART& part = mat.parts[p];
        const uint32_t pa = parts[m] + static_cast<uint32_t>(60 * p);
        o.Put<uint32_t>(pa, part.name_hash);
        o.Put<uint16_t>(pa + 8, static_cast<uint16_t>(part.parameters.size()));
        o.Put<uint16_t>(pa + 10, part.range_length);
        o.Put<uint16_t>(pa + 12, part.range_offset);
        o.Put<uint16_t>(pa + 14, static_cast<uint16_t>(part.constants.size()));
        o.Put<uint16_t>(pa + 16, part.draw_kind);
        o.Put<uint16_t>(pa + 22, part.record_offset);
        o.Put<uint16_t>(pa + 24, part.function_offset);
        o.Put<uint16_t>(pa + 26, part.count_offset);
        if (const uint32_t ps = WriteDescriptors(o, part.parameters)) o.Point(pa + 40, ps);
        WriteShader(o, pa + 32, part.vertex_shader);
        WriteShader(o, pa + 36, part.pixel_shader);
        if (!part.constants.empty()) {
          const uint32_t c = o.Take(part.constants.size(), 16);
          std::memcpy(o.bytes.data() + c, part.constants.data(), part.constants.size());
          o.Point(pa + 44, c);
        }
      }
    }
  }
}

uint32_t WriteText(OUT& o, const std::u16string& text) {
  const uint32_t at = o.Take(2 * (text.size() + 1), 2);
  std::memcpy(o.bytes.data() + at, text.data(), 2 * text.size());
  return at;
}

void WriteItems(OUT& o, uint32_t count_field, const std::vector<ITEM>& items, uint32_t size) {
  if (items.empty()) return;
  o.Put<int32_t>(count_field, static_cast<int32_t>(items.size()));
  const uint32_t array = o.Take(size * items.size(), 16);
  o.Point(count_field + 4, array);
  for (size_t i = 0; i < items.size(); ++i) {
    const uint32_t at = array + static_cast<uint32_t>(size * i);
    for (int k = 0; k < 4; ++k) o.Put<float>(at + 20 * k, 1.0f);  // identity matrix diagonal
    for (int k = 0; k < 3; ++k) {
      o.Put<float>(at + 4 * k, items[i].first_axis[k]);
      o.Put<float>(at + 32 + 4 * k, items[i].third_axis[k]);
      o.Put<float>(at + 48 + 4 * k, items[i].position[k]);
    }
    o.Put<float>(at + 84, items[i].value84);
    o.Put<uint32_t>(at + 88, items[i].value88);
    o.Put<uint32_t>(at + 92, items[i].flags);
    if (!items[i].parameters.empty()) {
      const uint32_t table = o.Take(16 + 32 * items[i].parameters.size(), 16);
      o.Put<uint32_t>(table, static_cast<uint32_t>(items[i].parameters.size()));
      for (size_t k = 0; k < items[i].parameters.size(); ++k) {
        const uint32_t row = table + 16 + static_cast<uint32_t>(32 * k);
        o.Put<float>(row, items[i].parameters[k].second);
        o.Put<uint32_t>(row + 20, items[i].parameters[k].first);  // key; kind 0, a plain value
      }
      o.Point(at + 76, table);
    }
    const uint32_t name = WriteText(o, items[i].name);
    o.Point(at + 64, name);
    o.Put<uint32_t>(at + 68, items[i].name_hash ? items[i].name_hash
                                                : Util_HashWideString(items[i].name.c_str(), 0x7fffffff));
  }
}

// The 240-byte records side by side, then each one's pixels (16-byte
// aligned, as a bind reads them), reached self-relative from the record.
void WriteTextures(OUT& o, const std::vector<TEXTURE>& textures) {
  if (textures.empty()) return;
  o.Put<int32_t>(32, static_cast<int32_t>(textures.size()));
  const uint32_t records = o.Take(sizeof(GFX_TEXTURE) * textures.size(), 16);
  o.Point(36, records);
  for (size_t i = 0; i < textures.size(); ++i) {
    const TEXTURE& x = textures[i];
    GFX_TEXTURE t = TextureRecord_Stored(x.format, x.width, x.height, x.levels, x.name_hash, 0, 1);
    const uint32_t at = records + static_cast<uint32_t>(sizeof(GFX_TEXTURE) * i);
    if (!x.pixels.empty()) {
      t.flags &= ~GFX_TEXTURE_NO_DATA;
      const uint32_t pixels = o.Take(x.pixels.size(), 16);
      std::memcpy(o.bytes.data() + pixels, x.pixels.data(), x.pixels.size());
      t.data.offset = pixels - (at + static_cast<uint32_t>(offsetof(GFX_TEXTURE, data))) + 1u;
    }
    std::memcpy(o.bytes.data() + at, &t, sizeof t);
  }
}

// The 224-byte records side by side, then their names.
void WriteTexts(OUT& o, const std::vector<TEXT>& texts) {
  if (texts.empty()) return;
  o.Put<int32_t>(152, static_cast<int32_t>(texts.size()));
  const uint32_t records = o.Take(sizeof(GFX_SCENE_TEXT) * texts.size(), 16);
  o.Point(156, records);
  for (size_t i = 0; i < texts.size(); ++i) {
    const TEXT& x = texts[i];
    GFX_SCENE_TEXT t{};
    t.pen[2] = t.pen[3] = 1.0f;
    for (int k = 0; k < 4; ++k) t.transform[k][k] = 1.0f;
    t.left = x.box[0];
    t.right = x.box[1];
    t.top = x.box[2];
    t.bottom = x.box[3];
    t.colour = x.colour;
    t.justification = x.justification;
    t.wrap = x.wrap;
    t.shadow_colour = x.shadow_colour;
    t.style = x.style;
    t.flags = x.flags;
    t.part_id = x.part_id;
    const uint32_t at = records + static_cast<uint32_t>(sizeof(GFX_SCENE_TEXT) * i);
    std::memcpy(o.bytes.data() + at, &t, sizeof t);
    if (!x.name.empty()) o.Point(at + static_cast<uint32_t>(offsetof(GFX_SCENE_TEXT, name)), WriteText(o, x.name));
  }
}

// The 64-byte header at 84's target, then its tables.
void WriteMathNode(OUT& o, const MATHNODE& m) {
  if (!m.present) return;
  const uint32_t at = o.Take(64, 16);
  o.Point(84, at);
  o.Put<uint16_t>(at + 2, static_cast<uint16_t>(m.slots.size()));
  o.Put<uint16_t>(at + 4, m.indirect_count);
  o.Put<uint16_t>(at + 6, static_cast<uint16_t>(m.parameters.size()));
  auto floats = [&](uint32_t field, const std::vector<float>& v, uint32_t align) {
    if (v.empty()) return;
    const uint32_t t = o.Take(4 * v.size(), align);
    std::memcpy(o.bytes.data() + t, v.data(), 4 * v.size());
    o.Point(field, t);
  };
  floats(at + 12, m.constants, 16);
  floats(at + 16, m.locals, 4);
  floats(at + 20, m.parameters, 4);
  if (!m.slots.empty()) {
    const uint32_t t = o.Take(8 * m.slots.size());
    for (size_t i = 0; i < m.slots.size(); ++i) {
      o.Put<uint32_t>(t + static_cast<uint32_t>(8 * i), m.slots[i].first);
      o.Put<uint32_t>(t + static_cast<uint32_t>(8 * i + 4), m.slots[i].second);
    }
    o.Point(at + 24, t);
  }
  if (m.indirect_count) o.Point(at + 28, o.Take(4u * m.indirect_count));
  if (!m.bindings.empty()) {
    size_t bytes = 0;
    for (const MATHNODE_BINDING& b : m.bindings) bytes += b.kind == 2 ? 16 : 8;
    uint32_t t = o.Take(bytes);
    o.Point(at + 32, t);
    for (const MATHNODE_BINDING& b : m.bindings) {
      o.Put<int16_t>(t, b.kind);
      o.Put<uint16_t>(t + 2, b.target);
      o.Put<uint32_t>(t + 4, b.name_hash);
      if (b.kind == 2) o.Put<uint16_t>(t + 10, b.parameter);
      t += b.kind == 2 ? 16 : 8;
    }
  }
}

}  // namespace

std::vector<uint8_t> SceneWriter_Build(const SCENE& scene) {
  OUT o;
  o.Take(160, 16);
  const uint32_t name = WriteText(o, scene.name);
  o.Point(0, name);
  o.Put<uint32_t>(4, scene.name_hash    ? scene.name_hash
                     : scene.keep_zero_hash ? 0u
                                            : Util_HashWideString(scene.name.c_str(), 0x7fffffff));
  o.Put<float>(8, scene.start_time);
  o.Put<float>(12, scene.start_time);
  o.Put<float>(16, scene.end_time);
  o.Put<uint32_t>(20, scene.flags);
  uint32_t channels = 0, definitions = 0, nodes = 0;
  if (!scene.channels.empty()) {
    o.Put<int32_t>(24, static_cast<int32_t>(scene.channels.size()));
    channels = o.Take(24 * scene.channels.size(), 16);
    o.Point(28, channels);
  }
  if (!scene.definitions.empty()) {
    o.Put<int32_t>(40, static_cast<int32_t>(scene.definitions.size()));
    definitions = o.Take(48 * scene.definitions.size(), 16);
    o.Point(44, definitions);
  }
  if (!scene.nodes.empty()) {
    o.Put<int32_t>(48, static_cast<int32_t>(scene.nodes.size()));
    nodes = o.Take(40 * scene.nodes.size(), 16);
    o.Point(56, nodes);
  }
  WriteItems(o, 92, scene.cameras, 96);
  WriteItems(o, 100, scene.items2, 96);
  WriteItems(o, 76, scene.items3, 128);
  WriteTextures(o, scene.textures);
  WriteMathNode(o, scene.mathnode);
  WriteTexts(o, scene.texts);
  for (size_t i = 0; i < scene.definitions.size(); ++i)
    WriteDefinition(o, definitions + static_cast<uint32_t>(48 * i), scene.definitions[i]);
  for (size_t i = 0; i < scene.nodes.size(); ++i) {
    const NODE& n = scene.nodes[i];
    const uint32_t at = nodes + static_cast<uint32_t>(40 * i);
    o.Put<uint32_t>(at, n.name_hash);
    o.Put<uint32_t>(at + 12, 0x2u | 0x10u);  // stored, computed parameters stale
    o.Put<uint32_t>(at + 20, 0xffffffffu);
    if (n.definition >= 0) {
      const DEFINITION& d = scene.definitions[static_cast<size_t>(n.definition)];
      o.Put<uint32_t>(at + 8, d.name_hash);
      o.Point(at + 28, definitions + static_cast<uint32_t>(48 * n.definition));
      const uint32_t data = o.Take(d.data_size, 16);
      std::memcpy(o.bytes.data() + data, n.data.data(), n.data.size() < d.data_size ? n.data.size() : d.data_size);
      o.Point(at + 32, data);
    }
  }
  for (size_t i = 0; i < scene.channels.size(); ++i) {
    const CHANNEL& c = scene.channels[i];
    const uint32_t at = channels + static_cast<uint32_t>(24 * i);
    uint32_t present = 0, constant = 0;
    for (size_t b = 0; b < c.components.size(); ++b) {
      if (c.components[b].present) present |= 1u << b;
      if (c.components[b].present && c.components[b].constant) constant |= 1u << b;
    }
    o.Put<uint32_t>(at, c.key1);
    o.Put<uint32_t>(at + 4, c.key2);
    o.Put<uint32_t>(at + 8, (c.target_kind << 27) | (c.value_kind << 24) | (constant << 12) | present);
    o.Put<uint32_t>(at + 16, c.sub_target);
    if (!c.value.empty()) {
      const uint32_t value = o.Take(c.value.size(), 16);
      std::memcpy(o.bytes.data() + value, c.value.data(), c.value.size());
      o.Point(at + 12, value);
    }
    // Component data, then the curves' keys and segments.
    size_t bytes = 0;
    for (const COMPONENT& k : c.components)
      if (k.present) bytes += k.constant ? 4 : (k.curve.looping ? 16 : 12);
    if (!bytes) continue;
    const uint32_t data = o.Take(bytes);
    o.Point(at + 20, data);
    uint32_t cursor = data;
    for (const COMPONENT& k : c.components) {
      if (!k.present) continue;
      if (k.constant) {
        o.Put<float>(cursor, k.value);
        cursor += 4;
        continue;
      }
      const uint32_t last = static_cast<uint32_t>(k.curve.keys.size() - 1);
      o.Put<uint32_t>(cursor, last | (k.curve.looping ? 0x80000000u : 0));
      const uint32_t keys = o.Take(4 * k.curve.keys.size());
      std::memcpy(o.bytes.data() + keys, k.curve.keys.data(), 4 * k.curve.keys.size());
      const uint32_t segments = o.Take(4 * k.curve.segments.size());
      std::memcpy(o.bytes.data() + segments, k.curve.segments.data(), 4 * k.curve.segments.size());
      o.Point(cursor + 4, keys);
      o.Point(cursor + 8, segments);
      if (k.curve.looping) o.Put<float>(cursor + 12, 1.0f / (k.curve.keys[last] - k.curve.keys[0]));
      cursor += k.curve.looping ? 16 : 12;
    }
  }
  // Fonts: the 124-byte records side by side, each one's tables after
  // them, its pointers moved with it (kerning pointers stay inside the
  // tables).
  if (!scene.fonts.empty()) {
    constexpr uint32_t kRecord = 124;
    constexpr uint32_t kPointers[] = {8, 12, 20, 36, 40, 48, 52, 68, 72};
    o.Put<int32_t>(136, static_cast<int32_t>(scene.fonts.size()));
    const uint32_t records = o.Take(kRecord * scene.fonts.size(), 16);
    o.Point(140, records);
    for (size_t i = 0; i < scene.fonts.size(); ++i) {
      const std::vector<uint8_t>& font = scene.fonts[i];
      if (font.size() < kRecord) continue;
      const uint32_t record = records + static_cast<uint32_t>(kRecord * i);
      // The tables keep their alignment: they start 12 past a 16-byte line,
      // as offset 124 of a 16-byte aligned record does.
      const uint32_t tables = o.Take(font.size() - kRecord + 12, 16) + 12;
      std::memcpy(o.bytes.data() + record, font.data(), kRecord);
      std::memcpy(o.bytes.data() + tables, font.data() + kRecord, font.size() - kRecord);
      for (uint32_t field : kPointers) {
        uint32_t v;
        std::memcpy(&v, font.data() + field, 4);
        if (v) o.Put<uint32_t>(record + field, v + (tables - kRecord - record));
      }
    }
  }
  o.Take(0, 16);
  return o.bytes;
}

}  // namespace scene_writer
