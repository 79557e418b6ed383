/*
 * Turns in-memory model descriptions into the binary records the renderer reads, wraps them in
 * scenes, and packs the scenes into packages. WriteModel lays one model into a growing byte
 * buffer, where references are self-relative offsets, so finished bytes can be copied elsewhere
 * unchanged. ModelWriter_BuildScene first has SceneWriter_Build produce the scene's bytes, then
 * appends the model records and part records behind them and patches the header to point there.
 * The package builders append scenes to one data block at 16-byte steps and list each by its key.
 * The remaining functions make small procedural models: a skinned bar, plates, a disc, a particle
 * and an aiming overlay.
 */
#include "tools/model/model_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "engine/hash/name_hash.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "presentation/overlay/floor/floor_indicators.h"
#include "render/model/model.h"
#include "render/scene/debug_views.h"
#include "render/device/device_state.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_records.h"
#include "render/shaders/shader_sources.h"
#include "render/view/orbit_camera.h"
#include "tools/model/court_writer.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"

namespace model_writer {

namespace {

// A growing buffer addressed by byte offset. Take may reallocate the vector, so callers hold
// offsets from its start and no pointers into it.
class BLOB {
 public:
  std::vector<uint8_t> bytes;

  // Rounds the current end up to the alignment, then grows the buffer by size; the gap and the new
  // bytes are zero. With 50 bytes used and alignment 16 the result is (50 + 15) / 16 * 16 = 64.
  // The zero fill matters: WriteModel leaves unset fields alone and counts on them reading 0. A
  // size of 0 just pads the end.
  uint32_t Take(size_t size, size_t alignment) {
    const size_t at = (bytes.size() + alignment - 1) / alignment * alignment;
    bytes.resize(at + size, 0);
    return static_cast<uint32_t>(at);
  }
  // The range must already have been taken, since Put does not grow the buffer. Copying bytes lets
  // a value sit at an offset that is not aligned for its type.
  template <typename T>
  void Put(uint32_t at, const T& value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
  }
  // A reference is the distance from the field itself to the target, plus one, so that 0 is left
  // to mean "points at nothing". A field at 100 aimed at 148 stores 49. A target before the field
  // wraps around in 32 bits, which happens for shared bone maps and for morph deltas.
  void Ref(uint32_t field, uint32_t target) { Put<uint32_t>(field, target - field + 1); }
  // Stores the terminating zero too: "bar" takes 8 bytes.
  uint32_t Text(const std::u16string& text) {
    const uint32_t at = Take((text.size() + 1) * 2, 2);
    std::memcpy(bytes.data() + at, text.c_str(), (text.size() + 1) * 2);
    return at;
  }
  // An empty name leaves the field 0, a null reference, and adds no text to the buffer.
  void RefText(uint32_t field, const std::u16string& text) {
    if (!text.empty()) Ref(field, Text(text));
  }
};

}  // namespace

// Joints, groups, morph targets, parts and scene keys get their hashes from here, so the same text
// gives the same key wherever it is used.
uint32_t ModelWriter_Hash(const std::u16string& name) { return Util_HashWideString(name.c_str(), KZHASH_NO_LIMIT); }

namespace {

// One model record at r (already taken) and everything it points at,
// appended to the blob.
void WriteModel(BLOB& b, BUILT& built, uint32_t r, const MODEL& m) {
  // The byte offsets from r follow the layout of GFX_MODEL, and the record sizes below (48, 16,
  // 64, 72 and so on) those of the arrays it points at; a change of layout has to be repeated here
  // by hand. For each array the count and reference go into the record, and an empty array leaves
  // both 0.
  if (m.key) b.Put<uint32_t>(r + 4, m.key);
  b.Put<uint32_t>(r + 12, m.data_state);
  b.Put<float>(r + 16, m.radius);
  b.Put<uint32_t>(r + 20, m.flags);
  b.Put<uint32_t>(r + 36, m.accumulator_bytes);
  b.Put<uint16_t>(r + 42, static_cast<uint16_t>(m.extra_joints.size()));
  for (int k = 0; k < 3; ++k) b.Put<float>(r + 48 + 4 * k, m.centre[k]);
  // Signed, because -1 marks a role that no element fills; MaterialConstants tests for that.
  for (int k = 0; k < 4; ++k) b.Put<int8_t>(r + 84 + k, m.element_indices[k]);
  b.RefText(r + 0, m.name);

  if (!m.joints.empty()) {
    // The whole array is taken before any joint's name is written. Text appended by RefText then
    // lands behind the array and the 48-byte records stay contiguous. The other arrays here follow
    // the same order.
    const uint32_t at = b.Take(48 * m.joints.size(), 16);
    b.Put<uint32_t>(r + 96, static_cast<uint32_t>(m.joints.size()));
    b.Ref(r + 100, at);
    for (size_t i = 0; i < m.joints.size(); ++i) {
      const uint32_t j = at + static_cast<uint32_t>(48 * i);
      for (int k = 0; k < 3; ++k) {
        b.Put<float>(j + 4 * k, m.joints[i].bind[k]);
        b.Put<float>(j + 16 + 4 * k, m.joints[i].offset[k]);
      }
      b.Put<uint32_t>(j + 36, ModelWriter_Hash(m.joints[i].name));
      // The parent is an index into this same array, -1 for a root.
      b.Put<int16_t>(j + 40, m.joints[i].parent);
      b.RefText(j + 32, m.joints[i].name);
    }
  }
  if (!m.extra_joints.empty()) {
    const uint32_t at = b.Take(8 * m.extra_joints.size(), 4);
    b.Ref(r + 44, at);
    for (size_t i = 0; i < m.extra_joints.size(); ++i) {
      const auto& list = m.extra_joints[i];
      const uint32_t e = at + static_cast<uint32_t>(8 * i);
      b.Put<uint32_t>(e, static_cast<uint32_t>(list.size()));
      // An empty list keeps its 8-byte entry with count 0 and a null reference, so later entries
      // hold their index.
      if (list.empty()) continue;
      const uint32_t l = b.Take(8 * list.size(), 4);
      b.Ref(e + 4, l);
      for (size_t k = 0; k < list.size(); ++k) {
        // An 8-byte pair: the joint index at byte 2, the weight at byte 4; the first two bytes
        // stay 0.
        b.Put<uint16_t>(l + static_cast<uint32_t>(8 * k) + 2, list[k].joint);
        b.Put<float>(l + static_cast<uint32_t>(8 * k) + 4, list[k].weight);
      }
    }
  }
  if (!m.groups.empty()) {
    const uint32_t at = b.Take(16 * m.groups.size(), 4);
    b.Put<uint32_t>(r + 88, static_cast<uint32_t>(m.groups.size()));
    b.Ref(r + 92, at);
    for (size_t i = 0; i < m.groups.size(); ++i) {
      const uint32_t g = at + static_cast<uint32_t>(16 * i);
      // A hash given outright wins over the name's, so a group can be written for a known hash
      // with no text. Morph targets below work the same way.
      b.Put<uint32_t>(g, m.groups[i].name_hash ? m.groups[i].name_hash : ModelWriter_Hash(m.groups[i].name));
      b.Put<uint16_t>(g + 10, m.groups[i].word);
      b.Put<uint32_t>(g + 12, m.groups[i].bit);
      b.RefText(g + 4, m.groups[i].name);
    }
  }
  // Morph targets; the delta data of each block, for the pieces' morph
  // references.
  std::vector<std::vector<uint32_t>> piece_deltas;
  // Files a block's delta offset under the piece it deforms. The outer vector grows to the largest
  // piece number seen, leaving empty lists for pieces without deltas; within a piece the order is
  // that of the morphs and their blocks.
  auto note_delta = [&](uint32_t piece, uint32_t at) {
    if (piece_deltas.size() <= piece) piece_deltas.resize(piece + 1);
    piece_deltas[piece].push_back(at);
  };
  // Morphs have to be written before the sets, because the pieces further down refer to the delta
  // offsets collected here.
  if (!m.morphs.empty()) {
    const uint32_t at = b.Take(16 * m.morphs.size(), 4);
    b.Put<uint32_t>(r + 104, static_cast<uint32_t>(m.morphs.size()));
    b.Ref(r + 108, at);
    for (size_t i = 0; i < m.morphs.size(); ++i) {
      const uint32_t t = at + static_cast<uint32_t>(16 * i);
      const MORPH& mo = m.morphs[i];
      b.Put<uint32_t>(t + 4, mo.name_hash ? mo.name_hash : ModelWriter_Hash(mo.name));
      b.Put<uint32_t>(t + 8, static_cast<uint32_t>(mo.blocks.size()));
      b.RefText(t, mo.name);
      if (mo.blocks.empty()) continue;
      const uint32_t blocks = b.Take(16 * mo.blocks.size(), 4);
      b.Ref(t + 12, blocks);
      for (size_t k = 0; k < mo.blocks.size(); ++k) {
        const uint32_t bl = blocks + static_cast<uint32_t>(16 * k);
        const MORPH_BLOCK& x = mo.blocks[k];
        // Format in bits 0-3, piece number in bits 4-17. Format 6 on piece 1 packs to 0x16.
        b.Put<uint32_t>(bl, (x.format & 0xF) | (x.piece & 0x3FFF) << 4);
        b.Put<uint32_t>(bl + 4, x.component_offset);
        b.Put<uint32_t>(bl + 8, static_cast<uint32_t>(x.runs.size()));
        const uint32_t d = b.Take(x.runs.size(), 4);
        std::memcpy(b.bytes.data() + d, x.runs.data(), x.runs.size());
        b.Ref(bl + 12, d);
        note_delta(x.piece, d);
      }
    }
  }
  if (!m.side_words.empty()) {
    const uint32_t at = b.Take(8 * m.side_words.size(), 4);
    b.Put<uint32_t>(r + 116, static_cast<uint32_t>(m.side_words.size()));
    b.Ref(r + 120, at);
    // Each word heads an 8-byte entry whose second half stays 0.
    for (size_t i = 0; i < m.side_words.size(); ++i) b.Put<uint32_t>(at + static_cast<uint32_t>(8 * i), m.side_words[i]);
  }
  if (!m.draws.empty()) {
    const uint32_t at = b.Take(64 * m.draws.size(), 16);
    // The bone map's offset for each draw, 0 for none. Offset 0 can serve as that mark because the
    // model records were taken first, so no map can start there.
    std::vector<uint32_t> maps(m.draws.size(), 0);
    b.Put<uint32_t>(r + 124, static_cast<uint32_t>(m.draws.size()));
    b.Ref(r + 128, at);
    for (size_t i = 0; i < m.draws.size(); ++i) {
      const uint32_t d = at + static_cast<uint32_t>(64 * i);
      const DRAW& x = m.draws[i];
      // The first seven words go out in this order; base_vertex is signed and keeps its bit
      // pattern through the cast.
      const uint32_t words[7] = {x.type, x.first_index, x.index_count, x.primitive_count,
                                 static_cast<uint32_t>(x.base_vertex), x.lowest_vertex, x.vertex_range};
      for (int k = 0; k < 7; ++k) b.Put<uint32_t>(d + 4 * k, words[k]);
      b.Put<uint16_t>(d + 32, x.node);
      b.Put<uint16_t>(d + 34, x.word);
      b.Put<uint32_t>(d + 36, x.bit);
      b.Put<uint16_t>(d + 40, x.piece);
      b.Put<uint16_t>(d + 42, x.same_node);
      b.Put<uint16_t>(d + 44, x.merge);
      b.Put<uint32_t>(d + 56, x.group_hash);
      if (x.bone_map) {
        // Entries with the same map share one record.
        uint32_t map = 0;
        // Looks back over the earlier draws for one with the same first bone and the same entries,
        // and stops at the first hit. The test of bone_map matters, since a draw without a map has
        // 0 in maps.
        for (size_t k = 0; k < i && !map; ++k)
          if (m.draws[k].bone_map && m.draws[k].bone_first == x.bone_first && m.draws[k].bone_entries == x.bone_entries)
            map = maps[k];
        if (!map) {
          map = b.Take(8, 4);
          // The first bone is stored shifted up by one with bit 0 clear, the next half-word is the
          // end, one past the last bone. First bone 3 with 4 entries gives 6 and 7. The shift has
          // to fit 16 bits, so the first bone must stay below 32768.
          b.Put<uint16_t>(map, static_cast<uint16_t>(x.bone_first << 1));
          b.Put<uint16_t>(map + 2, static_cast<uint16_t>(x.bone_first + x.bone_entries.size()));
          if (!x.bone_entries.empty()) {
            const uint32_t entries = b.Take(4 * x.bone_entries.size(), 4);
            for (size_t k = 0; k < x.bone_entries.size(); ++k)
              b.Put<int32_t>(entries + static_cast<uint32_t>(4 * k), x.bone_entries[k]);
            b.Ref(map + 4, entries);
          }
        }
        maps[i] = map;
        // For a shared map the target lies behind an earlier draw's data but the field is in this
        // draw's record, so each draw gets its own distance to the one map.
        b.Ref(d + 28, map);
      }
    }
  }
  if (!m.sets.empty()) {
    const uint32_t at = b.Take(32 * m.sets.size(), 4);
    b.Put<uint32_t>(r + 132, static_cast<uint32_t>(m.sets.size()));
    b.Ref(r + 136, at);
    for (size_t s = 0; s < m.sets.size(); ++s) {
      const SET& set = m.sets[s];
      const uint32_t rec = at + static_cast<uint32_t>(32 * s);
      b.Put<uint32_t>(rec + 16, static_cast<uint32_t>(set.streams.size()));
      b.Put<uint32_t>(rec + 24, static_cast<uint32_t>(set.pieces.size()));
      // The weight array is sized by the model's morph targets, not by the set. Weights the set
      // does not give stay 0 and surplus ones are ignored.
      if (!m.morphs.empty()) {
        const uint32_t w = b.Take(4 * m.morphs.size(), 4);
        for (size_t k = 0; k < m.morphs.size() && k < set.weights.size(); ++k)
          b.Put<float>(w + static_cast<uint32_t>(4 * k), set.weights[k]);
        b.Ref(rec + 4, w);
      }
      // Streams and pieces are both taken before either is filled, because each piece refers to
      // its stream's record. An offset of 0 means the set has none.
      const uint32_t streams = set.streams.empty() ? 0 : b.Take(72 * set.streams.size(), 8);
      if (streams) b.Ref(rec + 20, streams);
      const uint32_t pieces = set.pieces.empty() ? 0 : b.Take(32 * set.pieces.size(), 4);
      if (pieces) b.Ref(rec + 28, pieces);
      for (size_t p = 0; p < set.pieces.size(); ++p) {
        const PIECE& x = set.pieces[p];
        const uint32_t pc = pieces + static_cast<uint32_t>(32 * p);
        // A piece whose stream index is outside the set gets stride 0, so its byte length is 0,
        // and further down its stream reference stays null.
        const uint32_t stride = x.stream < set.streams.size() ? set.streams[x.stream].stride : 0;
        // Flags fill the low 7 bits and the vertex count starts at bit 7: 4 vertices without flags
        // give 512. With a stride of 16 the byte length that follows is 64.
        b.Put<uint32_t>(pc, x.flags | x.vertex_count << 7);
        b.Put<uint32_t>(pc + 4, x.vertex_count * stride);
        b.Put<uint32_t>(pc + 8, x.offset);
        b.Put<uint32_t>(pc + 12, x.offset);
        // Three corners make a triangle, so the corner list's length must be a multiple of three.
        // The stored count is 16 bits wide.
        const uint32_t count = static_cast<uint32_t>(x.triangles.size() / 3);
        b.Put<uint16_t>(pc + 20, static_cast<uint16_t>(count));
        if (count) {
          // Padding rounds the triangle list up to a multiple of four: 2 triangles take room for
          // 4, or 48 bytes, and the extra corners are all zero. The count stored in the piece
          // stays 2.
          const uint32_t padded = x.pad_triangles ? (count + 3) & ~3u : count;
          const uint32_t list = b.Take(12 * padded, 4);
          for (size_t c = 0; c < x.triangles.size(); ++c) {
            b.Put<uint16_t>(list + static_cast<uint32_t>(4 * c), x.triangles[c].vertex);
            b.Put<uint16_t>(list + static_cast<uint32_t>(4 * c) + 2, x.triangles[c].slot);
          }
          b.Ref(pc + 16, list);
        }
        if (x.stream < set.streams.size()) b.Ref(pc + 24, streams + 72 * x.stream);
        const std::vector<uint32_t> none;
        // A piece's position in the set is the piece number the morph blocks name. Pieces that do
        // not ask for references, or lie past the last one with deltas, use the empty list and
        // store a count of 0.
        const std::vector<uint32_t>& deltas = x.morph_references && p < piece_deltas.size() ? piece_deltas[p] : none;
        b.Put<uint16_t>(pc + 22, static_cast<uint16_t>(deltas.size()));
        if (!deltas.empty()) {
          const uint32_t refs = b.Take(16 * deltas.size(), 4);
          b.Ref(pc + 28, refs);
          // Every set gets the same number of 16-byte records, but only the first set's point at
          // the deltas; in later sets the references stay null.
          for (size_t k = 0; k < deltas.size(); ++k)
            if (s == 0) b.Ref(refs + static_cast<uint32_t>(16 * k) + 12, deltas[k]);
        }
      }
      for (size_t k = 0; k < set.streams.size(); ++k) {
        const STREAM& x = set.streams[k];
        const uint32_t st = streams + static_cast<uint32_t>(72 * k);
        // The flag tells a reader how to take the data field below: as an offset into the GPU
        // block when set, as a self-relative reference when clear.
        b.Put<uint32_t>(st, x.flags | (x.in_gpu_block ? GFX_STREAM_HAS_DATA : 0));
        b.Put<uint32_t>(st + 4, x.repeat);
        b.Put<uint32_t>(st + 8, x.stride);
        // An explicit size wins over the data's length, so a stream can state its size while
        // carrying no bytes. ModelWriter_DefaultModel does this for its second set's blend stream.
        b.Put<uint32_t>(st + 12, x.byte_size ? x.byte_size : static_cast<uint32_t>(x.data.size()));
        // A stream without data keeps its flags, stride and size, and its data field stays 0.
        if (x.data.empty()) continue;
        if (x.in_gpu_block) {
          // GPU data starts at a multiple of 16 in a block kept apart from the record bytes. The
          // stored value counts from that block's start, not from the field, and again adds one so
          // that 0 means none: with 40 bytes in the block the data begins at 48 and the field
          // holds 49.
          const size_t g = (built.gpu_block.size() + 15) & ~size_t{15};
          built.gpu_block.resize(g);
          built.gpu_block.insert(built.gpu_block.end(), x.data.begin(), x.data.end());
          b.Put<uint32_t>(st + 16, static_cast<uint32_t>(g) + 1);
        } else {
          const uint32_t d = b.Take(x.data.size(), 16);
          std::memcpy(b.bytes.data() + d, x.data.data(), x.data.size());
          b.Ref(st + 16, d);
        }
      }
    }
  }
  if (!m.elements.empty()) {
    const uint32_t at = b.Take(64 * m.elements.size(), 16);
    // The vertex layout is a structure nested at byte 140 of the model, with its count at 12 and
    // its element reference at 16.
    b.Put<uint32_t>(r + 140 + 12, static_cast<uint32_t>(m.elements.size()));
    b.Ref(r + 140 + 16, at);
    for (size_t i = 0; i < m.elements.size(); ++i) {
      const ELEMENT& x = m.elements[i];
      const uint32_t e = at + static_cast<uint32_t>(64 * i);
      // The first word adds the index to the usage hash, so two elements of one usage differ by
      // their index; the plain hash follows it.
      b.Put<uint32_t>(e, x.usage_hash + x.usage_index);
      b.Put<uint32_t>(e + 4, x.usage_hash);
      // Kind in bits 0-2, the normalised flag in bit 6, the byte offset in bits 7-15, the stream
      // in 16-23 and the usage index in 24-31. The default model's normal (kind 1, normalised,
      // offset 8, stream 0) gives 1 + 0x40 + 0x400 = 0x441. The offset has 9 bits, so it must stay
      // below 512.
      b.Put<uint32_t>(e + 8, (x.kind & 7) | (x.normalised ? 0x40u : 0u) | (x.offset & 0x1FF) << 7 | (x.stream & 0xFF) << 16 |
                                 (x.usage_index & 0xFF) << 24);
      b.Put<uint32_t>(e + 12, x.type);
      for (int k = 0; k < 4; ++k) {
        b.Put<float>(e + 32 + 4 * k, x.decode[k]);
        b.Put<float>(e + 48 + 4 * k, x.encode[k]);
      }
    }
  }
  if (!m.indices.empty()) {
    // The index width starts at bit 3, so 16-bit indices add 128; the flag beside it has the same
    // meaning as for streams.
    b.Put<uint32_t>(r + 160, (m.index_bits & 0x3F) << 3 | (m.indices_in_gpu_block ? GFX_INDEX_HAS_DATA : 0));
    b.Put<uint32_t>(r + 168, static_cast<uint32_t>(m.indices.size()));
    // The low bytes of each index, little-endian (bits other than 16 and
    // 32 make bad data for tests).
    const size_t each = std::min<size_t>(m.index_bits / 8, 4);
    // 16-bit indices take 2 bytes each, so 12 indices make 24 bytes. A value that does not fit the
    // width loses its high bytes.
    std::vector<uint8_t> data(m.indices.size() * each);
    for (size_t i = 0; i < m.indices.size(); ++i) std::memcpy(data.data() + each * i, &m.indices[i], each);
    if (m.indices_in_gpu_block) {
      const size_t g = (built.gpu_block.size() + 15) & ~size_t{15};
      built.gpu_block.resize(g);
      built.gpu_block.insert(built.gpu_block.end(), data.begin(), data.end());
      b.Put<uint32_t>(r + 172, static_cast<uint32_t>(g) + 1);
    } else {
      const uint32_t d = b.Take(data.size(), 16);
      std::memcpy(b.bytes.data() + d, data.data(), data.size());
      b.Ref(r + 172, d);
    }
  }
  // Ends the model on a multiple of 16.
  b.Take(0, 16);
}

}  // namespace

// The record is the first thing taken, so it sits at offset 0 of the result. Large data marked for
// the GPU block comes back separately in gpu_block.
BUILT ModelWriter_Build(const MODEL& m) {
  BLOB b;
  BUILT built;
  const uint32_t r = b.Take(sizeof(GFX_MODEL), 16);
  WriteModel(b, built, r, m);
  built.bytes = std::move(b.bytes);
  return built;
}

// The records are taken together, so model i is at sizeof(GFX_MODEL) * i, and what they point at
// follows. All models share one gpu_block, with offsets that run on from model to model. No models
// gives an empty result.
BUILT ModelWriter_BuildArray(const std::vector<MODEL>& models) {
  BLOB b;
  BUILT built;
  if (models.empty()) return built;
  const uint32_t first = b.Take(sizeof(GFX_MODEL) * models.size(), 16);
  for (size_t i = 0; i < models.size(); ++i)
    WriteModel(b, built, first + static_cast<uint32_t>(sizeof(GFX_MODEL) * i), models[i]);
  built.bytes = std::move(b.bytes);
  return built;
}

namespace {

// The skinned-model material's static constants: vertex registers 38 (the
// position's decode scale) and 39 (x: 1 for dual quaternions), pixel
// register 0 (the colour).
std::vector<uint8_t> MaterialConstants(const MODEL& model, const SCENE_FORM& form, int with_colour = 1) {
  // A model without a position element, such as one whose index is -1, keeps a scale of 1, which
  // leaves its positions as stored.
  std::array<float, 4> scale{1, 1, 1, 1};
  const int8_t position = model.element_indices[0];
  if (position >= 0 && static_cast<size_t>(position) < model.elements.size()) scale = model.elements[position].decode;
  const float form_word[4] = {model.flags & GFX_MODEL_DUAL_QUATERNIONS ? 1.0f : 0.0f, 0, 0, 0};
  std::vector<uint8_t> out;
  auto put = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  // One header covers two registers, so the scale and the form word must follow it directly, 36
  // bytes in all. The optional colour record adds 20 more.
  const uint32_t vertex = Gfx_StateRecordHeader(GFX_STATE_VERTEX_FLOAT, 0, 38, 2);
  put(&vertex, 4);
  put(scale.data(), 16);
  put(form_word, 16);
  // Callers pass 0 when the colour lives in the node's own data, where it can differ from node to
  // node.
  if (!with_colour) return out;
  const uint32_t pixel = Gfx_StateRecordHeader(GFX_STATE_PIXEL_FLOAT, 0, 0, 1);
  put(&pixel, 4);
  put(form.colour.data(), 16);
  return out;
}

// An unknown shader name gives an empty text and no error here.
std::string ShaderText(const char* name) {
  const GFX_SHADER_SOURCE* source = Gfx_FindShaderSource(name);
  return source ? std::string(source->text) : std::string();
}

// A textured node's data behind the definition's 32 bytes: the slot's
// binding, then its part's range of three state records side by side:
// pixel registers 0-2, vertex register 37, stage 0's sampler.
namespace textured_node {
// The pieces abut: the binding runs from 32 to 52, a 4-byte header at 52 is followed by three
// registers at 56, 72 and 88, the next header is at 104 with its register at 108, and the sampler
// header at 124 with its states from 128 to 188. Moving one constant means moving those after it.
constexpr uint16_t kBinding = 32;
constexpr uint16_t kPixelRecord = 52, kColour = 56, kEnable = 88;
constexpr uint16_t kVertexRecord = 104, kUv = 108;
constexpr uint16_t kSamplerRecord = 124, kSampler = 128;
constexpr uint16_t kEnd = kSampler + 60;  // the stored sampler block's 60 bytes
}  // namespace textured_node

// Describes a parameter stored at byte offset "at" of the node's data. A single float keeps the
// defaults of PARAMETER; a vector of more also needs its type, stride and format set.
scene_writer::PARAMETER FloatsParameter(uint32_t name, uint16_t at, uint16_t floats) {
  scene_writer::PARAMETER p;
  p.name_hash = name;
  p.value_offset = at;
  if (floats > 1) {
    p.type_hash = 0x0f14fd0cu;
    p.flags = scene_writer::Flags(0, 1);
    p.stride = 16;
    p.format = scene_writer::FormatWord(4, 32, 0, 1, floats, 1);
  }
  return p;
}

// The definition's part, parameters and slot; answers the first free byte.
uint16_t TexturedNode(const MODEL& model, const SCENE_FORM& form, const FORM_NODE& n, scene_writer::DEFINITION* own) {
  using namespace textured_node;
  // Expects own to be a copy of the skinned-model definition, whose one material and one part are
  // changed in place.
  scene_writer::PART& drawn = own->materials[0].parts[0];
  drawn.range_offset = kPixelRecord;
  // The part's range covers the three records with their headers, 188 - 52 = 136 bytes; the
  // binding in front of them is left out.
  drawn.range_length = kEnd - kPixelRecord;
  drawn.constants = MaterialConstants(model, form, 0);
  drawn.pixel_shader =
      scene_writer::SHADER{1, 1, ShaderText(n.pixel_shader.empty() ? "textured.ps" : n.pixel_shader.c_str()), 0};
  own->parameters.push_back(FloatsParameter(n.colour_parameter, kColour, 4));
  // The reference value is register 1's first float, 16 bytes after the colour in register 0.
  if (n.reference_parameter) own->parameters.push_back(FloatsParameter(n.reference_parameter, kColour + 16, 1));
  // The slot publishes "_ENABLE" (1 while bound) into register 2.x.
  const uint32_t enable = Util_ContinueNameHash(Util_ContinueNameHash(n.texture_slot, u"_", 1), u"ENABLE", 32);
  // The enable parameter's hash is made by continuing the slot's hash, so the slot's text is not
  // needed. Its float at 88 is the start of register 2, two registers past the colour.
  own->parameters.push_back(FloatsParameter(enable, kEnable, 1));
  if (n.uv_parameter) own->parameters.push_back(FloatsParameter(n.uv_parameter, kUv, 4));
  // This is the third float of the same register that the uv parameter covers, so setting the
  // offset replaces uv[2].
  if (n.offset_parameter) own->parameters.push_back(FloatsParameter(n.offset_parameter, kUv + 8, 1));
  scene_writer::SLOT slot;
  slot.name_hash = n.texture_slot;
  slot.derived_mask = 1;
  slot.binding_offset = kBinding;
  slot.sampler_offset = kSampler;
  own->slots.push_back(slot);
  return kEnd;
}

// Fills in the headers and starting values at the offsets TexturedNode described. The data must
// already be kEnd bytes long, because nothing here grows it. Registers 1 and 2 and the sampler
// states are not written and keep the zeros of the resize.
void TexturedNodeData(const SCENE_FORM& form, const FORM_NODE& n, std::vector<uint8_t>* data) {
  using namespace textured_node;
  const auto put = [data](uint16_t at, const void* p, size_t bytes) { std::memcpy(data->data() + at, p, bytes); };
  const uint32_t pixel = Gfx_StateRecordHeader(GFX_STATE_PIXEL_FLOAT, 0, 0, 3);
  const uint32_t vertex = Gfx_StateRecordHeader(GFX_STATE_VERTEX_FLOAT, 0, 37, 1);
  const uint32_t sampler = Gfx_StateRecordHeader(GFX_STATE_PIXEL_SAMPLER, 0, 0, 1);
  put(kPixelRecord, &pixel, 4);
  put(kColour, form.colour.data(), 16);
  put(kVertexRecord, &vertex, 4);
  put(kUv, n.uv.data(), 16);
  put(kSamplerRecord, &sampler, 4);
  put(kBinding + offsetof(GFX_TEXTURE_BINDING, texture_name), &n.texture_name, 4);
}

}  // namespace

// Builds the scene's definitions and nodes, has the scene writer turn them into bytes, then
// appends the models and scene parts and links them from the header. The given model is number 0
// and form.more_models follow in order; skeleton and part numbers below depend on that order.
SCENE_BUILT ModelWriter_BuildScene(const MODEL& model, const SCENE_FORM& form) {
  scene_writer::SCENE scene;
  scene.name = form.name;
  scene.name_hash = form.name_hash;
  scene.end_time = form.end_time;
  // One definition: its material's one part draws the model's runs
  // (draw kind 8) with the skinned-model vertex shader and the form's pixel
  // shader. Node data: the material enable word at 0, the part's record at
  // 4 (its enable mask at 8).
  scene_writer::DEFINITION d;
  d.name_hash = ModelWriter_Hash(u"skinned model");
  d.data_size = 32;
  scene_writer::PART part;
  part.name_hash = ModelWriter_Hash(u"skinned");
  part.record_offset = 4;
  part.draw_kind = 8;
  part.constants = MaterialConstants(model, form);
  part.vertex_shader = scene_writer::SHADER{1, 0, ShaderText(form.vertex_shader.c_str()), 0};
  part.pixel_shader = scene_writer::SHADER{1, 1, ShaderText(form.pixel_shader.c_str()), 0};
  scene_writer::MATERIAL material;
  material.name_hash = ModelWriter_Hash(u"skinned");
  material.parts = {part};
  d.materials = {material};
  scene.definitions = {d};
  std::vector<uint8_t> data(32, 0);
  const uint32_t on = 0xFFFFFFFFu;
  std::memcpy(data.data(), &on, 4);
  std::memcpy(data.data() + 8, &on, 4);
  std::vector<const MODEL*> models{&model};
  for (const auto& more : form.more_models) models.push_back(&more.first);
  // One node past the highest a draw names, over all the models, so that each draw's node index
  // exists; at least one even for a model without draws.
  uint32_t nodes = 1;
  for (const MODEL* m : models)
    for (const DRAW& x : m->draws) nodes = std::max<uint32_t>(nodes, x.node + 1u);
  const uint32_t scene_hash = form.name_hash ? form.name_hash : ModelWriter_Hash(form.name);
  if (form.nodes.empty()) {
    // Adding the index to the scene's hash gives each unnamed node a name of its own.
    for (uint32_t i = 0; i < nodes; ++i) scene.nodes.push_back(scene_writer::NODE{scene_hash + i, 0, data});
  } else {
    // A node with parameters takes a definition of its own: the skinned
    // model's with the parameters behind its 32 bytes.
    for (size_t ni = 0; ni < form.nodes.size(); ++ni) {
      const FORM_NODE& n = form.nodes[ni];
      static const std::vector<uint32_t> kNoSlots;
      // node_slots and node_values run parallel to nodes but may be shorter; a node past their end
      // has no slots or no starting values.
      const std::vector<uint32_t>& slots = ni < form.node_slots.size() ? form.node_slots[ni] : kNoSlots;
      // A plain node needs nothing beyond the shared definition 0 and its 32 bytes of data.
      if (n.parameters.empty() && slots.empty() && !n.kind && !n.colour_parameter) {
        scene.nodes.push_back(scene_writer::NODE{n.name_hash, 0, data});
        continue;
      }
      scene_writer::DEFINITION own = d;
      // A kind, where given, names the definition instead of the node, which is what lets several
      // nodes share one.
      own.name_hash = n.kind ? n.kind : n.name_hash;
      if (n.material) own.materials[0].name_hash = n.material;
      uint16_t offset = 32;
      // The colour's state record heads the node's part range: its header
      // at 44, the four floats at 48 (16-aligned), the other parameters after.
      constexpr uint16_t kColourRecord = 44, kColourValue = 48;
      // The further parameters start after whatever the colour takes: at 188 for a textured node,
      // at 64 for a colour alone, at 32 for neither.
      if (n.colour_parameter && n.texture_slot) {
        offset = TexturedNode(model, form, n, &own);
      } else if (n.colour_parameter) {
        scene_writer::PART& drawn = own.materials[0].parts[0];
        drawn.range_offset = kColourRecord;
        // A 4-byte header and four floats, bytes 44 to 64, so that register 0 is set from the
        // node's data and not from the part's constants.
        drawn.range_length = 20;
        drawn.constants = MaterialConstants(model, form, 0);
        scene_writer::PARAMETER p;
        p.name_hash = n.colour_parameter;
        p.value_offset = kColourValue;
        p.type_hash = 0x0f14fd0cu;
        p.flags = scene_writer::Flags(0, 1);
        p.stride = 16;
        p.format = scene_writer::FormatWord(4, 32, 0, 1, 4, 1);
        own.parameters.push_back(p);
        offset = kColourValue + 16;
      }
      static const std::vector<float> kNoValues;
      const std::vector<float>& values = ni < form.node_values.size() ? form.node_values[ni] : kNoValues;
      // Starting values wait here with their offsets, since the node's data cannot be sized until
      // the parameters and slots have been laid out.
      std::vector<std::pair<uint16_t, float>> starts;
      size_t value = 0;
      for (const auto& [hash, floats] : n.parameters) {
        // Values are one flat run, handed out to the parameters in order; when it ends early, the
        // remaining floats start at 0.
        for (uint16_t k = 0; k < floats && value < values.size(); ++k, ++value)
          starts.emplace_back(static_cast<uint16_t>(offset + 4 * k), values[value]);
        scene_writer::PARAMETER p;
        p.name_hash = hash;
        p.value_offset = offset;
        if (floats > 1) {
          p.type_hash = 0x0f14fd0cu;
          p.flags = scene_writer::Flags(0, 1);
          p.stride = 16;
          p.format = scene_writer::FormatWord(4, 32, 0, 1, floats, 1);
        }
        own.parameters.push_back(p);
        // A vector takes 16 bytes whatever its length, so it may have at most four floats; a
        // single float takes 4. After a colour, a single float lands at 64, a vector at 68, and
        // the next parameter at 84.
        offset = static_cast<uint16_t>(offset + (floats > 1 ? 16 : 4));
      }
      // A slot's binding (20 bytes) and its sampler states.
      if (!slots.empty()) offset = static_cast<uint16_t>((offset + 15) & ~15);
      // A slot takes 80 bytes, 20 of binding and 60 of sampler states, which keeps the next one on
      // a multiple of 16. With parameters ending at 84, the first binding is at 96, its states at
      // 116 and the second binding at 176.
      for (uint32_t hash : slots) {
        scene_writer::SLOT slot;
        slot.name_hash = hash;
        slot.binding_offset = offset;
        slot.sampler_offset = static_cast<uint16_t>(offset + 20);
        own.slots.push_back(slot);
        offset = static_cast<uint16_t>(offset + 80);
      }
      own.data_size = offset;
      // The copy keeps the enable words in the first 32 bytes; the rest is zero until the values
      // are put in.
      std::vector<uint8_t> own_data = data;
      own_data.resize(offset, 0);
      for (const auto& [at, v] : starts) std::memcpy(own_data.data() + at, &v, 4);
      if (n.colour_parameter && n.texture_slot) {
        TexturedNodeData(form, n, &own_data);
      } else if (n.colour_parameter) {
        const uint32_t header = Gfx_StateRecordHeader(GFX_STATE_PIXEL_FLOAT, 0, 0, 1);
        std::memcpy(own_data.data() + kColourRecord, &header, 4);
        // A node of no other parameter starts from its own four values.
        const float* start = n.parameters.empty() && values.size() == 4 ? values.data() : form.colour.data();
        std::memcpy(own_data.data() + kColourValue, start, 16);
      }
      // Nodes of one kind share its definition (names are unique among a
      // scene's definitions); they carry the same parameters and slots.
      int32_t index = static_cast<int32_t>(scene.definitions.size());
      // Searches by name hash. On a hit the definition just built is dropped and the node points
      // at the earlier one, but still stores its own data. An index equal to the list's size means
      // there was none, and the definition is added below.
      for (size_t di = 0; di < scene.definitions.size(); ++di)
        if (scene.definitions[di].name_hash == own.name_hash) index = static_cast<int32_t>(di);
      scene.nodes.push_back(scene_writer::NODE{n.name_hash, index, own_data});
      if (index == static_cast<int32_t>(scene.definitions.size())) scene.definitions.push_back(own);
    }
    // Draws may name nodes beyond those the form lists; these get the plain definition.
    for (size_t i = scene.nodes.size(); i < nodes; ++i)
      scene.nodes.push_back(scene_writer::NODE{scene_hash + static_cast<uint32_t>(i), 0, data});
  }
  scene.mathnode = form.mathnode;
  scene.texts = form.texts;
  scene.items3 = form.items3;
  scene.textures = form.textures;
  // From here on the scene exists as bytes with its header at offset 0. Whatever follows is
  // appended behind them or patched into the header.
  std::vector<uint8_t> bytes = scene_writer::SceneWriter_Build(scene);

  std::vector<MODEL> stored;
  for (const MODEL* m : models) {
    // Works on copies, so the caller's models keep their settings. Without a GPU block, streams
    // and indices are switched to inline storage, so that the scene's bytes hold everything.
    stored.push_back(*m);
    if (form.gpu_block) continue;
    for (SET& set : stored.back().sets)
      for (STREAM& st : set.streams) st.in_gpu_block = 0;
    stored.back().indices_in_gpu_block = 0;
  }
  const BUILT built = ModelWriter_BuildArray(stored);
  // These three do for the scene's bytes what Put, Ref and Take do in BLOB, with the same plus-one
  // references.
  auto put = [&bytes](uint32_t at, const void* p, size_t n) { std::memcpy(bytes.data() + at, p, n); };
  auto ref = [&](uint32_t field, uint32_t target) {
    const uint32_t v = target - field + 1;
    put(field, &v, 4);
  };
  auto take = [&bytes](size_t n, size_t alignment) {
    const size_t at = (bytes.size() + alignment - 1) / alignment * alignment;
    bytes.resize(at + n, 0);
    return static_cast<uint32_t>(at);
  };
  // The models' inner references survive the copy, being self-relative, and their inner alignment
  // holds because the copy starts on a multiple of 16.
  const uint32_t skeleton = take(built.bytes.size(), 16);
  put(skeleton, built.bytes.data(), built.bytes.size());
  const int32_t skeleton_count = static_cast<int32_t>(models.size());
  put(offsetof(GFX_SCENE_INSTANCE_HEADER, skeleton_count), &skeleton_count, 4);
  ref(offsetof(GFX_SCENE_INSTANCE_HEADER, skeletons), skeleton);

  // The parts, side by side, and what each points at.
  const int32_t same_parts = 1 + static_cast<int32_t>(form.more_parts.size());
  // Part 0 and the more_parts all show model 0; each further model adds one part. With one extra
  // part and two extra models there are four parts, showing models 0, 0, 1 and 2.
  const int32_t part_count = same_parts + static_cast<int32_t>(form.more_models.size());
  // The part records must be contiguous, so they are taken together before the matrices, weights,
  // switches and names that they point at.
  const uint32_t first_part = take(sizeof(GFX_SCENE_PART) * static_cast<size_t>(part_count), 16);
  for (int32_t pi = 0; pi < part_count; ++pi) {
    const uint32_t at = first_part + static_cast<uint32_t>(sizeof(GFX_SCENE_PART)) * static_cast<uint32_t>(pi);
    const size_t mi = pi < same_parts ? 0 : static_cast<size_t>(pi - same_parts + 1);
    const MODEL& model = *models[mi];
    const uint32_t model_at = skeleton + static_cast<uint32_t>(sizeof(GFX_MODEL) * mi);
    const std::u16string& part_name = pi == 0           ? form.part
                                      : pi < same_parts ? form.more_parts[static_cast<size_t>(pi - 1)]
                                                        : form.more_models[mi - 1].second;
    // At least one matrix, even for a model without joints.
    const uint32_t joints = std::max<uint32_t>(1, static_cast<uint32_t>(model.joints.size()));
    const uint32_t matrices = take(64 * joints, 16);
    for (uint32_t j = 0; j < joints; ++j)
      for (uint32_t k = 0; k < 4; ++k) {
        const float unit = 1.0f;
        // Steps of 20 bytes walk the diagonal of a 4x4 float matrix, so each joint starts with the
        // identity.
        put(matrices + 64 * j + 20 * k, &unit, 4);
      }
    // The part record itself also opens with an identity matrix.
    for (uint32_t k = 0; k < 4; ++k) {
      const float unit = 1.0f;
      put(at + 20 * k, &unit, 4);
    }
    // The morph weights stay 0, so no target is applied at the start.
    const uint32_t weights = take(4 * std::max<size_t>(1, model.morphs.size()), 4);
    uint32_t words = 0;
    // Sized by the highest switch word a group uses. All bits are then set, so each group starts
    // switched on.
    for (const GROUP& g : model.groups) words = std::max<uint32_t>(words, g.word + 1u);
    const uint32_t switches = take(4 * std::max<uint32_t>(1, words), 4);
    for (uint32_t w = 0; w < std::max<uint32_t>(1, words); ++w) put(switches + 4 * w, &on, 4);
    const size_t name_at = take(2 * (part_name.size() + 1), 2);
    put(static_cast<uint32_t>(name_at), part_name.c_str(), 2 * (part_name.size() + 1));
    // For part 0 this wraps to a huge number, which is harmless because the next line tests pi
    // first and does not use it.
    const size_t more = static_cast<size_t>(pi - 1);
    const uint32_t given = pi == 0 ? form.part_hash : more < form.more_part_hashes.size() ? form.more_part_hashes[more] : 0;
    const uint32_t part_hash = given ? given : ModelWriter_Hash(part_name);
    const float radius_scale = 1.0f;
    ref(at + offsetof(GFX_SCENE_PART, name), static_cast<uint32_t>(name_at));
    put(at + offsetof(GFX_SCENE_PART, name_hash), &part_hash, 4);
    ref(at + offsetof(GFX_SCENE_PART, model), model_at);
    put(at + offsetof(GFX_SCENE_PART, flags), &form.part_flags, 4);
    put(at + offsetof(GFX_SCENE_PART, radius_scale), &radius_scale, 4);
    ref(at + offsetof(GFX_SCENE_PART, world_matrices), matrices);
    // Reads the header's own node reference back and turns it into an offset: field + value - 1. A
    // field at 100 holding 301 means an array at 400. Each part's drawing_record is then aimed at
    // that array.
    uint32_t node_array;
    std::memcpy(&node_array, bytes.data() + offsetof(GFX_SCENE_INSTANCE_HEADER, nodes), 4);
    ref(at + offsetof(GFX_SCENE_PART, drawing_record),
        static_cast<uint32_t>(offsetof(GFX_SCENE_INSTANCE_HEADER, nodes)) + node_array - 1);
    ref(at + offsetof(GFX_SCENE_PART, parameter_values), weights);
    ref(at + offsetof(GFX_SCENE_PART, switch_words), switches);
    // Section data is matched by part number. The bytes are copied as given, so references inside
    // them have to be relative to themselves.
    for (const auto& [index, section_bytes] : form.section_data) {
      if (index != pi || section_bytes.empty()) continue;
      const uint32_t sections = take(section_bytes.size(), 16);
      put(sections, section_bytes.data(), section_bytes.size());
      ref(at + offsetof(GFX_SCENE_PART, section_data), sections);
    }
  }
  put(offsetof(GFX_SCENE_INSTANCE_HEADER, part_count), &part_count, 4);
  ref(offsetof(GFX_SCENE_INSTANCE_HEADER, parts), first_part);
  take(0, 16);
  return SCENE_BUILT{std::move(bytes), form.gpu_block ? built.gpu_block : std::vector<uint8_t>{}};
}

namespace {

// Writes the low byte first whatever the host: -102 becomes 9A FF.
void PutShorts(std::vector<uint8_t>& data, std::initializer_list<int16_t> values) {
  for (int16_t v : values) {
    data.push_back(static_cast<uint8_t>(v & 0xFF));
    data.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
}

}  // namespace

// A two-joint bar with two switchable groups, one extra blended joint, one morph target and two
// sets, small enough to check by hand while using most of the record's arrays.
MODEL ModelWriter_DefaultModel() {
  MODEL m;
  m.name = u"bar";
  m.flags = GFX_MODEL_REBUILD_NORMALS;
  m.radius = 1.5f;
  m.centre = {1.0f, 0.0f, 0.0f};
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}, {u"tip", {1, 0, 0}, {1, 0, 0}, 0}};
  // One extra joint, half from the root and half from the tip.
  m.extra_joints = {{{0, 0.5f}, {1, 0.5f}}};
  // Both groups use switch word 0, with bits 1 and 2; the two draws below carry the same bits, so
  // each group controls one quad.
  m.groups = {{u"near", 0, 0x1}, {u"far", 0, 0x2}};
  // Stream 0: position SHORT4 (1/1024 units) and normal SHORT4N, 16 bytes;
  // stream 1: blend indices UBYTE4 and weights UBYTE4N, 8 bytes.
  const float q = kDefaultPositionScale;
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  // Element 0 is the position and element 1 the normal; the other two roles are unfilled. The
  // order of the element list above has to agree.
  m.element_indices = {0, 1, -1, -1};
  m.accumulator_bytes = 4 * 16;
  // Two quads along x, 0.2 wide: piece 0 over [0, 1] on the root, piece 1
  // over [1, 2] on the tip; each vertex's normal faces +z.
  std::vector<uint8_t> positions, blends;
  // At 1/1024 a unit, 1024 is x = 1 and 2048 is x = 2; the y of 102 is just under 0.1.
  const int16_t xs[2][4] = {{0, 1024, 1024, 0}, {1024, 2048, 2048, 1024}};
  const int16_t ys[4] = {-102, -102, 102, 102};
  for (int p = 0; p < 2; ++p)
    for (int v = 0; v < 4; ++v) {
      PutShorts(positions, {xs[p][v], ys[v], 0, 1});
      PutShorts(positions, {0, 0, 32767, 0});
      // The piece number is also the joint index, with full weight (255) on that one joint.
      blends.insert(blends.end(), {static_cast<uint8_t>(p), 0, 0, 0, 255, 0, 0, 0});
    }
  // Corners count vertices from the piece's start, so both pieces can use this list. The index
  // buffer below counts through the whole stream instead and uses 4 to 7 for the second quad.
  const std::vector<CORNER> quad = {{0, 0}, {1, 1}, {2, 2}, {0, 0}, {2, 2}, {3, 3}};
  // The second set leaves out the blend data but states its size, which exercises a stream with a
  // length and no bytes.
  for (int s = 0; s < 2; ++s) {
    SET set;
    set.weights = {0.0f};
    set.streams = {STREAM{0, 1, 16, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, s == 0 ? blends : std::vector<uint8_t>{}, 0}};
    if (s > 0) set.streams[1].byte_size = static_cast<uint32_t>(blends.size());
    // The second piece begins 64 bytes in, after four vertices of 16 bytes.
    set.pieces = {PIECE{0, 4, 0, 0, quad}, PIECE{0, 4, 64, 0, quad}};
    m.sets.push_back(set);
  }
  m.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  // Entry 0 may take entry 1 into its draw.
  auto draw = [](uint32_t first, uint32_t lowest, uint32_t bit, uint16_t piece, uint16_t merge) {
    DRAW d;
    d.first_index = first;
    d.index_count = 6;
    d.primitive_count = 2;
    d.lowest_vertex = lowest;
    d.vertex_range = 4;
    d.bit = bit;
    d.piece = piece;
    d.merge = merge;
    return d;
  };
  m.draws = {draw(0, 0, 0x1, 0, 1), draw(6, 4, 0x2, 1, 0)};
  // "lift": the tip's two vertices (piece 1's vertices 1 and 2) up by 256
  // units at weight 1 (16-bit deltas are stored at half scale).
  std::vector<uint8_t> runs;
  PutShorts(runs, {16, 12});
  // Three deltas a vertex, x, y and z. A y of 128 at half scale is 256 units, a quarter of the
  // bar's unit length at 1/1024.
  PutShorts(runs, {0, 128, 0, 0, 128, 0});
  m.morphs = {{u"lift", {{6, 1, 0, runs}}}};
  return m;
}

}  // namespace model_writer

