/*
 * Turns a stored scene block, whose pointers are self-relative offsets, into a live one in place,
 * and takes it down again. Binding first checks the whole block, then binds skeletons and parts,
 * which can still refuse, and only then the header pointers, textures, definitions, nodes, named
 * items, fonts and texts. Channel targets, parameter sources and math-node inputs come last,
 * because they are looked up among what is already bound. Unbinding runs over the same arrays
 * while their pointers are live and converts the header last; a clone is only unlinked and its own
 * nodes released. Bound definitions also join a process-wide ring in the scene module's data,
 * changed under its lock.
 */
#include "render/scene/scene_binding.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/font/font.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_parameters.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/math/math_node.h"
#include "render/model/model.h"
#include "render/resource/texture.h"
#include "render/scene/scene_channel.h"
#include "render/scene/scene_data.h"
#include "render/scene/scene_expressions.h"
#include "render/scene/scene_format.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_module.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_text.h"
#include "render/scene/materials/shader_cache.h"

namespace scene_binding_local {

// A texture's pixels in the scene's temporary block (what remains of it
// from the offset on).
void* ResolveTexturePixels(uint32_t offset, void* record, uint32_t* bytes) {
  const auto* r = static_cast<const GFX_SCENE_BINDING_RECORD*>(record);
  // The offset counts from the start of the temporary block: with 1000 bytes and an offset of 600
  // the caller learns that 400 remain. An offset equal to the size is refused, so a pointer handed
  // out has at least one byte behind it.
  if (!r || !r->temporary || offset >= r->temporary_size) return nullptr;
  if (bytes) *bytes = r->temporary_size - offset;
  return r->temporary + offset;
}

// The header fields binding fixes up, in order.
constexpr uint32_t kHeaderPointers[] = {0, 28, 36, 44, 56, 64, 72, 80, 84, 88, 96, 104, 156};

// The offset is in bytes, not in words. The caller must name a 4-byte field; nothing is tested
// here.
uint32_t* Word(void* record, uint32_t offset) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(record) + offset);
}

// The stored-form check of a scene record: every field is looked at
// before anything is written.
struct CHECK {
  CHECK(const uint8_t* b, uint32_t s) : block(b), size(s) {}
  const uint8_t* block;
  uint32_t size;
  std::vector<uintptr_t> written;  // records binding fixes: each once
  // Sticky: once it is 0, Ref returns null without looking and the loops stop. A run of checks can
  // therefore be written one after another and the result tested at the end.
  int ok = 1;
  // Offsets inside the data block of the definition being checked: what
  // holds links and pointers, and what value writes reach.
  std::vector<std::pair<uint32_t, uint32_t>> data_links, data_values;
  std::vector<uint32_t> sampler_values, binding_offsets;  // class-4 values must name a slot's binding

