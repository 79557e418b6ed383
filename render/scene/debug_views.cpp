#include "render/scene/debug_views.h"

#include <emmintrin.h>

#include <cstring>
#include <vector>

namespace debug_views_local {

GFX_VECTOR_VIEW_DEFAULTS defaults{5.0f, 0xff0000ffu, 0xffff0000u, 0xff00ff00u};

uint32_t HashKey(const uint8_t* key, uint32_t bytes) {
  uint32_t h = 2166136261u;
  for (uint32_t i = 0; i < bytes; ++i) h = (h ^ key[i]) * 16777619u;
  return h;
}

// A node of the trie: two children by the next hash bit; a leaf holds one
// hash and the chain of vertices with it.
struct TRIE_NODE {
  int32_t child[2] = {-1, -1};
  uint32_t hash = 0;
  int32_t first = -1;  // leaf: first vertex of the chain
};

}  // namespace debug_views_local

GFX_VECTOR_VIEW_DEFAULTS* Gfx_GetVectorViewDefaults() { return &debug_views_local::defaults; }

void Gfx_FillBoneRowTable(uint16_t table[256], const void* bone_map) {
  if (!bone_map) {
    // Bone k / 3, whose rows start at 3 * (k / 3).
    for (uint32_t k = 0; k < 256; ++k) table[k] = static_cast<uint16_t>(k / 3 * 3);
    return;
  }
  const auto* bytes = static_cast<const uint8_t*>(bone_map);
  uint32_t head;
  uint16_t end;
  std::memcpy(&head, bytes, 4);
  std::memcpy(&end, bytes + 4, 2);
  const uint32_t first = (head >> 1) & 0x7fff;
  for (uint32_t s = first; s < end && 3 * s + 2 < 256; ++s) {
    int32_t bone;
    std::memcpy(&bone, bytes + 8 + 4 * (s - first), 4);
    if (bone < 0) continue;
    for (uint32_t r = 0; r < 3; ++r) table[3 * s + r] = static_cast<uint16_t>(bone * 3);
  }
}

uint32_t Gfx_BuildVectorLines(const GFX_LINE_JOB* job, const GFX_VECTOR_SOURCE* source, const uint16_t table[256],
                              GFX_LINE_VERTEX* out) {
  if (!job || !source || !source->positions || !source->shown || !out) return 0;
  for (uint32_t v = 0; v < source->count; ++v) {
    float vector[4];
    std::memcpy(vector, source->shown[v], 16);
    vector[3] = 0.0f;
    if (source->second) {
      // The vector from the other two: (A x B) * B.w, normalised.
      const float* a = source->shown[v];
      const float* b = source->second[v];
      const float cross[4] = {(a[1] * b[2] - a[2] * b[1]) * b[3], (a[2] * b[0] - a[0] * b[2]) * b[3],
                              (a[0] * b[1] - a[1] * b[0]) * b[3], 0.0f};
      Gfx_FastNormalize(cross, vector);
    }
    const uint8_t bone0[4] = {0, 0, 0, 0}, weight0[4] = {255, 0, 0, 0};
    const uint8_t* indices = source->indices ? source->indices[v] : bone0;
    const uint8_t* weights = source->weights ? source->weights[v] : weight0;
    float rows[3][4] = {};
    for (int i = 0; i < 4; ++i) {
      const float w = weights[i] / 255.0f;
      if (w == 0.0f) continue;
      const uint32_t first_row = table[(indices[i] * 3u) & 255u];
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) rows[r][c] += w * job->palette[(first_row + r) * 4 + c];
    }
    const float* p = source->positions[v];
    const float tip[3] = {p[0] + vector[0] * job->length, p[1] + vector[1] * job->length,
                          p[2] + vector[2] * job->length};
    GFX_LINE_VERTEX& start = out[2 * v];
    GFX_LINE_VERTEX& end = out[2 * v + 1];
    float* s[3] = {&start.x, &start.y, &start.z};
    float* e[3] = {&end.x, &end.y, &end.z};
    for (int r = 0; r < 3; ++r) {
      *s[r] = p[0] * rows[r][0] + p[1] * rows[r][1] + p[2] * rows[r][2] + rows[r][3];
      *e[r] = tip[0] * rows[r][0] + tip[1] * rows[r][1] + tip[2] * rows[r][2] + rows[r][3];
    }
    start.colour = end.colour = job->colour;
  }
  return 2 * source->count;
}

void Gfx_FastNormalize(const float v[4], float out[4]) {
  const float s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
  const float r = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(s)));
  const float refined = r * (1.5f - 0.5f * s * r * r);
  for (int i = 0; i < 4; ++i) out[i] = v[i] * refined;
}

void Gfx_CountSharedVertices(uint32_t key_bytes, const void* vertices, uint32_t stride, float* output,
                             uint32_t output_stride, uint32_t count, const uint8_t* used) {
  using namespace debug_views_local;
  if (key_bytes > 16) key_bytes = 16;
  const auto* base = static_cast<const uint8_t*>(vertices);
  auto out = [&](uint32_t v, float value) {
    std::memcpy(reinterpret_cast<uint8_t*>(output) + static_cast<size_t>(v) * output_stride, &value, 4);
  };
  std::vector<TRIE_NODE> trie(1);
  std::vector<int32_t> next(count, -1);
  for (uint32_t v = 0; v < count; ++v) {
    out(v, 0.0f);
    if (used && !used[v]) continue;
    const uint32_t h = HashKey(base + static_cast<size_t>(v) * stride, key_bytes);
    // Walk down by the hash bits from bit 0; a leaf of another hash splits.
    int32_t at = 0;
    for (uint32_t bit = 0;; ++bit) {
      TRIE_NODE& n = trie[at];
      if (n.first >= 0 && n.hash == h) {
        next[v] = n.first;
        trie[at].first = static_cast<int32_t>(v);
        break;
      }
      if (n.first < 0 && n.child[0] < 0 && n.child[1] < 0 && at != 0) {
        trie[at].hash = h;
        trie[at].first = static_cast<int32_t>(v);
        break;
      }
      if (n.first >= 0) {  // a leaf of another hash moves one level down
        const uint32_t side = (trie[at].hash >> bit) & 1;
        TRIE_NODE moved;
        moved.hash = trie[at].hash;
        moved.first = trie[at].first;
        trie.push_back(moved);
        trie[at].child[side] = static_cast<int32_t>(trie.size() - 1);
        trie[at].first = -1;
      }
      const uint32_t side = bit < 32 ? (h >> bit) & 1 : 0;
      if (trie[at].child[side] < 0) {
        trie.push_back(TRIE_NODE{});
        trie[at].child[side] = static_cast<int32_t>(trie.size() - 1);
      }
      at = trie[at].child[side];
    }
  }
  // Within each chain, vertices whose key bytes are equal count together.
  for (const TRIE_NODE& n : trie)
    for (int32_t v = n.first; v >= 0; v = next[v]) {
      float shared = 1.0f;
      for (int32_t w = n.first; w >= 0; w = next[w])
        if (w != v && std::memcmp(base + static_cast<size_t>(v) * stride, base + static_cast<size_t>(w) * stride,
                                  key_bytes) == 0)
          shared += 1.0f;
      out(static_cast<uint32_t>(v), shared);
    }
}