namespace model_writer {

// Builds each scene and appends it to a single block, one package item a scene. Scenes looked up
// by a fixed constant set name_hash to it; the others go by the hash of their name.
int ModelWriter_BuildPackage(std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  SCENE_FORM bar;
  bar.name = u"bar";
  SCENE_FORM marker;
  marker.name = u"marker";
  marker.name_hash = ORBIT_CAMERA_MARKER_SCENE;
  marker.part = u"ball";
  marker.colour = {1.0f, 0.8f, 0.1f, 1.0f};
  SCENE_FORM confetti;
  confetti.name = u"confetti";
  SCENE_FORM overlay;
  overlay.name = u"horse_aim_overlay";
  overlay.name_hash = HORSE_AIM_OVERLAY_SCENE;
  overlay.part = u"arc";
  overlay.part_hash = HORSE_AIM_OVERLAY_PART;
  overlay.colour = {1.0f, 1.0f, 1.0f, 0.85f};
  const struct {
    uint32_t key;
    SCENE_BUILT scene;
  } scenes[] = {{ModelWriter_Hash(u"bar"), ModelWriter_BuildScene(ModelWriter_DefaultModel(), bar)},
                {ORBIT_CAMERA_MARKER_SCENE, ModelWriter_BuildScene(ModelWriter_MarkerModel(), marker)},
                {HORSE_AIM_OVERLAY_SCENE, ModelWriter_BuildScene(ModelWriter_HorseAimOverlayModel(), overlay)},
                {ModelWriter_Hash(u"confetti"), ModelWriter_BuildScene(ModelWriter_ConfettiModel(), confetti)}};
  const auto add = [&](uint32_t key, const SCENE_BUILT& scene) {
    PACKAGE_WRITER_ITEM item;
    item.name_hash = key;
    item.type_hash = GFX_SCENE_RESOURCE_TYPE;
    // The padding comes before the offset is noted, so the item points at the scene's first byte.
    // Starting on a multiple of 16 also keeps the alignment the scene has inside.
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), scene.bytes.begin(), scene.bytes.end());
    d.items.push_back(item);
  };
  for (const auto& x : scenes) add(x.key, x.scene);
  // The floor indicators' pieces, made-up flat discs: the pass line's line
  // and head pieces of two parts each, and the spot marker whose two drawn
  // materials carry the mark's colour parameter.
  const auto piece = [](const char16_t* name, uint32_t hash, std::array<float, 4> colour) {
    SCENE_FORM form;
    form.name = name;
    form.name_hash = hash;
    form.part = u"first";
    form.colour = colour;
    return form;
  };
  SCENE_FORM line = piece(u"floor_line", OVERLAY_FLOOR_LINE_PIECE, {0.9f, 0.9f, 0.9f, 0.8f});
  line.more_parts = {u"second"};
  SCENE_FORM head = piece(u"floor_head", OVERLAY_FLOOR_HEAD_PIECE, {0.9f, 0.9f, 0.9f, 0.8f});
  head.more_parts = {u"second"};
  SCENE_FORM spot = piece(u"floor_spot", OVERLAY_FLOOR_SPOT_PIECE, {1.0f, 1.0f, 1.0f, 0.9f});
  for (uint32_t material : OVERLAY_FLOOR_SPOT_MATERIALS) {
    FORM_NODE node;
    node.name_hash = material;
    node.parameters = {{OVERLAY_FLOOR_COLOUR_PARAMETER, 4}};
    // Both the nodes take the first material's hash as their kind, so they share one definition
    // while keeping their own names and data.
    node.kind = OVERLAY_FLOOR_SPOT_MATERIALS[0];
    spot.nodes.push_back(node);
  }
  for (const SCENE_FORM* form : {&line, &head, &spot})
    add(form->name_hash, ModelWriter_BuildScene(ModelWriter_MarkerModel(), *form));
  // The watched game's stand-in court, basket and ball.
  for (int32_t p = 0; p < COURT_PIECE_COUNT; ++p) {
    SCENE_FORM form;
    form.name = COURT_SCENES[p].name;
    form.part = COURT_SCENES[p].name;
    form.colour = COURT_SCENES[p].colour;
    add(ModelWriter_Hash(form.name), ModelWriter_BuildScene(ModelWriter_CourtModel(static_cast<COURT_PIECE>(p)), form));
  }
  // Moved only after the last add, since the lambda appends to this block.
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}