  // Resolves a self-relative field once the asked number of bytes at its target is known to lie in
  // the block. Null has two meanings: a refusal, which also clears ok, or a field of 0, which is
  // an absent pointer and leaves ok alone. The chain walks below end on the second kind, so a
  // caller that needs the target has to test for it separately.
  const uint8_t* Ref(const uint32_t* field, uint64_t bytes, uint32_t alignment = 4) {
    if (!ok) return nullptr;
    if (!Util_CheckSelfRelative(field, block, size, bytes, alignment)) {
      ok = 0;
      return nullptr;
    }
    return Util_SelfRelativeTarget(field, *field);
  }
  std::vector<std::pair<uintptr_t, uintptr_t>> records;  // what binding reads its layout from
  std::vector<std::pair<uintptr_t, uintptr_t>> values;   // node data blocks it writes
  std::vector<std::pair<uintptr_t, uintptr_t>> channel_values;
  // Enters the start address for the duplicate test and the extent for the overlap test, both made
  // at the end of CheckScene.
  void Once(const void* record, uint64_t bytes) {
    written.push_back(reinterpret_cast<uintptr_t>(record));
    Record(record, bytes);
  }
  // Null or zero-byte ranges are dropped, so an empty array cannot collide with whatever lies at
  // its address.
  void Record(const void* at, uint64_t bytes) {
    if (at && bytes) records.emplace_back(reinterpret_cast<uintptr_t>(at), reinterpret_cast<uintptr_t>(at) + bytes);
  }
  std::vector<std::pair<uintptr_t, uintptr_t>> read_only;  // texts, keys, segments
  void ReadOnly(const void* at, uint64_t bytes) {
    if (at && bytes) read_only.emplace_back(reinterpret_cast<uintptr_t>(at), reinterpret_cast<uintptr_t>(at) + bytes);
  }
  // Only the range of the characters is kept, as read-only. Two records may share one text, but no
  // record that binding rewrites may lie over it.
  void Text(const uint32_t* field) {
    GFX_DATA_RANGE t;
    if (!ok || !Gfx_CheckStoredWideText(field, block, size, &t)) return Fail();
    ReadOnly(t.begin, static_cast<uint64_t>(t.end - t.begin));
  }
  void ChannelValue(const void* at, uint64_t bytes) {
    if (at && bytes)
      channel_values.emplace_back(reinterpret_cast<uintptr_t>(at), reinterpret_cast<uintptr_t>(at) + bytes);
  }
  // Overlap between node data blocks is judged elsewhere, by the block list at the end of
  // CheckScene, because nodes of one definition may share a block.
  void Value(const void* at, uint64_t bytes) {
    if (at && bytes) values.emplace_back(reinterpret_cast<uintptr_t>(at), reinterpret_cast<uintptr_t>(at) + bytes);
  }
  // Returns 1 when no range of the second list touches the first. The fixed ranges are sorted and
  // merged so that a probe needs only its two neighbours. Fixed ranges 0-16, 8-32 and 40-48 merge
  // into 0-32 and 40-48; a write to 32-40 then passes, and one to 36-44 fails against the range
  // that starts at 40. The first list is taken by value because it is sorted here.
  static int Clear(std::vector<std::pair<uintptr_t, uintptr_t>> fixed,
                   const std::vector<std::pair<uintptr_t, uintptr_t>>& written) {
    std::sort(fixed.begin(), fixed.end());
    std::vector<std::pair<uintptr_t, uintptr_t>> merged;
    for (const auto& r : fixed)
      if (!merged.empty() && r.first < merged.back().second)
        merged.back().second = std::max(merged.back().second, r.second);
      else
        merged.push_back(r);
    for (const auto& v : written) {
      // The largest possible second half makes the search step past a range that starts exactly at
      // v.first, so that range becomes the previous one and the second test catches it.
      auto it = std::upper_bound(merged.begin(), merged.end(), std::make_pair(v.first, ~uintptr_t{0}));
      if (it != merged.end() && it->first < v.second) return 0;
      if (it != merged.begin() && std::prev(it)->second > v.first) return 0;
    }
    return 1;
  }
  // What binding writes is disjoint: records from each other, texts,
  // keys and segments from records, node data from both, channel values
  // from all three.
  int ValuesClear() {
    std::vector<std::pair<uintptr_t, uintptr_t>> sorted = records;
    // Once sorted by start, comparing neighbours is enough: if two ranges overlap, the one right
    // after the earlier of them starts inside it too.
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i)
      if (sorted[i].first < sorted[i - 1].second) return 0;
    std::vector<std::pair<uintptr_t, uintptr_t>> all = records;
    if (!Clear(all, read_only) || !Clear(all, values)) return 0;
    all.insert(all.end(), read_only.begin(), read_only.end());
    all.insert(all.end(), values.begin(), values.end());
    return Clear(all, channel_values);
  }
  void Fail() { ok = 0; }

  void Table(const uint32_t* field) {
    // Done in two steps, because the row count can be read only after the 16-byte head is known to
    // be inside the block. The second Ref covers head and rows together: 80 bytes for two rows.
    const uint8_t* t = Ref(field, 16);
    if (!t) return;
    const auto* table = reinterpret_cast<const KZPARAMETER_TABLE*>(t);
    if (!Ref(field, 16 + uint64_t{table->count} * 32)) return;
    // Only rows of the pointer kind hold an offset. Asking for 0 bytes at alignment 1 tests where
    // the target lies, not what is there.
    for (uint32_t i = 0; i < table->count && ok; ++i)
      if (table->rows[i].kind == KZPARAMETER_KIND_POINTER) Ref(&table->rows[i].value[0], 0, 1);
    Once(t, 16 + uint64_t{table->count} * 32);
  }

  void Descriptor(const GFX_SCENE_PARAMETER* p, uint32_t data_size) {
    for (uint32_t steps = 0; p && ok; ++steps) {
      // The block cannot hold more separate records than this, so a longer walk has come round to
      // a record it already saw. Without the limit a cyclic chain would never end.
      if (steps > size / sizeof(GFX_SCENE_PARAMETER)) return Fail();
      Once(p, sizeof(GFX_SCENE_PARAMETER));
      const uint32_t es = Gfx_FormatElementSize(p->format), rows = Gfx_FormatRows(p->format),
                     columns = Gfx_FormatColumns(p->format), length = Gfx_FormatArrayLength(p->format);
      // The byte steps between rows and between columns. A row-major 4 x 4 of 4-byte elements has
      // steps of 16 and 4; a column-major one has 4 and 16.
      const uint32_t rd = p->format & GFX_FORMAT_COLUMN_MAJOR ? es : columns * es;
      const uint32_t cd = p->format & GFX_FORMAT_COLUMN_MAJOR ? rows * es : es;
      uint64_t last_row = rows ? rows - 1 : 0, last_column = columns ? columns - 1 : 0;
      // A colour's channels are stored in the order 2, 1, 0, 3 along its
      // element-sized index, so one or two channels still reach the third.
      if (Gfx_ParameterKind(p) == GFX_KIND_COLOUR) {
        // The index that moves by one element is the channel index. A row-major byte colour of one
        // row and two columns has last_column 1, raised to 2, so its extent is 3 bytes before the
        // minimum of 4 below applies.
        uint64_t& channel = rd == es ? last_row : last_column;
        channel = channel < 3 ? 2 : channel;
      }
      uint64_t extent = last_row * rd + last_column * cd + es;
      const int32_t cls = Gfx_ParameterClass(p);
      if (cls == GFX_CLASS_SAMPLER_STATE) extent = sizeof(GFX_TEXTURE_BINDING);
      // The plain float path copies whole words, the packed paths one word.
      const int plain = Gfx_ParameterKind(p) == GFX_KIND_FLOAT && cls <= 1;
      extent = std::max<uint64_t>({extent, 4, plain ? uint64_t{columns} * 4 : 0});
      // Where the last array element ends; a length of 0 counts as one element. Offset 32, stride
      // 16, length 3 and an extent of 16 give 32 + 32 + 16 = 80, which fits a data block of 80
      // bytes. The sum is made in 64 bits so that large stored values cannot wrap round to a small
      // end.
      const uint64_t end = p->value_offset + uint64_t{p->stride} * (length ? length - 1 : 0) + extent;
      // A link offset of 0 means the parameter has no link; another value must be a multiple of 4
      // and leave room for a whole link record. Offset and stride of a render state must both be
      // multiples of 4, so that every element of an array of them is aligned.
      if ((es != 1 && es != 2 && es != 4 && es != 8) || end > data_size ||
          (cls == GFX_CLASS_RENDER_STATE && (p->index >= GFX_RENDER_STATE_COUNT || p->value_offset % 4 || p->stride % 4)) ||
          (cls == GFX_CLASS_SAMPLER_STATE && p->index >= 14) ||
          (p->link_offset && (p->link_offset % 4 || p->link_offset + uint64_t{sizeof(GFX_PARAMETER_LINK)} > data_size)))
        return Fail();
      // A sampler-state value is a texture binding, which its slot enters among the ranges that
      // hold pointers. Listed as a plain value as well, it would clash with itself. Its offset is
      // kept apart instead, and Definition demands that it equal some slot's binding offset.
      if (cls != GFX_CLASS_SAMPLER_STATE) data_values.emplace_back(p->value_offset, static_cast<uint32_t>(end));
      if (cls == GFX_CLASS_SAMPLER_STATE) sampler_values.push_back(p->value_offset);
      if (p->link_offset) data_links.emplace_back(p->link_offset, p->link_offset + sizeof(GFX_PARAMETER_LINK));
      p = reinterpret_cast<const GFX_SCENE_PARAMETER*>(Ref(&p->next.offset, sizeof(GFX_SCENE_PARAMETER)));
    }
  }
  void Descriptors(const uint32_t* field, uint32_t count, uint32_t data_size) {
    const auto* ps = reinterpret_cast<const GFX_SCENE_PARAMETER*>(Ref(field, uint64_t{count} * 44));
    // Each array entry is the head of its own chain, so a count of 3 can lead to more than three
    // records.
    for (uint32_t i = 0; ps && i < count && ok; ++i) Descriptor(&ps[i], data_size);
  }
  void ShaderReference(const uint32_t* field, uint32_t data_size) {
    const auto* s = reinterpret_cast<const GFX_SHADER_REFERENCE*>(Ref(field, sizeof(GFX_SHADER_REFERENCE)));
    if (!s) return;
    Once(s, sizeof(GFX_SHADER_REFERENCE));
    if (const auto* program = reinterpret_cast<const GFX_SHADER_PROGRAM*>(Ref(&s->program, sizeof(GFX_SHADER_PROGRAM)))) {
      Record(program, sizeof(GFX_SHADER_PROGRAM));
      // The text lies inside the block; a stored record holds no run-time
      // links, no device object and no address.
      if (program->next.offset || program->previous.offset || program->device_object) return Fail();
      // The flag tells that bytecode holds a self-relative offset, so it has to come with one, and
      // all of the program's bytes must lie in the block.
      if (program->flags & GFX_SHADER_BYTECODE_STORED) {
        if (!program->bytecode) return Fail();
        ReadOnly(Ref(&program->bytecode, program->size, 1), program->size);
      } else if (program->bytecode) {
        // Binding leaves the field alone when the flag is clear, so a value stored here would pass
        // for a pointer that is already resolved.
        return Fail();
      }
    }
    // One word packs both list lengths, six bits each: bits 2 to 7 for the first list, bits 8 to
    // 13 for the second. A word of 0x20c means 3 and 2 entries.
    Descriptors(&s->first.offset, (s->counts >> 2) & 63, data_size);
    Descriptors(&s->second.offset, (s->counts >> 8) & 63, data_size);
  }

  // Gathers the ranges one definition uses in its node data, then compares them. The lists are
  // emptied first because their offsets count from the start of that definition's data; entries
  // left from another definition would give false clashes. The comparison has to wait for the
  // whole walk, since a slot's binding may be listed after the value that names it.
  void Definition(const GFX_SCENE_DEFINITION* d) {
    data_links.clear();
    data_values.clear();
    sampler_values.clear();
    binding_offsets.clear();
    DefinitionRecords(d);
    for (uint32_t v : sampler_values)
      if (std::find(binding_offsets.begin(), binding_offsets.end(), v) == binding_offsets.end()) Fail();
    // Links, bindings and part records hold pointers: no value write and
    // no other such record may reach into them.
    std::sort(data_links.begin(), data_links.end());
    for (size_t i = 1; ok && i < data_links.size(); ++i)
      if (data_links[i].first < data_links[i - 1].second) Fail();
    // Ranges are half open: a value at 16-32 may touch a link at 32-48, while one at 20-36 is
    // refused. Values are not compared with each other, so several parameters may write the same
    // bytes.
    for (const auto& v : data_values)
      for (const auto& l : data_links)
        if (ok && v.first < l.second && l.first < v.second) Fail();
  }
  void DefinitionRecords(const GFX_SCENE_DEFINITION* d) {
    // Gfx_BindDefinition skips a definition without this flag, which would leave its offsets
    // unresolved among records that are bound.
    if (!(d->flags & GFX_DEFINITION_STORED)) return Fail();
    const uint32_t ds = d->data_size;
    if (const auto* programs = reinterpret_cast<const uint32_t*>(Ref(&d->programs.offset, uint64_t{d->program_count} * 4)))
      for (uint32_t i = 0; i < d->program_count && ok; ++i) {
        // The array entries are self-relative words that binding rewrites, so they are recorded as
        // well as the programs they lead to.
        Record(&programs[i], 4);
        // The whole program: its instructions through the terminator and
        // its locals, structurally sound before anything binds.
        if (const uint8_t* program = Ref(&programs[i], 16, 8)) {
          const auto* e = reinterpret_cast<const GFX_EXPRESSION*>(program);
          // The limit is what remains of the block after the program's start. Gfx_BindDefinition
          // measures the same program later with no limit and depends on this test having passed.
          const uint32_t bytes = Gfx_GetExpressionSize(e, static_cast<uint32_t>(block + size - program));
          if (!bytes || !Gfx_CheckExpression(e, bytes)) return Fail();
          Record(program, bytes);
        }
      }
    if (d->program_count && !d->programs) Fail();
    // The parameter array goes on with one more head for each program, so 5 parameters and 2
    // programs make 7 heads to check. Binding, linking and unbinding use the same sum.
    Descriptors(&d->parameters.offset, uint32_t{d->parameter_count} + d->program_count, ds);
    const auto* slots = reinterpret_cast<const GFX_TEXTURE_SLOT*>(Ref(&d->slots.offset, uint64_t{d->slot_count} * 36));
    for (uint32_t i = 0; slots && i < d->slot_count && ok; ++i) {
      const GFX_TEXTURE_SLOT* s = &slots[i];
      for (uint32_t steps = 0; s && ok; ++steps) {
        if (steps > size / sizeof(GFX_TEXTURE_SLOT) || s->binding_offset % 4 || s->sampler_offset % 4 ||
            s->binding_offset + uint64_t{sizeof(GFX_TEXTURE_BINDING)} > ds || s->sampler_offset + uint64_t{56} > ds)
          return Fail();
        Once(s, sizeof(GFX_TEXTURE_SLOT));
        // The binding will hold pointers and so goes with the links, out of reach of value writes.
        // The 56 bytes of sampler data are plain values that parameters may overlap.
        data_links.emplace_back(s->binding_offset, s->binding_offset + sizeof(GFX_TEXTURE_BINDING));
        binding_offsets.push_back(s->binding_offset);
        data_values.emplace_back(s->sampler_offset, s->sampler_offset + 56);
        s = reinterpret_cast<const GFX_TEXTURE_SLOT*>(Ref(&s->next.offset, sizeof(GFX_TEXTURE_SLOT)));
      }
    }
    const auto* materials = reinterpret_cast<const GFX_MATERIAL*>(Ref(&d->materials.offset, uint64_t{d->material_count} * 20));
    Record(materials, uint64_t{d->material_count} * sizeof(GFX_MATERIAL));
    for (uint32_t m = 0; materials && m < d->material_count && ok; ++m) {
      if (materials[m].enable_offset % 4 || materials[m].enable_offset + uint64_t{4} > ds) return Fail();
      const auto* parts = reinterpret_cast<const GFX_MATERIAL_PART*>(
          Ref(&materials[m].parts.offset, uint64_t{materials[m].PartCount()} * sizeof(GFX_MATERIAL_PART)));
      for (uint32_t p = 0; parts && p < materials[m].PartCount() && ok; ++p) {
        const GFX_MATERIAL_PART* part = &parts[p];
        Once(part, sizeof(GFX_MATERIAL_PART));
        // The 16 bytes of the part's record are kept from value writes like a link. The range is
        // entered before its bounds are tested, which does no harm because a failed test refuses
        // the whole scene.
        data_links.emplace_back(part->record_offset, part->record_offset + 16);
        if (part->range_offset + uint64_t{part->range_length} > ds || part->record_offset % 4 ||
            part->record_offset + uint64_t{16} > ds)
          return Fail();
        // A primitive part reads its count from the data; a part of draw
        // kind 12 calls the function the program stores there (8 bytes no
        // parameter may reach, 0 in stored data).
        if (part->draw_kind <= 7 && part->count_offset + uint64_t{4} > ds) return Fail();
        if (part->draw_kind == 12) {
          if (part->function_offset % 4 || part->function_offset + uint64_t{8} > ds) return Fail();
          data_links.emplace_back(part->function_offset, part->function_offset + 8);
        }
        ShaderReference(&part->vertex_shader.offset, ds);
        ShaderReference(&part->pixel_shader.offset, ds);
        Descriptors(&part->parameters.offset, part->parameter_count, ds);
        Ref(&part->constants, part->constants_size);
        Ref(&part->pointer48, 0, 1);
        Ref(&part->bindings, 0, 1);
      }
    }
    if (const auto* layout = reinterpret_cast<const GFX_SCENE_VERTEX_LAYOUT*>(Ref(&d->layout.offset, 20))) {
      Once(layout, sizeof(GFX_SCENE_VERTEX_LAYOUT));
      Ref(&layout->elements, uint64_t{layout->element_count} * 64);
    }
  }
};

