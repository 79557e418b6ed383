#include "render/model/model_draw.h"

#include <algorithm>

#include "engine/time/timer.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/model/skin_palette.h"
#include "render/scene/debug_views.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_records.h"

namespace model_draw_local {

// The per-node switch, fixed at build time.
constexpr int32_t kPerNode = 1;

// Without words every entry shows.
int Visible(const GFX_MODEL_DRAW& d, const uint32_t* words) { return !words || (words[d.word_index] & d.mask) != 0; }

void NodeRun(GFX_COMMAND_WRITER* writer, GFX_PARAMETER_HANDLE, void* argument) {
  Gfx_DrawModelRun(writer, static_cast<const GFX_MODEL_RUN*>(argument));
}

// The bone map lies in the model's data (a window offset once bound).
GFX_MESH_DRAW MeshDraw(const GFX_MODEL_PRIMITIVE& p) {
  return GFX_MESH_DRAW{p.type,          p.first_index,   p.index_count,  p.primitive_count,
                       p.base_vertex,   p.lowest_vertex, p.vertex_range,
                       static_cast<const GFX_BONE_MAP*>(Window_FromOffset(p.bone_map))};
}

}  // namespace model_draw_local

// Flag 0x1000 asks for the normal lines, 0x2000 for the tangent and
// binormal lines (the scene debug views).
void Gfx_RunModelNodePasses(GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette, const GFX_SCENE_NODE* nodes,
                            int32_t* pass_a_work, int32_t* pass_b_work, const uint32_t* words) {
  const uint32_t flags = model ? model->flags : 0;
  int32_t normals = (flags & GFX_MODEL_NODE_PASS_A) ? 1 : 0;
  int32_t tangents = (flags & GFX_MODEL_NODE_PASS_B) ? 1 : 0, binormals = tangents;
  if (model && (normals || tangents))
    Gfx_DrawVertexVectors(model, nullptr, nodes, &normals, &tangents, &binormals, words, palette);
  if (pass_a_work) *pass_a_work = normals;
  if (pass_b_work) *pass_b_work = tangents || binormals;
}

int32_t Gfx_RunModelExtraPass(GFX_MODEL* model, const GFX_PALETTE_BLOCK*, const GFX_SCENE_NODE* nodes,
                              const uint32_t* words) {
  return Gfx_DrawSharedVertexOverlay(model, nullptr, nodes, words);
}

void Gfx_DrawModelRun(GFX_COMMAND_WRITER* writer, const GFX_MODEL_RUN* run) {
  namespace L = model_draw_local;
  if (!writer || !run || !run->model || !run->buffer_set || !run->first) return;
  const int wireframe = L::kPerNode && (run->flags & GFX_MODEL_WIREFRAME);
  const uint32_t fill = wireframe ? Gfx_GetRenderStateValue(writer, GFX_RS_SLOT_FILLMODE) : 0;
  if (wireframe) Gfx_SetRenderState(writer, GFX_RS_SLOT_FILLMODE, 2, 0);
  // The wanted geometry goes out first, so that the stream set here is
  // not replaced by the set's own streams at the draw.
  Gfx_FlushLazyState(writer, 1);
  const GFX_MODEL_DRAW* e = run->first;
  const GFX_MODEL_PIECE* pieces = run->buffer_set->pieces.get();
  for (uint32_t i = 0; i < run->count;) {
    uint32_t end = i;
    while (end < run->count && L::Visible(e[end], run->words)) ++end;
    while (i < end) {
      const GFX_MODEL_PIECE* piece = pieces && e[i].piece < run->buffer_set->piece_count ? &pieces[e[i].piece] : nullptr;
      const GFX_MODEL_STREAM* stream = piece ? piece->stream.get() : nullptr;
      const uint32_t offset = piece ? piece->current_offset - piece->stored_offset : 0;
      if (stream && (stream != writer->stream_data || offset != writer->stream_offset)) {
        writer->stream_data = stream;
        writer->stream_offset = offset;
        Gfx_RecordStreamSource(writer, 0, stream, offset, nullptr);
      }
      const uint32_t m = std::min<uint32_t>(end - i, e[i].merge_count + 1u);
      GFX_MESH_DRAW draw = L::MeshDraw(e[i].primitive);
      if (m > 1) {
        const GFX_MODEL_PRIMITIVE& last = e[i + m - 1].primitive;
        uint32_t lowest = e[i].primitive.lowest_vertex, highest = 0;
        for (uint32_t k = i; k < i + m; ++k) {
          lowest = std::min(lowest, e[k].primitive.lowest_vertex);
          highest = std::max(highest, e[k].primitive.lowest_vertex + e[k].primitive.vertex_range - 1);
        }
        const uint32_t index_count = last.first_index + last.index_count - e[i].primitive.first_index;
        draw.min_index = lowest;
        draw.vertex_count = highest - lowest + 1;
        draw.primitive_count = Gfx_PrimitivesFromVertices(draw.type, index_count);
      }
      Gfx_DrawMeshRun(writer, &draw);
      i += m;
    }
    while (i < run->count && !L::Visible(e[i], run->words)) ++i;
  }
  if (wireframe) Gfx_SetRenderState(writer, GFX_RS_SLOT_FILLMODE, fill, 0);
}