namespace {
// A scene of one definition whose material's parts carry a colour each
// (the pixel colour constant, register 0) and draw nothing of their own.
std::vector<uint8_t> ColourPartsScene(const std::u16string& name, uint32_t name_hash, uint32_t material_hash,
                                      const std::vector<std::pair<uint32_t, const float*>>& parts) {
  scene_writer::SCENE scene;
  scene.name = name;
  scene.name_hash = name_hash;
  scene_writer::DEFINITION d;
  d.name_hash = name_hash;
  // The material's enable word at 0, then a 16-byte part record a part.
  d.data_size = static_cast<uint16_t>(16 + 16 * parts.size());
  scene_writer::MATERIAL material;
  material.name_hash = material_hash;
  // Part i's record is at 16 + 16 * i. Five parts therefore use 16 to 96, which is the data size
  // set above.
  for (size_t i = 0; i < parts.size(); ++i) {
    scene_writer::PART part;
    part.name_hash = parts[i].first;
    part.record_offset = static_cast<uint16_t>(16 + 16 * i);
    const uint32_t pixel = Gfx_StateRecordHeader(GFX_STATE_PIXEL_FLOAT, 0, 0, 1);
    part.constants.resize(4 + 16);
    std::memcpy(part.constants.data(), &pixel, 4);
    // Copies four floats through the pointer, so each entry must point at a full colour.
    std::memcpy(part.constants.data() + 4, parts[i].second, 16);
    material.parts.push_back(part);
  }
  d.materials = {material};
  scene.definitions = {d};
  // The node's data is all zero, so the material's enable word is clear, where
  // ModelWriter_BuildScene sets its own to all ones.
  scene.nodes.push_back(scene_writer::NODE{name_hash, 0, std::vector<uint8_t>(d.data_size, 0)});
  return scene_writer::SceneWriter_Build(scene);
}
}  // namespace