// A stored data block holds no live links: every link of the definition's
// parameters is in no list and has no bound source yet.
int StoredLinksClear(const GFX_SCENE_DEFINITION* d, const uint8_t* data, const CHECK& c) {
  // Runs after the definition has passed its own check, which is why it follows chains and link
  // offsets with no bounds test. The offsets are still in stored form, so they are resolved on the
  // fly and nothing is written.
  auto clear = [&](const uint32_t* field, uint32_t count) {
    const auto* ps = reinterpret_cast<const GFX_SCENE_PARAMETER*>(Util_SelfRelativeTarget(field, *field));
    for (uint32_t i = 0; ps && i < count; ++i)
      for (const GFX_SCENE_PARAMETER* p = &ps[i]; p;
           p = reinterpret_cast<const GFX_SCENE_PARAMETER*>(Util_SelfRelativeTarget(&p->next.offset, p->next.offset))) {
        if (!p->link_offset) continue;
        const auto* l = reinterpret_cast<const GFX_PARAMETER_LINK*>(data + p->link_offset);
        if (l->next.offset || l->previous.offset || l->source) return 0;
      }
    return 1;
  };
  if (!clear(&d->parameters.offset, uint32_t{d->parameter_count} + d->program_count)) return 0;
  const auto* ms = reinterpret_cast<const GFX_MATERIAL*>(Util_SelfRelativeTarget(&d->materials.offset, d->materials.offset));
  for (uint32_t m = 0; ms && m < d->material_count; ++m) {
    const auto* parts =
        reinterpret_cast<const GFX_MATERIAL_PART*>(Util_SelfRelativeTarget(&ms[m].parts.offset, ms[m].parts.offset));
    for (uint32_t p = 0; parts && p < ms[m].PartCount(); ++p)
      if (!clear(&parts[p].parameters.offset, parts[p].parameter_count)) return 0;
  }
  for (uint32_t m = 0; ms && m < d->material_count; ++m) {
    const auto* parts =
        reinterpret_cast<const GFX_MATERIAL_PART*>(Util_SelfRelativeTarget(&ms[m].parts.offset, ms[m].parts.offset));
    for (uint32_t p = 0; parts && p < ms[m].PartCount(); ++p)
      if (parts[p].draw_kind == 12) {
        // Copied out because the 8-byte value is only known to lie at a multiple of 4.
        uint64_t function;
        std::memcpy(&function, data + parts[p].function_offset, 8);
        if (function) return 0;
      }
  }
  // Texture bindings: in no list, no slot or texture yet.
  const auto* slots = reinterpret_cast<const GFX_TEXTURE_SLOT*>(Util_SelfRelativeTarget(&d->slots.offset, d->slots.offset));
  // Walks the whole chain behind each slot, not just the array, since the records further along
  // have bindings of their own in the data.
  for (uint32_t i = 0; slots && i < d->slot_count; ++i)
    for (const GFX_TEXTURE_SLOT* s = &slots[i]; s;
         s = reinterpret_cast<const GFX_TEXTURE_SLOT*>(Util_SelfRelativeTarget(&s->next.offset, s->next.offset))) {
      const auto* b = reinterpret_cast<const GFX_TEXTURE_BINDING*>(data + s->binding_offset);
      if (b->next.offset || b->previous.offset || b->slot.offset || b->texture.offset) return 0;
    }
  (void)c;
  return 1;
}

int CheckHeader(CHECK& c, const GFX_SCENE_INSTANCE* r) {
  // A row gives the byte offset of a count in the header, that of its pointer, the size of a
  // record and the alignment. Passing this table is what lets the rest of CheckScene index these
  // arrays by their counts.
  const struct {
    uint32_t count_offset, pointer_offset, record, alignment;
  } arrays[] = {{24, 28, sizeof(GFX_SCENE_CHANNEL), 4},
                {32, 36, GFX_SCENE_TEXTURE_SIZE, alignof(GFX_TEXTURE)},
                {40, 44, sizeof(GFX_SCENE_DEFINITION), 4},
                {48, 56, sizeof(GFX_SCENE_NODE), 4},
                {60, 64, GFX_SCENE_PART_SIZE, alignof(GFX_SCENE_PART)},
                {68, 72, GFX_SCENE_SKELETON_SIZE, alignof(GFX_MODEL)},
                {76, 80, GFX_SCENE_ITEM3_SIZE, 4},
                {92, 96, GFX_SCENE_CAMERA_SIZE, 4},
                {100, 104, GFX_SCENE_ITEM2_SIZE, 4},
                {152, 156, GFX_SCENE_TEXT_SIZE, 4}};
  const uint8_t* base = reinterpret_cast<const uint8_t*>(r);
  for (const auto& a : arrays) {
    // Read as signed and refused when negative before the product below is made in 64 bits, where
    // -1 would turn into an enormous size.
    const int32_t count = *reinterpret_cast<const int32_t*>(base + a.count_offset);
    const uint32_t field = *reinterpret_cast<const uint32_t*>(base + a.pointer_offset);
    // Only a null node array may come with a count (binding clears it).
    if (count < 0 || (count > 0 && field == 0 && a.pointer_offset != 56)) return 0;
    c.Ref(reinterpret_cast<const uint32_t*>(base + a.pointer_offset), uint64_t(count) * a.record, a.alignment);
  }
  if (r->font_count < 0) return 0;
  if (r->font_count > 0 && !r->fonts) return 0;
  // The font pointer is looked at only when the count is positive. Binding and unbinding convert
  // it under the same condition, so a pointer stored with a count of 0 stays as it is throughout.
  if (r->font_count > 0) c.Ref(&r->fonts, uint64_t(r->font_count) * GFX_SCENE_FONT_SIZE);
  c.Record(c.Ref(&r->mathnode, sizeof(GFX_MATHNODE_DATA)), sizeof(GFX_MATHNODE_DATA));
  c.Text(&r->name);
  return c.ok;
}

// Reads a pointer that is still in stored form, without changing it and without a bounds test.
// Once the field has been fixed up it must be read with Gfx_ScenePtr instead, because the same
// word then means an offset in the window.
template <typename T>
T* At(const void*, const uint32_t* field) {
  return reinterpret_cast<T*>(Util_SelfRelativeTarget(field, *field));
}

// The external indirect entries of a fixed-up math-node block, in slot
// order.
template <typename F>
void ForEachExternalEntry(GFX_MATHNODE_DATA* d, F&& f) {
  constexpr uint32_t kExternal = GFX_MATHNODE_SLOT_INDIRECT | GFX_MATHNODE_SLOT_EXTERNAL;
  // Both flag bits must be set for a slot to count as external. Its word shifted right by 8 is the
  // index into the indirect table.
  for (uint32_t i = 0; d->slots && i < d->slot_count; ++i)
    if ((d->slots.get()[i].word & kExternal) == kExternal) f(d->indirect.get()[d->slots.get()[i].word >> 8]);
}

// The math-node block checks as its fix-up does, without keeping it; its
// external entries are stored empty (binding fills them, unbinding clears
// them).
int CheckMathNodeData(GFX_SCENE_INSTANCE* r, uint32_t size) {
  // Fixes the block up, looks at it and undoes the fix-up, so that Gfx_BindSceneData finds the
  // stored form when it fixes the block for good. A scene with no math-node block passes.
  if (!r->mathnode) return 1;
  auto* d = reinterpret_cast<GFX_MATHNODE_DATA*>(Util_SelfRelativeTarget(&r->mathnode, r->mathnode));
  if (!Gfx_FixupMathNodeData(d, r, size)) return 0;
  int empty = 1;
  // Has to run between fix-up and undo, since the slot and indirect tables are read here as live
  // pointers. One entry that is not empty turns the result to 0, but the walk still finishes so
  // that the undo below is reached.
  ForEachExternalEntry(d, [&](KZPTR32<float>& entry) { empty &= entry.offset == 0; });
  Gfx_UnfixMathNodeData(d);
  return empty;
}

// The instance's answers for the block's inputs: a part's joint matrices
// and morph weights by name hash, a node's parameter as a source.
GFX_SCENE_PART* MathNodePart(void* instance, uint32_t part) {
  auto* r = static_cast<GFX_SCENE_INSTANCE*>(instance);
  auto* parts = Gfx_ScenePtr<GFX_SCENE_PART>(r->parts);
  // An index at or past the part count gives null, which the look-ups for joints and weights pass
  // on as no answer.
  return parts && part < static_cast<uint32_t>(r->part_count) ? &parts[part] : nullptr;
}
KZMATRIX* MathNodeJoint(void* instance, uint32_t part, uint32_t hash) {
  const GFX_SCENE_PART* p = MathNodePart(instance, part);
  return p ? Gfx_FindJointMatrix(p->model.get(), p->world_matrices.get(), hash) : nullptr;
}
float* MathNodeWeight(void* instance, uint32_t part, uint32_t hash) {
  const GFX_SCENE_PART* p = MathNodePart(instance, part);
  const GFX_MODEL* m = p ? p->model.get() : nullptr;
  // A hash of 0 is turned away because a morph with neither a stored hash nor a name also comes
  // out as 0 below and would match it.
  if (!m || !m->morphs || !p->parameter_values || hash == 0) return nullptr;
  for (uint32_t i = 0; i < m->morph_count; ++i) {
    const GFX_MODEL_MORPH& morph = m->morphs.get()[i];
    // The stored hash wins; the name is hashed only when none is stored.
    const uint32_t name = morph.name_hash ? morph.name_hash
                          : morph.name    ? Util_HashWideString(morph.name.get(), KZHASH_NO_LIMIT)
                                          : 0;
    // The weights lie as floats in morph order at the start of the part's parameter values: a
    // match at index 3 gives the address 12 bytes in. The pointer leads into the live values, so
    // what is read through it follows later changes.
    if (name == hash) return reinterpret_cast<float*>(const_cast<uint8_t*>(p->parameter_values.get())) + i;
  }
  return nullptr;
}
void MathNodeSource(void* instance, uint32_t node, uint32_t hash, float* source) {
  auto* r = static_cast<GFX_SCENE_INSTANCE*>(instance);
  // An unknown node index is passed over without a word, and the source is not bound to anything.
  if (node < static_cast<uint32_t>(r->node_count) && r->Nodes()) Gfx_BindParameterSource(&r->Nodes()[node], hash, source);
}
constexpr GFX_MATHNODE_SCENE kMathNodeAnswers{MathNodeJoint, MathNodeWeight, MathNodeSource};