uint64_t Gfx_DrawModel(GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette, const GFX_SCENE_NODE* nodes,
                       const float* weights, uint32_t extra_flags, const uint32_t* words) {
  const uint64_t start = Util_ReadTimer();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!Gfx_RecordModel(writer, model, palette, nodes, weights, extra_flags, words)) return 0;
  Gfx_SetWantedGeometry(writer, nullptr, nullptr, nullptr);
  const uint64_t ticks = Util_ReadTimer() - start;
  Gfx_AddModelTicks(GFX_MODEL_TIMER_TOTAL, ticks);
  return ticks;
}

int32_t Gfx_RecordModel(GFX_COMMAND_WRITER* writer, GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette,
                        const GFX_SCENE_NODE* nodes, const float* weights, uint32_t extra_flags,
                        const uint32_t* words) {
  namespace L = model_draw_local;
  if (!model || !writer || !Gfx_GetModelOps(model)) return 0;
  uint32_t flags = extra_flags | model->flags;
  const uint32_t frame = writer->frame_stamp;
  GFX_MODEL_BUFFER_SET* set =
      model->buffer_set_count && model->buffer_sets ? model->buffer_sets.get() + frame % model->buffer_set_count : nullptr;
  if (weights && model->morph_count && model->morph_frame != frame && set)
    Gfx_GetModelOps(model)->set_morph_weights(model, weights, frame % model->buffer_set_count);
  model->morph_frame = frame;
  if (L::kPerNode && nodes) {
    if (flags & (GFX_MODEL_NODE_PASS_A | GFX_MODEL_NODE_PASS_B)) {
      int32_t a = 0, b = 0;
      Gfx_RunModelNodePasses(model, palette, nodes, &a, &b, words);
      if (!a) model->flags &= ~GFX_MODEL_NODE_PASS_A;
      if (!a && !b) model->flags &= ~GFX_MODEL_NODE_PASS_B;
    }
    if ((flags & GFX_MODEL_EXTRA_PASS) && !Gfx_RunModelExtraPass(model, palette, nodes, words))
      model->flags &= ~GFX_MODEL_EXTRA_PASS;
  }
  Gfx_SetWantedGeometry(writer, &model->vertex_layout, set, model->index_buffer.index_count ? &model->index_buffer : nullptr);
  if (palette) {
    // Where the skinned-model shaders read the palette.
    writer->palette_first_register = GFX_MODEL_PALETTE_REGISTER;
    writer->palette_registers_per_entry = GFX_MODEL_PALETTE_REGISTERS_PER_ENTRY;
    writer->palette_table_size = GFX_MODEL_BONE_MAP_SLOTS;
  }
  Gfx_SetWantedPalette(writer, palette);
  const GFX_MODEL_DRAW* draws = model->draws.get();
  const uint32_t count = draws && set ? model->draw_count : 0;
  if (!nodes) {
    uint32_t i = 0;
    while (i < count && !L::Visible(draws[i], words)) ++i;
    if (i < count) {
      GFX_MODEL_RUN run{count - i, model, draws + i, flags, words, set};
      Gfx_DrawModelRun(writer, &run);
    }
  } else {
    for (uint32_t i = 0; i < count;) {
      if (!L::Visible(draws[i], words)) {
        ++i;
        continue;
      }
      const uint32_t n = std::min<uint32_t>(count - i, draws[i].same_node_count + 1u);
      GFX_MODEL_RUN run{n, model, draws + i, flags, words, set};
      Gfx_DrawSceneNode(const_cast<GFX_SCENE_NODE*>(&nodes[draws[i].node]), &L::NodeRun, &run);
      i += n;
    }
  }
  return 1;
}

uint64_t Gfx_DrawSkinnedModel(GFX_MODEL* model, const KZMATRIX* matrices, const GFX_SCENE_NODE* nodes,
                              const float* weights, uint32_t extra_flags, const uint32_t* words) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!model || !writer) return 0;
  const GFX_PALETTE_BLOCK* palette = Gfx_PrepareSkinPalette(model, matrices, writer);
  return Gfx_DrawModel(model, palette, nodes, weights, extra_flags, words);
}