// Red, blue, green, yellow and purple racks; the money-ball rack in white.
const float CONTEST_RACK_COLOURS[5][4] = {{0.85f, 0.12f, 0.10f, 1.0f},
                                          {0.10f, 0.30f, 0.85f, 1.0f},
                                          {0.10f, 0.60f, 0.25f, 1.0f},
                                          {0.95f, 0.80f, 0.10f, 1.0f},
                                          {0.50f, 0.20f, 0.70f, 1.0f}};
const float CONTEST_MONEY_RACK_COLOUR[4] = {0.95f, 0.95f, 0.95f, 1.0f};

std::vector<uint8_t> ModelWriter_BuildContestRackScene() {
  std::vector<std::pair<uint32_t, const float*>> racks;
  // Rack r pairs the r-th part hash with the r-th colour row, so THREE_POINT_RACKS must not exceed
  // the five rows.
  for (int32_t r = 0; r < THREE_POINT_RACKS; ++r) racks.push_back({THREE_POINT_RACK_COLOUR_PARTS[r], CONTEST_RACK_COLOURS[r]});
  return ColourPartsScene(u"kz_contest_rack", THREE_POINT_RACK_SCENE, THREE_POINT_RACK_PALETTE_PART, racks);
}

// Packs two colour scenes and two stand scenes. The colour scenes come from ColourPartsScene and
// have no model; the stands use the default bar model.
int ModelWriter_BuildContestRackPackage(std::vector<uint8_t>* out) {
  SCENE_FORM stand;
  stand.name = u"kz_contest_rack_stand";
  stand.name_hash = THREE_POINT_RACK_SECOND_MODEL;
  stand.part = u"stand";
  stand.colour = {0.45f, 0.45f, 0.48f, 1.0f};
  // Copied after the part and colour are set, so the two stands differ just in name and hash.
  SCENE_FORM money_stand = stand;
  money_stand.name = u"kz_contest_money_rack_stand";
  money_stand.name_hash = THREE_POINT_MONEY_RACK_SECOND_MODEL;
  const struct {
    uint32_t key;
    std::vector<uint8_t> bytes;
  } scenes[] = {
      {THREE_POINT_RACK_SCENE, ModelWriter_BuildContestRackScene()},
      {THREE_POINT_MONEY_RACK_SCENE,
       ColourPartsScene(u"kz_contest_money_rack", THREE_POINT_MONEY_RACK_SCENE, THREE_POINT_MONEY_RACK_PALETTE_PART,
                        {{THREE_POINT_MONEY_RACK_PALETTE_PART, CONTEST_MONEY_RACK_COLOUR}})},
      {THREE_POINT_RACK_SECOND_MODEL, ModelWriter_BuildScene(ModelWriter_DefaultModel(), stand).bytes},
      {THREE_POINT_MONEY_RACK_SECOND_MODEL, ModelWriter_BuildScene(ModelWriter_DefaultModel(), money_stand).bytes}};
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const auto& x : scenes) {
    PACKAGE_WRITER_ITEM item;
    item.name_hash = x.key;
    item.type_hash = GFX_SCENE_RESOURCE_TYPE;
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), x.bytes.begin(), x.bytes.end());
    d.items.push_back(item);
  }
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}