// Walks all that binding will read or rewrite, enters the ranges in c, and judges at the end
// whether they are distinct. The order matters: the header comes first, because the loops after it
// index the arrays with no further bounds test, and definitions are checked before the nodes that
// use them.
int CheckScene(const GFX_SCENE_INSTANCE* r, uint32_t size) {
  // The whole block must lie in the window, not just its header: resolved pointers are kept as
  // 32-bit window offsets. The size is tested before any field of the header is read.
  if (!r || size < sizeof(GFX_SCENE_INSTANCE) || reinterpret_cast<uintptr_t>(r) % 16 || !Window_Contains(r, size))
    return 0;
  CHECK c(reinterpret_cast<const uint8_t*>(r), size);
  if (!CheckHeader(c, r)) return 0;
  c.Record(r, sizeof(GFX_SCENE_INSTANCE));
  // Whole arrays are entered as single ranges, so that no chain record, text or curve can lie over
  // one of their elements.
  c.Record(At<const uint8_t>(r, &r->channels), uint64_t(r->channel_count) * sizeof(GFX_SCENE_CHANNEL));
  c.Record(At<const uint8_t>(r, &r->definitions), uint64_t(r->definition_count) * sizeof(GFX_SCENE_DEFINITION));
  c.Record(At<const uint8_t>(r, &r->nodes), uint64_t(r->node_count) * sizeof(GFX_SCENE_NODE));
  c.Record(At<const uint8_t>(r, &r->cameras), uint64_t(r->camera_count) * GFX_SCENE_CAMERA_SIZE);
  c.Record(At<const uint8_t>(r, &r->items2), uint64_t(r->item2_count) * GFX_SCENE_ITEM2_SIZE);
  c.Record(At<const uint8_t>(r, &r->items3), uint64_t(r->item3_count) * GFX_SCENE_ITEM3_SIZE);
  c.Record(At<const uint8_t>(r, &r->parts), uint64_t(r->part_count) * GFX_SCENE_PART_SIZE);
  c.Record(At<const uint8_t>(r, &r->skeletons), uint64_t(r->skeleton_count) * GFX_SCENE_SKELETON_SIZE);
  c.Record(At<const uint8_t>(r, &r->texts), uint64_t(r->text_count) * GFX_SCENE_TEXT_SIZE);
  c.Record(At<const uint8_t>(r, &r->textures), uint64_t(r->texture_count) * GFX_SCENE_TEXTURE_SIZE);
  if (r->font_count > 0) c.Record(At<const uint8_t>(r, &r->fonts), uint64_t(r->font_count) * GFX_SCENE_FONT_SIZE);
  // Texture records are in their stored form: flag 0x1000 set, which a
  // refused bind keeps (unbinding and the look-ups pass such a record by).
  for (int32_t i = 0; i < r->texture_count && c.ok; ++i) {
    // The index steps by the stored record size rather than by the C++ type, as it does in binding
    // and unbinding.
    const auto* t = reinterpret_cast<const GFX_TEXTURE*>(At<const uint8_t>(r, &r->textures) + i * GFX_SCENE_TEXTURE_SIZE);
    if (!(t->flags & GFX_TEXTURE_UNBOUND)) return 0;
  }
  // Text objects hold no interface or font as stored, and nothing in
  // their flag word above its flag byte; their names are texts inside the
  // block.
  const auto* texts = At<const GFX_SCENE_TEXT>(r, &r->texts);
  for (int32_t i = 0; texts && i < r->text_count && c.ok; ++i) {
    if (texts[i].interface_word || texts[i].font || (texts[i].flags & ~GFX_SCENE_TEXT_FLAG_BYTE)) return 0;
    c.Text(&texts[i].name);
  }
  // The skeletons' groups and joints (binding fixes their names) and the
  // joint names the item resolver hashes.
  for (int32_t i = 0; i < r->skeleton_count && c.ok; ++i) {
    // The skeleton array was checked above, but its groups and joints are separate arrays with
    // their own counts and must be proved inside before a joint name is read.
    const auto* m = At<const GFX_MODEL>(r, &r->skeletons) + i;
    c.Record(c.Ref(&m->groups.offset, uint64_t{m->group_count} * sizeof(GFX_MODEL_GROUP)),
             uint64_t{m->group_count} * sizeof(GFX_MODEL_GROUP));
    const auto* joints = reinterpret_cast<const GFX_MODEL_JOINT*>(
        c.Ref(&m->joints.offset, uint64_t{m->joint_count} * sizeof(GFX_MODEL_JOINT)));
    c.Record(joints, uint64_t{m->joint_count} * sizeof(GFX_MODEL_JOINT));
    for (uint32_t j = 0; joints && j < m->joint_count && c.ok; ++j) c.Text(&joints[j].name.offset);
  }
  const auto* channels = At<const GFX_SCENE_CHANNEL>(r, &r->channels);
  for (int32_t i = 0; channels && i < r->channel_count && c.ok; ++i) {
    if (!Gfx_CheckStoredChannel(&channels[i], c.block, c.size)) return 0;
    if (Gfx_IsResolvedChannel(&channels[i]) && channels[i].target) return 0;
    // Exactly one of the low 12 type bits may be set for such a channel: 0x040 passes, while 0x041
    // and 0x000 are refused. Its sub-target must be stored as 0.
    if (Gfx_IsRetypedTextChannel(&channels[i]) &&
        (__builtin_popcount(channels[i].type & 0xfffu) != 1 || channels[i].sub_target))
      return 0;
    if (channels[i].data) {
      // The component data up to its last curve, and what the curves hold.
      const uint8_t* data = Util_SelfRelativeTarget(&channels[i].data, channels[i].data);
      // Only the start goes into the duplicate list, so that two channels cannot share one data
      // block and have it fixed twice. The extent is entered curve by curve below; a range over
      // the whole would overlap its own curves.
      c.written.push_back(reinterpret_cast<uintptr_t>(data));
      Gfx_ForEachStoredCurve(&channels[i], [&](const GFX_ANIM_CURVE* curve, uint32_t bytes) {
        c.Record(curve, bytes);
        // The low 14 bits of state are the number of segments n. A curve has n + 1 keys of 4 bytes
        // and n segments of 16: for n = 3 that is 16 and 48 bytes.
        c.ReadOnly(Util_SelfRelativeTarget(&curve->keys, curve->keys), 4 * uint64_t{(curve->state & 0x3fff) + 1});
        c.ReadOnly(Util_SelfRelativeTarget(&curve->segments, curve->segments), 16 * uint64_t{curve->state & 0x3fff});
      });
    }
    // These channels write to a target given by the stored pointer, so the bytes they write must
    // keep clear of the records, texts and node data, or playing the scene would damage them.
    if (channels[i].target && Gfx_ChannelValueKind(&channels[i]) <= GFX_CHANNEL_VISIBILITY)
      c.ChannelValue(Util_SelfRelativeTarget(&channels[i].target, channels[i].target),
              Gfx_ChannelValueSize(Gfx_ChannelValueKind(&channels[i]), channels[i].type));
  }
  const auto* definitions = At<const GFX_SCENE_DEFINITION>(r, &r->definitions);
  for (int32_t i = 0; definitions && i < r->definition_count && c.ok; ++i) c.Definition(&definitions[i]);
  // Node data blocks: shared whole by nodes of one definition, else apart
  // (one definition's values must not reach another's links).
  struct BLOCK {
    uintptr_t begin, end;
    const GFX_SCENE_DEFINITION* definition;
  };
  std::vector<BLOCK> blocks;
  const auto* nodes = At<const GFX_SCENE_NODE>(r, &r->nodes);
  for (int32_t i = 0; nodes && i < r->node_count && c.ok; ++i) {
    const GFX_SCENE_NODE* n = &nodes[i];
    if (!(n->flags & GFX_NODE_STORED)) return 0;
    const auto* d = reinterpret_cast<const GFX_SCENE_DEFINITION*>(c.Ref(&n->definition.offset, 48));
    if (d) {
      const ptrdiff_t at = reinterpret_cast<const uint8_t*>(d) - reinterpret_cast<const uint8_t*>(definitions);
      // The pointer must land on an element of the scene's own definition array, not just inside
      // the block. With two definitions the distances 0 and 48 pass, while 24 (between elements)
      // and 96 (past the end) are refused.
      if (!definitions || at < 0 || at % 48 || at / 48 >= r->definition_count) return 0;
    }
    // Binding resolves the definition again by the node's definition name
    // (the scene's first of that name): the data must suit both.
    const GFX_SCENE_DEFINITION* named = d;
    for (int32_t j = 0; definitions && j < r->definition_count; ++j)
      if (definitions[j].name_hash == n->definition_name) {
        named = &definitions[j];
        break;
      }
    // The larger of the two data sizes is demanded, so the block is long enough whichever
    // definition the node ends up with.
    const uint32_t bytes = std::max<uint32_t>(d ? d->data_size : 0, named ? named->data_size : 0);
    const uint8_t* data = c.Ref(&n->data.offset, bytes);
    // When both are the same definition the pass is simply made twice. The second entry in the
    // block list does no harm, since equal start and equal definition are allowed there.
    for (const GFX_SCENE_DEFINITION* use : {d, named}) {
      if (!use || !data || !c.ok) continue;
      if (!StoredLinksClear(use, data, c)) return 0;
      c.Value(data, use->data_size);
      blocks.push_back({reinterpret_cast<uintptr_t>(data), reinterpret_cast<uintptr_t>(data) + use->data_size, use});
    }
    c.Table(&n->parameter_table.offset);
  }
  // Cameras, items2 and items3 share the layout used in these loops and in BindNamedItem: the name
  // at byte 64, its hash at 68 and the parameter table at 76.
  for (int32_t i = 0; i < r->camera_count && c.ok; ++i) {
    const uint8_t* cam = At<const uint8_t>(r, &r->cameras) + i * GFX_SCENE_CAMERA_SIZE;
    c.Table(reinterpret_cast<const uint32_t*>(cam + 76));
    c.Text(reinterpret_cast<const uint32_t*>(cam + 64));
  }
  for (int32_t i = 0; i < r->item2_count && c.ok; ++i) {
    const uint8_t* item = At<const uint8_t>(r, &r->items2) + i * GFX_SCENE_ITEM2_SIZE;
    c.Table(reinterpret_cast<const uint32_t*>(item + 76));
    c.Text(reinterpret_cast<const uint32_t*>(item + 64));
  }
  for (int32_t i = 0; i < r->item3_count && c.ok; ++i) {
    const uint8_t* item = At<const uint8_t>(r, &r->items3) + i * GFX_SCENE_ITEM3_SIZE;
    c.Table(reinterpret_cast<const uint32_t*>(item + 76));
    c.Text(reinterpret_cast<const uint32_t*>(item + 64));
    c.Ref(reinterpret_cast<const uint32_t*>(item + 112), 0, 1);
  }
  // A part's node table is the scene's node array or none: the draw
  // indexes it by the entries' nodes.
  const auto* parts = At<const GFX_SCENE_PART>(r, &r->parts);
  for (int32_t i = 0; parts && i < r->part_count; ++i) {
    const uint32_t* table = &parts[i].drawing_record.offset;
    if (*table && (!nodes || Util_SelfRelativeTarget(table, *table) != reinterpret_cast<const uint8_t*>(nodes)))
      return 0;
  }
  // The skeletons' draw entries (the clone reads them): inside, naming nodes.
  for (int32_t i = 0; i < r->skeleton_count && c.ok; ++i) {
    const auto* m = At<const GFX_MODEL>(r, &r->skeletons) + i;
    const uint8_t* draws = c.Ref(&m->draws.offset, uint64_t{m->draw_count} * 64);
    // A draw entry takes 64 bytes and names its node in the 16 bits at byte 32. With 5 nodes the
    // indices 0 to 4 pass and 5 is refused.
    for (uint32_t d = 0; draws && d < m->draw_count; ++d) {
      uint16_t node;
      std::memcpy(&node, draws + 64 * d + 32, 2);
      if (node >= r->node_count) return 0;
    }
  }
  std::sort(blocks.begin(), blocks.end(), [](const BLOCK& a, const BLOCK& b) { return a.begin < b.begin; });
  // An overlap is allowed only between blocks with the same start and the same definition; they
  // then have the same length as well, being one block shared whole. A block that starts inside
  // another is refused.
  for (size_t i = 1; i < blocks.size(); ++i)
    if (blocks[i].begin < blocks[i - 1].end &&
        (blocks[i].begin != blocks[i - 1].begin || blocks[i].definition != blocks[i - 1].definition))
      return 0;
  c.Table(&r->parameter_table);
  // The math-node tables its binding reads (slots, binding records) and
  // fills (the indirect table): no other record's binding may write them,
  // or the block would no longer be the one its check passed.
  if (const auto* m = At<const GFX_MATHNODE_DATA>(r, &r->mathnode); m && c.ok) {
    const auto* slots = reinterpret_cast<const GFX_MATHNODE_SLOT*>(c.Ref(&m->slots.offset, 8 * uint64_t{m->slot_count}));
    c.Record(slots, 8 * uint64_t{m->slot_count});
    c.Record(c.Ref(&m->indirect.offset, 4 * uint64_t{m->indirect_count}), 4 * uint64_t{m->indirect_count});
    const uint8_t* records = c.Ref(&m->bindings.offset, 0, 2);
    uint64_t bytes = 0;
    constexpr uint32_t kExternal = GFX_MATHNODE_SLOT_INDIRECT | GFX_MATHNODE_SLOT_EXTERNAL;
    // The binding records follow one another in slot order and differ in length: 16 bytes for an
    // exported parameter, otherwise 8. The kind of each must be read to find the next, so records
    // of 8, 16 and 8 bytes add up to 32.
    for (uint32_t i = 0; slots && records && i < m->slot_count; ++i) {
      if ((slots[i].word & kExternal) != kExternal) continue;
      // Eight bytes must remain before the kind is read. The longer records are covered by the
      // test of the next one and, for the last, by nothing but the range recorded below.
      if (records + bytes + 8 > c.block + c.size) return 0;
      int16_t kind;
      std::memcpy(&kind, records + bytes, 2);
      bytes += kind == GFX_MATHNODE_EXPORTED_PARAMETER ? 16 : 8;
    }
    c.Record(records, bytes);
  }
  if (!c.ok) return 0;
  // Every record binding fixes is reached once: shared or cyclic records
  // would be fixed twice.
  std::sort(c.written.begin(), c.written.end());
  // Sorting brings equal addresses together, so one pass over neighbours finds a record that was
  // reached twice.
  return std::adjacent_find(c.written.begin(), c.written.end()) == c.written.end() && c.ValuesClear();
}

