/*
 * Morphs vertices in place: for a target whose weight changed, the deltas are added scaled by the
 * step from the weight stored in the buffer set to the wanted one. There is no return to a base
 * mesh, so a set's stored weights must match what its vertices hold. Scheduling either applies the
 * weights at once or records a callback that applies them on replay. An application goes through
 * the changed targets first, then rebuilds normals or tangents where the model asks, then requests
 * the uploads.
 */
#include "render/model/model_morph.h"

#include <cmath>
#include <cstring>

#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/model/model_normals.h"

namespace model_morph_local {

// NaN counts as no weight and infinities clamp to the limits, so one bad input cannot turn
// vertices into NaN that later steps could never subtract out.
float Sanitised(float w) {
  if (std::isnan(w)) return 0.0f;
  return w > 65536.0f ? 65536.0f : w < -65536.0f ? -65536.0f : w;
}

// Walks the block's runs over the piece's vertices: `apply(destination,
// delta)` for each vertex's delta.
template <typename F>
void WalkRuns(const GFX_MODEL_MORPH_BLOCK* block, GFX_MODEL_PIECE* piece, uint32_t delta_bytes, F apply) {
  GFX_MODEL_STREAM* stream = piece->stream.get();
  const uint8_t* runs = block->data.get();
  if (!stream || !stream->data || !runs) return;
  uint8_t* at = stream->data.get() + piece->current_offset + block->component_offset;
  // A run is a 2-byte skip, a 2-byte length and that many delta bytes. The skip is in bytes and
  // counts from where the last run ended: with stride 32, skip 64 and length 12, 6-byte deltas
  // land at 64 and 96, and the next skip starts from 128.
  for (uint32_t used = 0; used + 4 <= block->byte_length;) {
    uint16_t skip, length;
    // Copied rather than cast: a run of 1-byte components can have an odd length, which leaves the
    // next header unaligned.
    std::memcpy(&skip, runs + used, 2);
    std::memcpy(&length, runs + used + 2, 2);
    used += 4;
    at += skip;
    for (uint32_t k = 0; k + delta_bytes <= length; k += delta_bytes) {
      apply(at, runs + used + k);
      at += stream->stride;
    }
    // Moves by the full length, so leftover bytes too few for a delta are passed over and the next
    // header is still found.
    used += length;
  }
}

template <typename T, int N>
void ApplyInteger(const GFX_MODEL_MORPH_BLOCK* block, GFX_MODEL_PIECE* piece, float old_weight, float new_weight) {
  const int64_t wn = Gfx_MorphWeightToInteger(new_weight), wo = Gfx_MorphWeightToInteger(old_weight);
  WalkRuns(block, piece, sizeof(T) * N, [&](uint8_t* to, const uint8_t* from) {
    for (int c = 0; c < N; ++c) {
      T d, v;
      std::memcpy(&d, from + c * sizeof(T), sizeof(T));
      std::memcpy(&v, to + c * sizeof(T), sizeof(T));
      // Each product is shifted before subtracting, so that steps add up exactly. With delta 3,
      // going 0 to 0.25 to 0.5 adds 1 then 2, the same 3 as going there directly; shifting the
      // difference would add 1 twice.
      const int64_t change = ((int64_t{d} * wn) >> 14) - ((int64_t{d} * wo) >> 14);
      using U = std::make_unsigned_t<T>;
      // Added unsigned, so that overflow wraps and the opposite step undoes it: an 8-bit 120 plus
      // 20 becomes -116, and taking 20 away gives 120 again.
      v = static_cast<T>(static_cast<U>(static_cast<U>(v) + static_cast<U>(change)));
      std::memcpy(to + c * sizeof(T), &v, sizeof(T));
    }
  });
}

template <int N>
void ApplyFloat(const GFX_MODEL_MORPH_BLOCK* block, GFX_MODEL_PIECE* piece, float old_weight, float new_weight) {
  const float change = Sanitised(new_weight) - Sanitised(old_weight);
  GFX_MODEL_STREAM* stream = piece->stream.get();
  if (stream && stream->stride == 4 * N) {
    // Vertices of nothing but the morphed floats: a run is one span of
    // floats, each changed as below.
    const uint8_t* runs = block->data.get();
    if (!stream->data || !runs) return;
    uint8_t* at = stream->data.get() + piece->current_offset + block->component_offset;
    for (uint32_t used = 0; used + 4 <= block->byte_length;) {
      uint16_t skip, length;
      std::memcpy(&skip, runs + used, 2);
      std::memcpy(&length, runs + used + 2, 2);
      used += 4;
      at += skip;
      // Whole vertices only, as in WalkRuns: with three components a length of 40 gives 9 floats,
      // and the last 4 bytes are passed over.
      const uint32_t floats = length / (4 * N) * N;
      for (uint32_t k = 0; k < floats; ++k) {
        float d, v;
        std::memcpy(&d, runs + used + 4 * k, 4);
        std::memcpy(&v, at + 4 * k, 4);
        v += d * change;
        std::memcpy(at + 4 * k, &v, 4);
      }
      at += 4 * floats;
      used += length;
    }
    return;
  }
  WalkRuns(block, piece, 4 * N, [&](uint8_t* to, const uint8_t* from) {
    for (int c = 0; c < N; ++c) {
      float d, v;
      std::memcpy(&d, from + 4 * c, 4);
      std::memcpy(&v, to + 4 * c, 4);
      v += d * change;
      std::memcpy(to + 4 * c, &v, 4);
    }
  });
}

// Works on the whole set, so it is called once after the last target rather than for each one.
void Rebuild(GFX_MODEL* model, uint32_t set) {
  if (!(model->flags & GFX_MODEL_REBUILD_NORMALS)) return;
  if (model->flags & GFX_MODEL_STENCILS) Gfx_RebuildModelTangents(model, set);
  else Gfx_RebuildModelNormals(model, set, nullptr);
}

// Written as a negated equality so that NaN on either side counts as different. A stored NaN stood
// for weight 0, so the next real weight is still applied in full.
int Different(float stored, float wanted) { return !(stored == wanted); }

// The set's streams after a morph: each one marked changed (stream flag
// 0x1) is cleared and re-filled. `first_changed` marks the first stream
// without writing its flag word: the replaying thread applies the weights
// while the main thread reads that word (its static bit, its buffer bits)
// to record the next frame, so the mark of a deferred application is kept
// apart from it.
void FinishStreams(uint32_t buffer_set, GFX_MODEL* model, int first_changed) {
  GFX_MODEL_BUFFER_SET* set = model && buffer_set < model->buffer_set_count ? model->buffer_sets.get() + buffer_set : nullptr;
  if (!set) return;
  set->changed = 0;
  GFX_MODEL_PIECE* pieces = set->pieces.get();
  for (uint32_t p = 0; pieces && p < set->piece_count; ++p) pieces[p].flags &= ~GFX_PIECE_MORPHED;
  GFX_MODEL_STREAM* streams = set->streams.get();
  for (uint32_t k = 0; streams && k < Gfx_StreamCount(set); ++k) {
    const bool marked = (streams[k].flags & GFX_STREAM_CHANGED) != 0;
    if (!marked && !(k == 0 && first_changed)) continue;
    // Written only when the mark is there; otherwise the flag word is left untouched for the
    // thread reading it.
    if (marked) streams[k].flags &= ~GFX_STREAM_CHANGED;
    if (streams[k].data && streams[k].resource.state != GFX_GPU_EMPTY)
      Gfx_RequestTransfer(&streams[k].resource, GFX_TRANSFER_UPLOAD);
  }
}

}  // namespace model_morph_local