// A flat rectangle at z = 0 on a single joint, given by two opposite corners.
MODEL ModelWriter_PlateModel(float x0, float y0, float x1, float y1) {
  MODEL m;
  m.name = u"plate";
  m.centre = {0.5f * (x0 + x1), 0.5f * (y0 + y1), 0.0f};
  // Half the diagonal: a plate from (-3, -4) to (3, 4) has radius 0.5 * hypot(6, 8) = 5.
  m.radius = 0.5f * std::hypot(x1 - x0, y1 - y0);
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}};
  m.groups = {{u"plate", 0, 0x1}};
  // Positions SHORT4 in 1/64 units (up to 512 either way) and normals
  // SHORT4N towards +z, 16 bytes; blend indices and weights, 8 bytes.
  const float q = 1.0f / 64.0f;
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  // Rounds to the nearest step, so 1.5 is stored as 96.
  const auto at = [q](float v) { return static_cast<int16_t>(std::lround(v / q)); };
  // The corner order is along x first, then y. Both the index list below and the uv table of
  // ModelWriter_TexturedPlateModel rely on it.
  for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
    PutShorts(positions, {at(x), at(y), 0, 1});
    PutShorts(positions, {0, 0, 32767, 0});
    blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
  }
  SET set;
  set.streams = {STREAM{0, 1, 16, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  // No triangle list: the piece is written with a count of 0 and a null reference.
  set.pieces = {PIECE{0, 4, 0, 0, {}}};
  m.sets = {set};
  // Both windings: the plate shows from either side.
  m.indices = {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1};
  DRAW plate;
  // Two triangles for each side, four in all.
  plate.index_count = 12;
  plate.primitive_count = 4;
  plate.vertex_range = 4;
  plate.bit = 0x1;
  m.draws = {plate};
  return m;
}

// Takes the plain plate and weaves a uv pair in behind each vertex's position and normal.
MODEL ModelWriter_TexturedPlateModel(float x0, float y0, float x1, float y1) {
  MODEL m = ModelWriter_PlateModel(x0, y0, x1, y1);
  std::vector<uint8_t>& old = m.sets[0].streams[0].data;
  std::vector<uint8_t> data;
  const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};  // corners (x0, y0), (x1, y0), (x0, y1), (x1, y1)
  for (int32_t v = 0; v < 4; ++v) {
    // 16 old bytes and 8 of uv make each vertex 24 bytes.
    data.insert(data.end(), old.begin() + 16 * v, old.begin() + 16 * (v + 1));
    const auto* b = reinterpret_cast<const uint8_t*>(uv[v]);
    data.insert(data.end(), b, b + 8);
  }
  // old refers to the stream's own data, which the loop reads, so it may be replaced only now.
  old = std::move(data);
  // WriteModel works out the piece's byte length from this stride: 4 * 24 = 96.
  m.sets[0].streams[0].stride = 24;
  // Inserted third, so position and normal stay elements 0 and 1, as element_indices says.
  m.elements.insert(m.elements.begin() + 2, ELEMENT{GFX_USAGE_TEXCOORD, 0, 1, 0, 16, 1, 0});
  return m;
}