void BindChain(GFX_SCENE_PARAMETER* p) {
  for (; p; p = p->next.get()) {
    // Resolved before the loop steps on, because the step reads next as a live pointer.
    Util_FixUpSelfRelative(&p->next.offset);
    // Four zero offsets mean the default, tightly packed order, filled in from the element size:
    // 4-byte elements give 0, 4, 8, 12. A stored order, such as swapped channels, is left as it
    // is.
    if (!(p->element_offsets[0] | p->element_offsets[1] | p->element_offsets[2] | p->element_offsets[3])) {
      const uint32_t es = Gfx_FormatElementSize(p->format);
      for (uint32_t i = 0; i < 4; ++i) p->element_offsets[i] = static_cast<uint8_t>(i * es);
    }
  }
}
void UnbindChain(GFX_SCENE_PARAMETER* p) {
  while (p) {
    // Has to be read while next is still live; after the undo below the field is a self-relative
    // offset again.
    GFX_SCENE_PARAMETER* next = p->next.get();
    // Offsets equal to the default order go back to zeros, the form from which BindChain fills
    // them in. Another order was stored that way and must survive.
    const uint32_t es = Gfx_FormatElementSize(p->format);
    if (p->element_offsets[1] == es && p->element_offsets[2] == 2 * es && p->element_offsets[3] == 3 * es &&
        p->element_offsets[0] == 0)
      std::memset(p->element_offsets, 0, 4);
    p->owner = nullptr;
    Util_UndoSelfRelative(&p->next.offset);
    p = next;
  }
}
void BindDescriptors(GFX_SCENE_PARAMETER* ps, uint32_t count) {
  for (uint32_t i = 0; ps && i < count; ++i) BindChain(&ps[i]);
}
void UnbindDescriptors(GFX_SCENE_PARAMETER* ps, uint32_t count) {
  for (uint32_t i = 0; ps && i < count; ++i) UnbindChain(&ps[i]);
}

void BindShaderReference(GFX_SHADER_REFERENCE* s) {
  if (!s) return;
  Util_FixUpSelfRelative(&s->program);
  Util_FixUpSelfRelative(&s->first.offset);
  Util_FixUpSelfRelative(&s->second.offset);
  if (auto* program = Gfx_ScenePtr<GFX_SHADER_PROGRAM>(s->program)) {
    // The flag and the form of the bytecode field change together. UnbindShaderReference reads the
    // flag to tell whether there is a live pointer to turn back, so changing one without the other
    // would convert the field twice or not at all.
    if (program->flags & GFX_SHADER_BYTECODE_STORED) {
      Util_FixUpSelfRelative(&program->bytecode);
      program->flags &= ~GFX_SHADER_BYTECODE_STORED;
    }
  }
  BindDescriptors(s->first.get(), (s->counts >> 2) & 63);
  BindDescriptors(s->second.get(), (s->counts >> 8) & 63);
}
void UnbindShaderReference(GFX_SHADER_REFERENCE* s) {
  if (!s) return;
  // The lists are unbound first, while the fields that lead to them are live; those fields are
  // turned back at the end of the function.
  UnbindDescriptors(s->first.get(), (s->counts >> 2) & 63);
  UnbindDescriptors(s->second.get(), (s->counts >> 8) & 63);
  s->part = nullptr;
  // The device shader goes (deferred), and the record its stored form.
  if (auto* program = Gfx_ScenePtr<GFX_SHADER_PROGRAM>(s->program)) {
    // A program with no device object that is in no list has nothing to give up. The release comes
    // before the links are cleared, since next is part of the test for it.
    if (program->device_object || program->next) Gfx_ReleaseShaderObject(nullptr, nullptr, program);
    program->next = program->previous = nullptr;
    if (!(program->flags & GFX_SHADER_BYTECODE_STORED) && program->bytecode) {
      Util_UndoSelfRelative(&program->bytecode);
      program->flags |= GFX_SHADER_BYTECODE_STORED;
    }
  }
  Util_UndoSelfRelative(&s->program);
  Util_UndoSelfRelative(&s->first.offset);
  Util_UndoSelfRelative(&s->second.offset);
}

template <typename F>
void ForEachPart(GFX_SCENE_DEFINITION* d, F f) {
  // For bound definitions only: materials and parts are read as live pointers.
  GFX_MATERIAL* ms = d->materials.get();
  for (uint32_t m = 0; ms && m < d->material_count; ++m) {
    GFX_MATERIAL_PART* parts = ms[m].parts.get();
    for (uint32_t p = 0; parts && p < ms[m].PartCount(); ++p) f(&ms[m], &parts[p]);
  }
}