// Indexed by block format: 0 to 3 are 8-bit integers, 4 to 7 16-bit integers, 8 to 11 floats, each
// with one to four components. Format 6 is thus three 16-bit components.
const GFX_MORPH_DELTA_APPLIER GFX_MORPH_DELTA_APPLIERS[12] = {
    model_morph_local::ApplyInteger<int8_t, 1>,  model_morph_local::ApplyInteger<int8_t, 2>,
    model_morph_local::ApplyInteger<int8_t, 3>,  model_morph_local::ApplyInteger<int8_t, 4>,
    model_morph_local::ApplyInteger<int16_t, 1>, model_morph_local::ApplyInteger<int16_t, 2>,
    model_morph_local::ApplyInteger<int16_t, 3>, model_morph_local::ApplyInteger<int16_t, 4>,
    model_morph_local::ApplyFloat<1>,            model_morph_local::ApplyFloat<2>,
    model_morph_local::ApplyFloat<3>,            model_morph_local::ApplyFloat<4>};

// Weight 1 becomes 32768, and since the appliers shift by 14, an integer delta of 10 moves its
// component by 20 at full weight.
int32_t Gfx_MorphWeightToInteger(float weight) {
  const float w = model_morph_local::Sanitised(weight) * 32768.0f;
  // The largest float below 2 to the 31st. The clamped 65536 scales to exactly that power, which
  // an int32_t cannot hold, so it must not reach the cast.
  if (w >= 2147483520.0f) return INT32_MAX;
  if (w <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(w);
}

// The old weight must be the one the vertices now contain. The stored weight is not updated here;
// the caller does that afterwards.
void Gfx_ApplyMorphTarget(GFX_MODEL* model, GFX_MODEL_BUFFER_SET* set, uint32_t morph, const float* old_weight,
                          const float* new_weight) {
  const GFX_MODEL_MORPH* morphs = model && set ? model->morphs.get() : nullptr;
  if (!morphs || morph >= model->morph_count) return;
  const GFX_MODEL_MORPH_BLOCK* blocks = morphs[morph].blocks.get();
  GFX_MODEL_PIECE* pieces = set->pieces.get();
  for (uint32_t b = 0; blocks && pieces && b < morphs[morph].block_count; ++b) {
    const uint32_t p = Gfx_MorphBlockPiece(&blocks[b]), format = Gfx_MorphBlockFormat(&blocks[b]);
    if (p >= set->piece_count || format > 11 || (pieces[p].flags & GFX_PIECE_SKIP)) continue;
    pieces[p].flags |= GFX_PIECE_MORPHED;
    GFX_MORPH_DELTA_APPLIERS[format](&blocks[b], &pieces[p], *old_weight, *new_weight);
  }
}

void Gfx_FinishMorphedStreams(uint32_t buffer_set, GFX_MODEL* model) {
  model_morph_local::FinishStreams(buffer_set, model, 0);
}

void Gfx_ApplyMorphWeights(void* arguments) {
  const auto* a = static_cast<const GFX_MORPH_ARGUMENTS*>(arguments);
  GFX_MODEL* model = a ? a->model : nullptr;
  if (!model || !a->weights || a->buffer_set >= model->buffer_set_count || !model->buffer_sets) return;
  GFX_MODEL_BUFFER_SET* set = model->buffer_sets.get() + a->buffer_set;
  float* stored = set->weights.get();
  if (!stored) return;
  uint32_t changes = 0;
  for (uint32_t j = 0; j < model->morph_count; ++j) {
    if (!model_morph_local::Different(stored[j], a->weights[j])) continue;
    const float wanted = a->weights[j];
    Gfx_ApplyMorphTarget(model, set, j, &stored[j], &wanted);
    // Stored only after the target is applied, because the call reads the old weight through a
    // pointer to this same slot.
    stored[j] = wanted;
    set->changed = 1;
    ++changes;
  }
  if (!changes) return;
  model_morph_local::Rebuild(model, a->buffer_set);
  // The first stream is marked changed for the finish alone.
  model_morph_local::FinishStreams(a->buffer_set, model, Gfx_StreamCount(set) != 0);
}

// Returns null on every path, whether the weights were applied, recorded or refused.
void* Gfx_ScheduleMorphWeights(GFX_MODEL* model, const float* weights, int32_t keep_caller_array, uint32_t buffer_set,
                               uint32_t) {
  if (!model || !model->morph_count || !GFX_MORPH_ENABLED || !weights || buffer_set >= model->buffer_set_count ||
      !model->buffer_sets)
    return nullptr;
  const GFX_MODEL_BUFFER_SET& set = model->buffer_sets.get()[buffer_set];
  const GFX_MODEL_STREAM* first = Gfx_StreamCount(&set) ? set.streams.get() : nullptr;
  if (!first || (first->flags & GFX_STREAM_STATIC)) return nullptr;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  // Stamped before the weights are applied, so that a draw in the same frame does not set them
  // again, and so that Gfx_ApplyAllMorphWeights knows which frame to wait for.
  model->morph_frame = writer ? writer->frame_stamp : Gfx_GetCurrentFrameFence();
  GFX_MORPH_ARGUMENTS now{model, weights, buffer_set};
  if ((model->flags & GFX_MODEL_MORPH_AT_ONCE) || GFX_MORPH_APPLY_AT_ONCE != 0 || !writer) {
    Gfx_ApplyMorphWeights(&now);
    return nullptr;
  }
  const float* kept = weights;
  // A caller that keeps its array must leave it alive and unchanged until the callback has run,
  // since the weights are read then. Otherwise they are copied into command memory.
  if (!keep_caller_array) {
    auto* copy = static_cast<float*>(Gfx_CarveCommandMemory(writer, 4 * model->morph_count, 8));
    if (copy) std::memcpy(copy, weights, 4ull * model->morph_count);
    kept = copy;
  }
  auto* record = kept ? static_cast<GFX_MORPH_ARGUMENTS*>(Gfx_CarveCommandMemory(writer, sizeof(GFX_MORPH_ARGUMENTS), 8))
                      : nullptr;
  // Without room in the frame the weights apply now rather than be lost.
  if (!record) {
    Gfx_ApplyMorphWeights(&now);
    return nullptr;
  }
  *record = GFX_MORPH_ARGUMENTS{model, kept, buffer_set};
  // The callback gets the carved record, since the one on the stack ends with this call. If
  // recording fails, the weights apply now.
  if (!Gfx_RecordCallback(writer, &Gfx_ApplyMorphWeights, record)) Gfx_ApplyMorphWeights(&now);
  return nullptr;
}

void Gfx_SetModelMorphWeights(GFX_MODEL* model, const float* weights, uint32_t buffer_set) {
  Gfx_ScheduleMorphWeights(model, weights, 0, buffer_set, 0);
}

void* Gfx_ScheduleModelMorphs(GFX_MODEL* model, const float* weights, int32_t keep_caller_array,
                              uint32_t dependent_capacity) {
  const GFX_MODEL_OPERATIONS* ops = Gfx_GetModelOps(model);
  if (!ops || !model->morph_count || !GFX_MORPH_ENABLED || !model->buffer_set_count) return nullptr;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  const uint32_t frame = writer ? writer->frame_stamp : Gfx_GetCurrentFrameFence();
  // The set is chosen by the same rule as in drawing: frame 7 with three sets gives set 1.
  return ops->schedule_morph_weights(model, weights, keep_caller_array, frame % model->buffer_set_count,
                                     dependent_capacity);
}

void Gfx_ApplyAllMorphWeights(GFX_MODEL* model, const float* weights) {
  if (!GFX_MORPH_ENABLED || !model || !model->morph_count || !weights || !model->buffer_sets) return;
  // Every set is written below, including the one last used, so that frame is waited for first.
  // Zero means there is no frame to wait for.
  if (model->morph_frame) Gfx_WaitForFrame(model->morph_frame);
  int changed = 0;
  for (uint32_t s = 0; s < model->buffer_set_count; ++s) {
    GFX_MODEL_BUFFER_SET* set = model->buffer_sets.get() + s;
    float* stored = set->weights.get();
    for (uint32_t j = 0; stored && j < model->morph_count; ++j) {
      if (!model_morph_local::Different(stored[j], weights[j])) continue;
      Gfx_ApplyMorphTarget(model, set, j, &stored[j], &weights[j]);
      stored[j] = weights[j];
      changed = 1;
    }
  }
  // One flag serves all sets, so a change in one rebuilds the normals or tangents of each.
  if (changed)
    for (uint32_t s = 0; s < model->buffer_set_count; ++s) model_morph_local::Rebuild(model, s);
  for (uint32_t s = 0; s < model->buffer_set_count; ++s) Gfx_FinishMorphedStreams(s, model);
}