// A disc of radius 20 facing up: a centre vertex and twelve on the rim, drawn as a fan.
MODEL ModelWriter_MarkerModel() {
  MODEL m;
  m.name = u"marker";
  m.radius = 20.0f;
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}};
  m.groups = {{u"disc", 0, 0x1}};
  // Positions SHORT4 in 1/512 units and normals SHORT4N, 16 bytes; blend
  // indices UBYTE4 and weights UBYTE4N, 8 bytes.
  const float q = 1.0f / 512.0f;
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  // The centre, then the rim; lifted half a unit off the floor.
  constexpr int kRim = 12;
  std::vector<uint8_t> positions, blends;
  for (int v = 0; v <= kRim; ++v) {
    // Vertex 0 is the centre; 1 to 12 stand 30 degrees apart from angle 0. A distance of 20 is
    // stored as 20 * 512 = 10240.
    const double a = 6.283185307179586 * (v - 1) / kRim;
    const int16_t x = v ? static_cast<int16_t>(std::lround(20.0 * std::cos(a) / q)) : 0;
    const int16_t z = v ? static_cast<int16_t>(std::lround(20.0 * std::sin(a) / q)) : 0;
    PutShorts(positions, {x, 256, z, 1});
    PutShorts(positions, {0, 32767, 0, 0});
    blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
  }
  SET set;
  set.streams = {STREAM{0, 1, 16, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {PIECE{0, kRim + 1, 0, 0, {}}};
  m.sets = {set};
  // Triangle t joins the centre with rim vertices t + 1 and t + 2. The last one has to close the
  // circle: for t = 11, 11 + 2 exceeds 12 and the third corner becomes vertex 1.
  for (uint32_t t = 0; t < kRim; ++t) m.indices.insert(m.indices.end(), {0, t + 1, t % kRim + 2 > kRim ? 1 : t + 2});
  DRAW disc;
  disc.index_count = 3 * kRim;
  disc.primitive_count = kRim;
  disc.vertex_range = kRim + 1;
  disc.bit = 0x1;
  m.draws = {disc};
  return m;
}

// A single particle's vertex spread over two streams, with no groups, pieces, indices or draws of
// its own.
MODEL ModelWriter_ConfettiModel() {
  MODEL m;
  m.name = u"confetti";
  m.radius = 3000.0f;
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}};
  m.elements = {
      {GFX_USAGE_BLENDINDICES, 0, 1, 0, 0, 7, 0},
      {GFX_USAGE_POSITION, 0, 1, 1, 0, 7, 0},
      {GFX_USAGE_NORMAL, 0, 1, 1, 8, 7, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 16, 1, 0},
  };
  std::vector<uint8_t> random, particle;
  PutShorts(random, {0x1234, 0x0F0E, 0x7FFE, 0});
  PutShorts(particle, {0, 0, 0, -32768});
  PutShorts(particle, {0, 32767, 0, 0});
  const float unemitted[2] = {-2.0f, -1.0f};
  const auto* bytes = reinterpret_cast<const uint8_t*>(unemitted);
  // Two floats bring the particle to 24 bytes, matching the stride below and the element at offset
  // 16.
  particle.insert(particle.end(), bytes, bytes + sizeof unemitted);
  SET set;
  set.streams = {STREAM{0, 1, 8, 0, random, 0}, STREAM{0, 1, 24, 0, particle, 0}};
  m.sets = {set};
  return m;
}