void SpanOf(const void* at, uint64_t bytes, const uint8_t** lo, const uint8_t** hi) {
  // A null array is skipped, so that a missing one does not pull the low end of the span down to
  // address 0.
  if (!at) return;
  const auto* a = static_cast<const uint8_t*>(at);
  if (!*lo || a < *lo) *lo = a;
  if (!*hi || a + bytes > *hi) *hi = a + bytes;
}

void ForEachNamedItem(GFX_SCENE_INSTANCE* r, void (*f)(uint8_t* item)) {
  // Items3 are left out although their name and table lie at the same offsets, because they have
  // fix-up functions of their own.
  for (int32_t i = 0; i < r->camera_count; ++i) f(Gfx_ScenePtr<uint8_t>(r->cameras) + i * GFX_SCENE_CAMERA_SIZE);
  for (int32_t i = 0; i < r->item2_count; ++i) f(Gfx_ScenePtr<uint8_t>(r->items2) + i * GFX_SCENE_ITEM2_SIZE);
}

void BindNamedItem(uint8_t* item) {
  // The field is resolved before the table's rows, which are reached through it. UnbindNamedItem
  // goes the other way round, rows first.
  if (uint32_t* table = Word(item, 76); *table) {
    Util_FixUpSelfRelative(table);
    Util_FixUpParameterTable(Gfx_ScenePtr<KZPARAMETER_TABLE>(*table));
  }
  Util_FixUpSelfRelative(Word(item, 64));
  // Needs the name pointer resolved on the line before. A stored hash is kept, and unbinding
  // leaves the computed one in place, so a scene bound again does not hash the name a second time.
  if (!*Word(item, 68)) *Word(item, 68) = Util_HashWideString(Gfx_ScenePtr<char16_t>(*Word(item, 64)), 0x7fffffff);
}
void UnbindNamedItem(uint8_t* item) {
  if (uint32_t* table = Word(item, 76); *table) {
    Util_UnfixParameterTable(Gfx_ScenePtr<KZPARAMETER_TABLE>(*table));
    Util_UndoSelfRelative(table);
  }
  Util_UndoSelfRelative(Word(item, 64));
}

}  // namespace scene_binding_local



int Gfx_CheckSceneData(const GFX_SCENE_INSTANCE* record, uint32_t size) {
  return scene_binding_local::CheckScene(record, size);
}

void Gfx_BindDefinition(GFX_SCENE_DEFINITION* d, void*) {
  using namespace scene_binding_local;
  // Makes a second call do nothing. The stored flag says which form the pointers are in, and
  // fixing up offsets that are already resolved would ruin them.
  if (!d || !(d->flags & GFX_DEFINITION_STORED)) return;
  d->flags = static_cast<uint16_t>((d->flags & ~GFX_DEFINITION_STORED) | GFX_DEFINITION_BOUND);
  d->frame_stamp = 0;
  // The five arrays are resolved first, since the loops below reach their elements through these
  // fields.
  Util_FixUpSelfRelative(&d->programs.offset);
  Util_FixUpSelfRelative(&d->parameters.offset);
  Util_FixUpSelfRelative(&d->slots.offset);
  Util_FixUpSelfRelative(&d->materials.offset);
  Util_FixUpSelfRelative(&d->layout.offset);
  BindDescriptors(d->parameters.get(), uint32_t{d->parameter_count} + d->program_count);
  // The programs were checked with the scene: each ends inside it.
  for (uint32_t i = 0; d->programs && i < d->program_count; ++i) {
    // An entry is relative to its own address, not to the start of the array, so it has to be
    // fixed in place.
    KZPTR32<GFX_EXPRESSION>* entry = d->programs.get() + i;
    Util_FixUpSelfRelative(&entry->offset);
    if (*entry) Gfx_BindSceneExpression(d, entry->get(), Gfx_GetExpressionSize(entry->get(), UINT32_MAX));
  }
  GFX_TEXTURE_SLOT* slots = d->slots.get();
  for (uint32_t i = 0; slots && i < d->slot_count; ++i)
    for (GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get()) Util_FixUpSelfRelative(&s->next.offset);
  GFX_MATERIAL* ms = d->materials.get();
  for (uint32_t m = 0; ms && m < d->material_count; ++m) {
    // A material's parts must be resolved before its loop starts, and each part's fields before
    // its shader references and parameters are followed.
    Util_FixUpSelfRelative(&ms[m].parts.offset);
    GFX_MATERIAL_PART* parts = ms[m].parts.get();
    for (uint32_t p = 0; parts && p < ms[m].PartCount(); ++p) {
      GFX_MATERIAL_PART* part = &parts[p];
      for (uint32_t* f : {&part->vertex_shader.offset, &part->pixel_shader.offset, &part->parameters.offset,
                          &part->constants, &part->pointer48, &part->bindings})
        Util_FixUpSelfRelative(f);
      BindShaderReference(part->vertex_shader.get());
      BindShaderReference(part->pixel_shader.get());
      BindDescriptors(part->parameters.get(), part->parameter_count);
    }
  }
  if (GFX_SCENE_VERTEX_LAYOUT* layout = d->layout.get()) {
    // A device object belongs to one run of the program, so a stored value is dropped.
    layout->device_object = 0;
    Util_FixUpSelfRelative(&layout->elements);
  }
  // Comes last, because linking walks the parameter, slot and material chains as live pointers.
  Gfx_LinkDefinition(d);
}

void Gfx_UnbindDefinition(GFX_SCENE_DEFINITION* d, void*) {
  using namespace scene_binding_local;
  if (!d || (d->flags & GFX_DEFINITION_STORED)) return;
  d->flags = static_cast<uint16_t>((d->flags | GFX_DEFINITION_STORED) & ~GFX_DEFINITION_BOUND);
  GFX_SCENE_MODULE_DATA* module = Gfx_GetSceneModuleData();
  // Waits for the frame the definition was last stamped with before its shaders and links are
  // taken down. A stamp of 0 means there is no frame to wait for.
  if (module && module->start_count && d->frame_stamp) Gfx_WaitForFrame(d->frame_stamp);
  d->frame_stamp = 0;
  // The index and the ring must be left while the pointers are live: unregistering measures the
  // definition's span through them, and it has to subtract the same number of bytes that linking
  // added.
  Gfx_DropSceneParameterIndex(d);
  Gfx_UnregisterDefinition(d);
  d->next = nullptr;
  d->previous = nullptr;
  if (GFX_SCENE_VERTEX_LAYOUT* layout = d->layout.get()) {
    layout->device_object = 0;
    Util_UndoSelfRelative(&layout->elements);
  }
  // Expressions are unbound before the parameters and slots of the definition, and an entry's own
  // word is turned back only after its program has been reached through it.
  for (uint32_t i = 0; d->programs && i < d->program_count; ++i) {
    KZPTR32<GFX_EXPRESSION>* entry = d->programs.get() + i;
    if (*entry) Gfx_UnbindSceneExpression(d, entry->get());
    Util_UndoSelfRelative(&entry->offset);
  }
  UnbindDescriptors(d->parameters.get(), uint32_t{d->parameter_count} + d->program_count);
  GFX_TEXTURE_SLOT* slots = d->slots.get();
  for (uint32_t i = 0; slots && i < d->slot_count; ++i) {
    GFX_TEXTURE_SLOT* s = &slots[i];
    while (s) {
      GFX_TEXTURE_SLOT* next = s->next.get();
      s->part = nullptr;
      Util_UndoSelfRelative(&s->next.offset);
      s = next;
    }
  }
  GFX_MATERIAL* ms = d->materials.get();
  for (uint32_t m = 0; ms && m < d->material_count; ++m) {
    GFX_MATERIAL_PART* parts = ms[m].parts.get();
    for (uint32_t p = 0; parts && p < ms[m].PartCount(); ++p) {
      GFX_MATERIAL_PART* part = &parts[p];
      // From the inside outwards: parameters and shaders first, then the part's fields that lead
      // to them, and the material's parts pointer after its last part.
      UnbindDescriptors(part->parameters.get(), part->parameter_count);
      UnbindShaderReference(part->vertex_shader.get());
      UnbindShaderReference(part->pixel_shader.get());
      part->material = nullptr;
      for (uint32_t* f : {&part->vertex_shader.offset, &part->pixel_shader.offset, &part->parameters.offset,
                          &part->constants, &part->pointer48, &part->bindings})
        Util_UndoSelfRelative(f);
    }
    ms[m].owner = nullptr;
    Util_UndoSelfRelative(&ms[m].parts.offset);
  }
  // These go back last, as the code above reached all the records through them.
  Util_UndoSelfRelative(&d->programs.offset);
  Util_UndoSelfRelative(&d->parameters.offset);
  Util_UndoSelfRelative(&d->slots.offset);
  Util_UndoSelfRelative(&d->materials.offset);
  Util_UndoSelfRelative(&d->layout.offset);
}

void Gfx_LinkDefinition(GFX_SCENE_DEFINITION* d) {
  using namespace scene_binding_local;
  GFX_TEXTURE_SLOT* slots = d->slots.get();
  // Cleared before the parts are walked, so that a slot whose sampler lies in no part's range ends
  // with a null part and not with an old one.
  for (uint32_t i = 0; slots && i < d->slot_count; ++i)
    for (GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get()) s->part = nullptr;
  GFX_MATERIAL* ms = d->materials.get();
  for (uint32_t m = 0; ms && m < d->material_count; ++m) ms[m].owner = d;
  ForEachPart(d, [&](GFX_MATERIAL* m, GFX_MATERIAL_PART* part) {
    part->material = m;
    if (part->vertex_shader) part->vertex_shader->part = part;
    if (part->pixel_shader) part->pixel_shader->part = part;
    // A slot belongs to the part whose data range holds its sampler offset: a range at 64 of
    // length 32 takes the offsets 64 to 95. If ranges overlap, the part walked last gets the slot.
    for (uint32_t i = 0; slots && i < d->slot_count; ++i)
      for (GFX_TEXTURE_SLOT* s = &slots[i]; s; s = s->next.get())
        if (part->range_offset <= s->sampler_offset && s->sampler_offset < part->range_offset + part->range_length)
          s->part = part;
  });
  GFX_SCENE_PARAMETER* ps = d->parameters.get();
  for (uint32_t i = 0; ps && i < uint32_t{d->parameter_count} + d->program_count; ++i)
    for (GFX_SCENE_PARAMETER* p = &ps[i]; p; p = p->next.get()) p->owner = d;
  Gfx_IndexSceneParameters(d);
  GFX_SCENE_MODULE_DATA* module = Gfx_GetSceneModuleData();
  // The sentinel gets its back links and its parameter index but is not entered in the ring it
  // heads. With no module data there is no ring to join.
  if (!module || d == &module->sentinel) return;
  const uint8_t* lowest;
  const uint32_t span = Gfx_GetDefinitionSpan(d, &lowest);
  // Packages link on the loading thread while the main thread links its
  // built-in materials: the counts are the list's and share its lock.
  UTIL_SCOPED_LOCK lock(module->scene_lock);
  module->definition_count += 1;
  module->definition_bytes += span;
  // Inserted just before the sentinel, so walking next from the sentinel visits definitions in the
  // order they were linked.
  GFX_SCENE_DEFINITION* last = module->sentinel.previous.get();
  d->next = &module->sentinel;
  d->previous = last;
  last->next = d;
  module->sentinel.previous = d;
}

void Gfx_UnregisterDefinition(GFX_SCENE_DEFINITION* d) {
  GFX_SCENE_MODULE_DATA* module = Gfx_GetSceneModuleData();
  if (!module || d == &module->sentinel) return;
  const uint8_t* lowest;
  const uint32_t span = Gfx_GetDefinitionSpan(d, &lowest);
  // A neighbour's unlinking rewrites this one's links: read them held.
  UTIL_SCOPED_LOCK lock(module->scene_lock);
  // A null next means the definition is in no ring, the state Gfx_UnbindDefinition leaves behind.
  // The counts must not change for it.
  if (!d->next) return;
  module->definition_count -= 1;
  module->definition_bytes -= span;
  // The ring is circular with the sentinel in it, so both neighbours exist and the ends need no
  // special case.
  d->next->previous = d->previous;
  d->previous->next = d->next;
  d->next = d;
  d->previous = d;
}

uint32_t Gfx_GetDefinitionSpan(const GFX_SCENE_DEFINITION* d, const uint8_t** lowest) {
  using namespace scene_binding_local;
  // Finds the span from the lowest to the highest address among the definition's arrays. Of the
  // materials only the first and the last are looked into, and of their constants only those of
  // the very first and very last part, so the result covers the rest when the arrays lie in order.
  const uint8_t *lo = nullptr, *hi = nullptr;
  SpanOf(d->parameters.get(), uint64_t{d->parameter_count} * 44, &lo, &hi);
  SpanOf(d->slots.get(), uint64_t{d->slot_count} * 36, &lo, &hi);
  SpanOf(d->materials.get(), uint64_t{d->material_count} * 20, &lo, &hi);
  GFX_MATERIAL* ms = d->materials.get();
  if (ms && d->material_count) {
    GFX_MATERIAL* first = &ms[0];
    GFX_MATERIAL* last = &ms[d->material_count - 1];
    SpanOf(first->parts.get(), uint64_t{first->PartCount()} * 60, &lo, &hi);
    SpanOf(last->parts.get(), uint64_t{last->PartCount()} * 60, &lo, &hi);
    if (first->parts && first->PartCount())
      SpanOf(Gfx_ScenePtr<uint8_t>(first->parts->constants), first->parts->constants_size, &lo, &hi);
    if (last->parts && last->PartCount()) {
      const GFX_MATERIAL_PART* lp = last->parts.get() + last->PartCount() - 1;
      SpanOf(Gfx_ScenePtr<uint8_t>(lp->constants), lp->constants_size, &lo, &hi);
    }
  }
  if (const GFX_SCENE_VERTEX_LAYOUT* layout = d->layout.get())
    SpanOf(Gfx_ScenePtr<uint8_t>(layout->elements), uint64_t{layout->element_count} * 64, &lo, &hi);
  *lowest = lo;
  // The 48 bytes are the definition record itself, which is not part of the span. A definition
  // with no arrays gives 48 and a null lowest address.
  return static_cast<uint32_t>(hi - lo) + 48;
}

int Gfx_BindSceneData(GFX_SCENE_INSTANCE* r, uint32_t size, void* translator, void* context) {
  using namespace scene_binding_local;
  // Both checks leave the block in its stored form, so a refusal here needs no undoing.
  if (!Gfx_CheckSceneData(r, size) || !CheckMathNodeData(r, size)) return 0;
  // Skeletons and parts check themselves as they bind: they go first, so
  // that a refusal undoes what they wrote before anything else is touched.
  auto* skeletons = At<GFX_MODEL>(r, &r->skeletons);
  // Model data in the package's GPU data block (the scene handler's
  // temporary block, freed once the package is bound) is resolved only
  // while the pipeline runs, when the bind copies it to the heap;
  // otherwise such a model is refused.
  const GFX_MODEL_RESOLVER resolver =
      translator == reinterpret_cast<void*>(&Gfx_SceneDataCallback) && Gfx_IsPipelineRunning() > 0
          ? &Gfx_ResolveSceneGpuData
          : nullptr;
  // A bound skeleton has written more into the data than its unbinding
  // gives back (group names filled into draw entries, padded lists, the
  // later sets' shared static streams): a refusal once one is bound (or a
  // part is fixed up) releases them and puts the stored bytes back whole.
  std::vector<uint8_t> stored;
  // The copy is made only when there is a skeleton or part that could refuse; with neither, no
  // step after this point returns 0.
  if (r->skeleton_count > 0 || r->part_count > 0) stored.assign(reinterpret_cast<const uint8_t*>(r), reinterpret_cast<const uint8_t*>(r) + size);
  // Unbinds the first `bound` skeletons from last to first, then puts the whole block back, and
  // returns 0 for the caller to pass on. With bound at 2 it releases skeletons 1 and 0. The
  // release must come before the copy, which overwrites the live pointers it needs.
  auto refuse = [&](int32_t bound) {
    while (bound-- > 0) Gfx_UnbindModel(&skeletons[bound]);
    if (!stored.empty()) std::memcpy(r, stored.data(), size);
    return 0;
  };
  // On failure only the skeletons before this one are released, since this one did not bind.
  for (int32_t i = 0; i < r->skeleton_count; ++i)
    if (!Gfx_BindModel(&skeletons[i], resolver, resolver ? context : nullptr, r, size)) return refuse(i);
  auto* parts = At<GFX_SCENE_PART>(r, &r->parts);
  // Parts are fixed up against the skeleton array, so all skeletons must be bound by now, and a
  // refusal here releases all of them.
  for (int32_t i = 0; i < r->part_count; ++i)
    if (!Gfx_FixUpScenePart(&parts[i], skeletons, r->skeleton_count, r, size)) return refuse(r->skeleton_count);
  for (uint32_t offset : kHeaderPointers) {
    // Offsets 64 and 72 are the part and skeleton arrays, which get their values just below. A
    // field of 0 is an absent array and stays 0.
    if ((offset == 64 || offset == 72) || !*Word(r, offset)) continue;
    Util_FixUpSelfRelative(Word(r, offset));
  }
  // Parts and skeletons were found above by their stored pointers.
  r->parts = Window_ToOffset(parts);
  r->skeletons = Window_ToOffset(skeletons);
  if (r->font_count > 0) Util_FixUpSelfRelative(&r->fonts);
  // Needs the name pointer, resolved in the loop above; a hash that came with the data is kept.
  if (!r->name_hash) r->name_hash = Util_HashWideString(Gfx_ScenePtr<char16_t>(r->name), 0x7fffffff);
  GFX_SCENE_CHANNEL* channels = r->Channels();
  for (int32_t i = 0; channels && i < r->channel_count; ++i) Gfx_FixupChannel(&channels[i]);
  // Textures bind as the texture handler binds them, their pixels in the
  // item after the record or (while the pipeline runs: the bind copies
  // them) in the temporary block; a refused one stays stored.
  for (int32_t i = 0; i < r->texture_count; ++i) {
    uint8_t* texture = Gfx_ScenePtr<uint8_t>(r->textures) + i * GFX_SCENE_TEXTURE_SIZE;
    // The bytes from this record to the end of the scene block, which is all the texture may use
    // as its own item. A record at byte 4096 of a 10000-byte block gets 5904.
    const auto item_bytes = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(r) + size - texture);
    Gfx_BindTextureResource(reinterpret_cast<GFX_TEXTURE*>(texture), item_bytes, resolver ? &ResolveTexturePixels : nullptr,
                            resolver ? context : nullptr);
  }
  GFX_SCENE_DEFINITION* definitions = r->Definitions();
  for (int32_t i = 0; definitions && i < r->definition_count; ++i) Gfx_BindDefinition(&definitions[i], translator);
  // With the count cleared, the loops below can index the nodes with nothing but the count as
  // their guard.
  if (!r->nodes) r->node_count = 0;
  GFX_SCENE_NODE* nodes = r->Nodes();
  // Nodes follow the definitions because each one looks its definition up again by name.
  for (int32_t i = 0; i < r->node_count; ++i) Gfx_BindSceneNode(&nodes[i]);
  // This field serves as the skeleton's name hash; it is computed only where the data holds 0.
  for (int32_t i = 0; i < r->skeleton_count; ++i)
    if (!skeletons[i].reserved4) skeletons[i].reserved4 = Util_HashWideString(skeletons[i].name.get(), 0x7fffffff);
  ForEachNamedItem(r, BindNamedItem);
  for (int32_t i = 0; i < r->item3_count; ++i) {
    uint8_t* item = Gfx_ScenePtr<uint8_t>(r->items3) + i * GFX_SCENE_ITEM3_SIZE;
    Gfx_FixupModelEntryTable(item);
    Gfx_FixupSceneModelEntry(item);
    if (!*Word(item, 68)) *Word(item, 68) = Util_HashWideString(Gfx_ScenePtr<char16_t>(*Word(item, 64)), 0x7fffffff);
  }
  // A font that its own checks refuse stays stored (and unused).
  for (int32_t i = 0; i < r->font_count; ++i)
    Util_BindFontData(reinterpret_cast<KZFONT_DATA*>(Gfx_ScenePtr<uint8_t>(r->fonts) + i * GFX_SCENE_FONT_SIZE), r, r,
                      size);
  GFX_SCENE_TEXT* texts = Gfx_ScenePtr<GFX_SCENE_TEXT>(r->texts);
  for (int32_t i = 0; texts && i < r->text_count; ++i) Gfx_BindSceneText(&texts[i]);
  // A freshly bound scene is no clone and forms a ring of one that points at itself, so taking a
  // scene out of its ring needs no special case.
  r->instance_flags &= ~GFX_INSTANCE_CLONE;
  r->clone_flags = r->clone_count = r->root = r->source = 0;
  r->clone_next = r->clone_previous = Window_ToOffset(r);
  if (r->parameter_table) Util_FixUpParameterTable(Gfx_ScenePtr<KZPARAMETER_TABLE>(r->parameter_table));
  auto* mathnode = Gfx_ScenePtr<GFX_MATHNODE_DATA>(r->mathnode);
  if (mathnode) Gfx_FixupMathNodeData(mathnode, r, size);  // checked above
  // Targets are looked up in this scene, so this waits until its arrays are resolved and the names
  // have their hashes.
  r->ResolveChannelTargets(r);
  for (int32_t i = 0; i < r->node_count; ++i) {
    // The flags from before the call show whether this call is what gave the node bound sources.
    // If it is, and value channels are all it resolved, the flag is exchanged for the one that has
    // the instance refresh the node, and the scene is marked as having such nodes. A node that had
    // bound sources already keeps them.
    const uint32_t before = nodes[i].flags;
    GFX_SCENE_RESOLVE_CONTEXT resolve{r, r, nullptr, nullptr, 0};
    Gfx_ResolveNodeBindings(&nodes[i], &GFX_SCENE_INSTANCE::FindItem, &resolve);
    if (!(before & GFX_NODE_BOUND_SOURCES) && (nodes[i].flags & GFX_NODE_BOUND_SOURCES) &&
        resolve.flags == GFX_RESOLVED_VALUE_CHANNEL) {
      nodes[i].flags = (nodes[i].flags & ~GFX_NODE_BOUND_SOURCES) | GFX_NODE_INSTANCE_REFRESH;
      r->flags |= GFX_INSTANCE_REFRESHES_NODES;
    }
  }
  Gfx_BindSceneMathNodeInputs(r);
  // A second pass over the fonts: their page textures are looked up in the scene, whose textures
  // were bound after the fonts' data could be checked but before this point.
  for (int32_t i = 0; i < r->font_count; ++i)
    Util_BindFontTextures(reinterpret_cast<KZFONT_DATA*>(Gfx_ScenePtr<uint8_t>(r->fonts) + i * GFX_SCENE_FONT_SIZE), r);
  r->time = r->start_time;
  // Made last, when the channels have their targets; a scene without channels only gets its time
  // field set.
  if (r->channel_count > 0) r->SetTime(1, r->start_time);
  return 1;
}