// A set of flat quads, each bound to its own joint under the root, so moving a joint places its
// quad.
MODEL ModelWriter_HorseAimOverlayModel() {
  MODEL m;
  m.name = u"horse_aim_overlay";
  m.radius = 400.0f;
  m.joints.push_back({u"root", {0, 0, 0}, {0, 0, 0}, -1});
  auto add = [&m](const std::u16string& name, int32_t count) {
    // The suffix runs from a to z and starts again at a after 26 joints. Single joints get a
    // letter as well: "result" becomes "resulta".
    for (int32_t i = 0; i < count; ++i) m.joints.push_back({name + std::u16string(1, u'a' + i % 26), {}, {}, 0});
  };
  // The order of these calls fixes the joint numbers, from 1 after the root. The quads below count
  // through j in the same order and must change along with it.
  add(u"path_", HORSE_AIM_ARC_BONES);
  add(u"window_a_", HORSE_AIM_WINDOW_BONES);
  add(u"window_b_", HORSE_AIM_WINDOW_BONES);
  add(u"result", 1);
  add(u"target", 1);
  m.groups = {{u"overlay", 0, 0x1}};
  const float q = 1.0f / 256.0f;
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  uint32_t vertices = 0;
  // One quad on the joint: four corners (x, y) in overlay units.
  auto quad = [&](int32_t joint, std::initializer_list<std::array<float, 2>> corners) {
    for (const auto& c : corners) {
      // At 256 steps a unit, a corner 16 units out is stored as 4096; coordinates must stay within
      // 128 units either way to fit 16 bits.
      const auto x = static_cast<int16_t>(std::lround(c[0] / q)), y = static_cast<int16_t>(std::lround(c[1] / q));
      PutShorts(positions, {x, y, 0, 1});
      PutShorts(positions, {0, 0, -32767, 0});
      // The joint number is stored in one byte, so the overlay can have at most 256 joints.
      blends.insert(blends.end(), {static_cast<uint8_t>(joint), 0, 0, 0, 255, 0, 0, 0});
    }
    // Uses the count before it moves on, so the indices refer to the four vertices just written.
    m.indices.insert(m.indices.end(), {vertices, vertices + 1, vertices + 2, vertices, vertices + 2, vertices + 3});
    vertices += 4;
  };
  // A bar starts at its joint and runs along +x, half its width to either side.
  auto bar = [&](int32_t joint, float length, float half) {
    quad(joint, {{0, -half}, {length, -half}, {length, half}, {0, half}});
  };
  int32_t j = 1;
  for (int32_t i = 0; i < HORSE_AIM_ARC_BONES; ++i) bar(j++, 16.0f, 2.0f);
  for (int32_t i = 0; i < HORSE_AIM_WINDOW_BONES; ++i) bar(j++, 12.0f, 6.0f);
  for (int32_t i = 0; i < HORSE_AIM_WINDOW_BONES; ++i) bar(j++, 12.0f, 3.0f);
  // A diamond for the result joint, then a square for the target joint, both centred on their
  // joints.
  quad(j++, {{-8, 0}, {0, -8}, {8, 0}, {0, 8}});
  quad(j++, {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}});
  SET set;
  set.streams = {STREAM{0, 1, 16, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  // The vertex count is final only after the last quad, so the piece and the draw are made here.
  set.pieces = {PIECE{0, vertices, 0, 0, {}}};
  m.sets = {set};
  DRAW d;
  d.index_count = static_cast<uint32_t>(m.indices.size());
  d.primitive_count = d.index_count / 3;
  d.vertex_range = vertices;
  d.bit = 0x1;
  m.draws = {d};
  return m;
}

// Puts the record bytes' length in front, then those bytes, then the GPU block, so a reader can
// split the two again. 100 bytes with a 32-byte block give 136.
std::vector<uint8_t> ModelWriter_FuzzInput(const BUILT& built) {
  std::vector<uint8_t> out(4);
  const uint32_t size = static_cast<uint32_t>(built.bytes.size());
  std::memcpy(out.data(), &size, 4);
  out.insert(out.end(), built.bytes.begin(), built.bytes.end());
  out.insert(out.end(), built.gpu_block.begin(), built.gpu_block.end());
  return out;
}

}  // namespace model_writer