int Gfx_BindRigSceneData(GFX_SCENE_INSTANCE* r, uint32_t size, uint32_t constant_bytes, void* translator,
                         void* context) {
  // A scene bound this way must have a math-node block, and one whose constants span at least
  // constant_bytes: for 256 asked, a span of 256 passes and 252 is refused. The block is fixed up
  // just to measure it and then turned back, because Gfx_BindSceneData expects the stored form.
  if (!Gfx_CheckSceneData(r, size) || !r->mathnode) return 0;
  auto* d = reinterpret_cast<GFX_MATHNODE_DATA*>(Util_SelfRelativeTarget(&r->mathnode, r->mathnode));
  if (!Gfx_FixupMathNodeData(d, r, size)) return 0;
  const uint32_t span = Gfx_GetMathNodeConstantSpan(d, r, size);
  Gfx_UnfixMathNodeData(d);
  if (span < constant_bytes) return 0;
  return Gfx_BindSceneData(r, size, translator, context);
}

void Gfx_BindSceneMathNodeInputs(GFX_SCENE_INSTANCE* r) {
  if (!r) return;
  // The scene itself is handed over as the instance, and the MathNode functions cast it back to
  // look up parts and nodes.
  GFX_MATHNODE_OWNER owner{Gfx_ScenePtr<GFX_MATHNODE_DATA>(r->mathnode), &scene_binding_local::kMathNodeAnswers, r};
  Gfx_BindMathNodeInputs(&owner);
}

void Gfx_UnbindSceneData(GFX_SCENE_INSTANCE* r, void* block) {
  using namespace scene_binding_local;
  if (!r) return;
  // Out of the root's list of clones.
  if (auto* next = Gfx_ScenePtr<GFX_SCENE_INSTANCE>(r->clone_next)) {
    // For a scene alone in its ring both neighbours are the scene itself, and the two writes
    // change nothing.
    auto* previous = Gfx_ScenePtr<GFX_SCENE_INSTANCE>(r->clone_previous);
    previous->clone_next = r->clone_next;
    next->clone_previous = r->clone_previous;
  }
  r->clone_next = r->clone_previous = Window_ToOffset(r);
  // A clone ends here. Apart from nodes marked as its own, none of the arrays it points to is
  // unbound through it.
  if (r->instance_flags & GFX_INSTANCE_CLONE) {
    auto* root = Gfx_ScenePtr<GFX_SCENE_INSTANCE>(r->root);
    auto* source = Gfx_ScenePtr<GFX_SCENE_INSTANCE>(r->source);
    if (root) root->clone_count -= 1;
    // A clone taken straight from the root has the root as its source too, and must be subtracted
    // only once.
    if (source && source != root) source->clone_count -= 1;
    if (r->clone_flags & GFX_CLONE_NODES) {
      GFX_SCENE_NODE* nodes = r->Nodes();
      for (int32_t i = 0; nodes && i < r->node_count; ++i) {
        // The node may still be in use by the frame it was stamped with, so its release waits for
        // that frame.
        if (nodes[i].frame_stamp) Gfx_WaitForFrame(nodes[i].frame_stamp);
        Gfx_ReleaseSceneNode(&nodes[i]);
      }
    }
    return;
  }
  GFX_SCENE_CHANNEL* channels = r->Channels();
  for (int32_t i = 0; channels && i < r->channel_count; ++i) Gfx_UnfixChannel(&channels[i]);
  for (int32_t i = 0; i < r->font_count; ++i)
    Util_UnbindFontData(reinterpret_cast<KZFONT_DATA*>(Gfx_ScenePtr<uint8_t>(r->fonts) + i * GFX_SCENE_FONT_SIZE));
  GFX_SCENE_TEXT* texts = Gfx_ScenePtr<GFX_SCENE_TEXT>(r->texts);
  for (int32_t i = 0; texts && i < r->text_count; ++i) Gfx_UnbindSceneText(&texts[i]);
  for (int32_t i = 0; i < r->item3_count; ++i) {
    uint8_t* item = Gfx_ScenePtr<uint8_t>(r->items3) + i * GFX_SCENE_ITEM3_SIZE;
    // The reverse of the order in binding, where the entry table is fixed before the entry.
    Gfx_UnfixSceneModelEntry(item);
    Gfx_UnfixModelEntryTable(item);
  }
  auto* parts = Gfx_ScenePtr<GFX_SCENE_PART>(r->parts);
  // Parts are undone before the skeletons, the reverse of binding, because they were fixed up
  // against the skeleton array.
  for (int32_t i = 0; parts && i < r->part_count; ++i) Gfx_UnfixScenePart(&parts[i]);
  ForEachNamedItem(r, UnbindNamedItem);
  auto* skeletons = Gfx_ScenePtr<GFX_MODEL>(r->skeletons);
  for (int32_t i = 0; skeletons && i < r->skeleton_count; ++i) Gfx_UnbindModel(&skeletons[i]);
  GFX_SCENE_NODE* nodes = r->Nodes();
  // Nodes go before the definitions they were bound to, again the reverse of binding.
  for (int32_t i = 0; nodes && i < r->node_count; ++i) Gfx_UnbindSceneNode(&nodes[i], block);
  GFX_SCENE_DEFINITION* definitions = r->Definitions();
  for (int32_t i = 0; definitions && i < r->definition_count; ++i) Gfx_UnbindDefinition(&definitions[i], block);
  for (int32_t i = 0; i < r->texture_count; ++i) {
    auto* texture = reinterpret_cast<GFX_TEXTURE*>(Gfx_ScenePtr<uint8_t>(r->textures) + i * GFX_SCENE_TEXTURE_SIZE);
    if (!(texture->flags & GFX_TEXTURE_UNBOUND)) Gfx_UnloadTexture(texture, block);
  }
  if (auto* mathnode = Gfx_ScenePtr<GFX_MATHNODE_DATA>(r->mathnode)) {
    // Done while the tables are still live. CheckMathNodeData refuses a block whose external
    // entries are not empty, so an address left here would keep the scene from being bound again.
    ForEachExternalEntry(mathnode, [](KZPTR32<float>& entry) { entry.offset = 0; });
    Gfx_UnfixMathNodeData(mathnode);
  }
  if (r->parameter_table) Util_UnfixParameterTable(Gfx_ScenePtr<KZPARAMETER_TABLE>(r->parameter_table));
  // Comes after all the loops, which reached their arrays through these fields. The list takes in
  // the part and skeleton pointers, which binding set by hand instead of fixing them up in place.
  for (uint32_t offset : kHeaderPointers) Util_UndoSelfRelative(Word(r, offset));
  if (r->font_count > 0) Util_UndoSelfRelative(&r->fonts);
  // The stored form keeps no clone links.
  r->clone_next = r->clone_previous = 0;
}
