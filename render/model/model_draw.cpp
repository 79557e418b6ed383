#include "render/model/model_draw.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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

// The draw's first seven words are the primitive's, in its order: copied
// whole, so that the recording reads them back in the pieces they were
// written in (read across two narrower writes, a word pair stalls). The
// bone map lies in the model's data (a window offset once bound).
static_assert(offsetof(GFX_MESH_DRAW, start_index) == offsetof(GFX_MODEL_PRIMITIVE, first_index) &&
                  offsetof(GFX_MESH_DRAW, reserved) == offsetof(GFX_MODEL_PRIMITIVE, index_count) &&
                  offsetof(GFX_MESH_DRAW, primitive_count) == offsetof(GFX_MODEL_PRIMITIVE, primitive_count) &&
                  offsetof(GFX_MESH_DRAW, base_vertex) == offsetof(GFX_MODEL_PRIMITIVE, base_vertex) &&
                  offsetof(GFX_MESH_DRAW, min_index) == offsetof(GFX_MODEL_PRIMITIVE, lowest_vertex) &&
                  offsetof(GFX_MESH_DRAW, vertex_count) == offsetof(GFX_MODEL_PRIMITIVE, vertex_range),
              "a draw begins with a primitive's seven words");
GFX_MESH_DRAW MeshDraw(const GFX_MODEL_PRIMITIVE& p) {
  GFX_MESH_DRAW d;
  std::memcpy(&d, &p, offsetof(GFX_MODEL_PRIMITIVE, bone_map));
  d.bone_map = static_cast<const GFX_BONE_MAP*>(Window_FromOffset(p.bone_map));
  return d;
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

namespace model_draw_local {

// One recorded mesh draw of a run: its piece's stream and offset, and the
// draw (merged where the entries allow).
struct RUN_MESH {
  const GFX_MODEL_STREAM* stream;
  uint32_t offset;
  GFX_MESH_DRAW draw;
};

// The run's mesh draws in order, each handed to `f`.
template <typename F>
void ForEachMesh(const GFX_MODEL_RUN& run, F&& f) {
  const GFX_MODEL_DRAW* e = run.first;
  const GFX_MODEL_PIECE* pieces = run.buffer_set->pieces.get();
  for (uint32_t i = 0; i < run.count;) {
    uint32_t end = i;
    while (end < run.count && Visible(e[end], run.words)) ++end;
    while (i < end) {
      const GFX_MODEL_PIECE* piece = pieces && e[i].piece < run.buffer_set->piece_count ? &pieces[e[i].piece] : nullptr;
      RUN_MESH mesh{piece ? piece->stream.get() : nullptr, piece ? piece->current_offset - piece->stored_offset : 0,
                    MeshDraw(e[i].primitive)};
      const uint32_t m = std::min<uint32_t>(end - i, e[i].merge_count + 1u);
      if (m > 1) {
        const GFX_MODEL_PRIMITIVE& last = e[i + m - 1].primitive;
        uint32_t lowest = e[i].primitive.lowest_vertex, highest = 0;
        for (uint32_t k = i; k < i + m; ++k) {
          lowest = std::min(lowest, e[k].primitive.lowest_vertex);
          highest = std::max(highest, e[k].primitive.lowest_vertex + e[k].primitive.vertex_range - 1);
        }
        const uint32_t index_count = last.first_index + last.index_count - e[i].primitive.first_index;
        mesh.draw.min_index = lowest;
        mesh.draw.vertex_count = highest - lowest + 1;
        mesh.draw.primitive_count = Gfx_PrimitivesFromVertices(mesh.draw.type, index_count);
      }
      f(mesh);
      i += m;
    }
    while (i < run.count && !Visible(e[i], run.words)) ++i;
  }
}

void RecordMesh(GFX_COMMAND_WRITER* writer, const RUN_MESH& mesh) {
  if (mesh.stream && (mesh.stream != writer->stream_data || mesh.offset != writer->stream_offset)) {
    writer->stream_data = mesh.stream;
    writer->stream_offset = mesh.offset;
    Gfx_RecordStreamSource(writer, 0, mesh.stream, mesh.offset, nullptr);
  }
  Gfx_DrawMeshRun(writer, &mesh.draw);
}

// A run's draws with the run's state around them: the wireframe fill for
// draw flag 0x8000, and the wanted geometry out first, so that the stream
// set by a draw is not replaced by the set's own streams.
template <typename F>
void RecordRun(GFX_COMMAND_WRITER* writer, uint32_t flags, F&& draws) {
  const int wireframe = kPerNode && (flags & GFX_MODEL_WIREFRAME);
  const uint32_t fill = wireframe ? Gfx_GetRenderStateValue(writer, GFX_RS_SLOT_FILLMODE) : 0;
  if (wireframe) Gfx_SetRenderState(writer, GFX_RS_SLOT_FILLMODE, 2, 0);
  Gfx_FlushLazyState(writer, 1);
  draws();
  if (wireframe) Gfx_SetRenderState(writer, GFX_RS_SLOT_FILLMODE, fill, 0);
}

}  // namespace model_draw_local

void Gfx_DrawModelRun(GFX_COMMAND_WRITER* writer, const GFX_MODEL_RUN* run) {
  namespace L = model_draw_local;
  if (!writer || !run || !run->model || !run->buffer_set || !run->first) return;
  L::RecordRun(writer, run->flags,
               [&] { L::ForEachMesh(*run, [writer](const L::RUN_MESH& mesh) { L::RecordMesh(writer, mesh); }); });
}

void Gfx_EndModelRecording(GFX_COMMAND_WRITER* writer, uint64_t start, uint64_t built) {
  Gfx_SetWantedGeometry(writer, nullptr, nullptr, nullptr);
  const uint64_t end = Util_ReadTimer();
  Gfx_AddModelTicks(GFX_MODEL_TIMER_PALETTE, built - start);
  Gfx_AddModelTicks(GFX_MODEL_TIMER_TOTAL, end - start);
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

namespace model_draw_local {

// What a recording does before the palette matters: the frame's buffer
// set (null when the model has none) and its morph weights once a frame.
GFX_MODEL_BUFFER_SET* FrameSet(GFX_COMMAND_WRITER* writer, GFX_MODEL* model, const float* weights) {
  const uint32_t frame = writer->frame_stamp;
  GFX_MODEL_BUFFER_SET* set =
      model->buffer_set_count && model->buffer_sets ? model->buffer_sets.get() + frame % model->buffer_set_count : nullptr;
  if (weights && model->morph_count && model->morph_frame != frame && set)
    Gfx_GetModelOps(model)->set_morph_weights(model, weights, frame % model->buffer_set_count);
  model->morph_frame = frame;
  return set;
}

void NodePasses(GFX_MODEL* model, uint32_t flags, const GFX_PALETTE_BLOCK* palette, const GFX_SCENE_NODE* nodes,
                const uint32_t* words) {
  if (!kPerNode || !nodes) return;
  if (flags & (GFX_MODEL_NODE_PASS_A | GFX_MODEL_NODE_PASS_B)) {
    int32_t a = 0, b = 0;
    Gfx_RunModelNodePasses(model, palette, nodes, &a, &b, words);
    if (!a) model->flags &= ~GFX_MODEL_NODE_PASS_A;
    if (!a && !b) model->flags &= ~GFX_MODEL_NODE_PASS_B;
  }
  if ((flags & GFX_MODEL_EXTRA_PASS) && !Gfx_RunModelExtraPass(model, palette, nodes, words))
    model->flags &= ~GFX_MODEL_EXTRA_PASS;
}

void WantGeometry(GFX_COMMAND_WRITER* writer, GFX_MODEL* model, const GFX_MODEL_BUFFER_SET* set,
                  const GFX_PALETTE_BLOCK* palette) {
  Gfx_SetWantedGeometry(writer, &model->vertex_layout, set, model->index_buffer.index_count ? &model->index_buffer : nullptr);
  if (palette) {
    // Where the skinned-model shaders read the palette.
    writer->palette_first_register = GFX_MODEL_PALETTE_REGISTER;
    writer->palette_registers_per_entry = GFX_MODEL_PALETTE_REGISTERS_PER_ENTRY;
    writer->palette_table_size = GFX_MODEL_BONE_MAP_SLOTS;
  }
  Gfx_SetWantedPalette(writer, palette);
}

// The visible runs of the model's entries: without nodes one run from the
// first visible entry, with nodes one per node (its entries that follow
// each other); each handed to `f` with its node (null without nodes).
template <typename F>
void ForEachRun(GFX_MODEL* model, const GFX_MODEL_BUFFER_SET* set, const GFX_SCENE_NODE* nodes, uint32_t flags,
                const uint32_t* words, F&& f) {
  const GFX_MODEL_DRAW* draws = model->draws.get();
  const uint32_t count = draws && set ? model->draw_count : 0;
  for (uint32_t i = 0; i < count;) {
    if (!Visible(draws[i], words)) {
      ++i;
      continue;
    }
    const uint32_t n = nodes ? std::min<uint32_t>(count - i, draws[i].same_node_count + 1u) : count - i;
    f(nodes ? &nodes[draws[i].node] : nullptr, GFX_MODEL_RUN{n, model, draws + i, flags, words, set});
    i += n;
  }
}

void DrawRun(GFX_COMMAND_WRITER* writer, const GFX_SCENE_NODE* node, GFX_MODEL_RUN run) {
  if (node) Gfx_DrawSceneNode(const_cast<GFX_SCENE_NODE*>(node), &NodeRun, &run);
  else Gfx_DrawModelRun(writer, &run);
}

}  // namespace model_draw_local

int32_t Gfx_RecordModel(GFX_COMMAND_WRITER* writer, GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette,
                        const GFX_SCENE_NODE* nodes, const float* weights, uint32_t extra_flags,
                        const uint32_t* words) {
  namespace L = model_draw_local;
  if (!model || !writer || !Gfx_GetModelOps(model)) return 0;
  const uint32_t flags = extra_flags | model->flags;
  GFX_MODEL_BUFFER_SET* set = L::FrameSet(writer, model, weights);
  L::NodePasses(model, flags, palette, nodes, words);
  L::WantGeometry(writer, model, set, palette);
  L::ForEachRun(model, set, nodes, flags, words,
                [writer](const GFX_SCENE_NODE* node, const GFX_MODEL_RUN& run) { L::DrawRun(writer, node, run); });
  return 1;
}

namespace model_draw_local {

// A run kept for the instances of a model: its node's parts and its mesh
// draws, found once (a count of -1: too many kept, found at each draw).
// The run comes first: a part's stored draw callback is handed the kept
// run where the node draw hands it the run, and reads it as one.
constexpr uint32_t kKeptRuns = 8;
struct KEPT_RUN {
  GFX_MODEL_RUN run;
  GFX_SCENE_NODE* node;
  int32_t part_count;
  const GFX_MATERIAL_PART* parts[4];
  int32_t mesh_count;
  RUN_MESH meshes[4];
};

void Keep(KEPT_RUN* k, const GFX_SCENE_NODE* node, const GFX_MODEL_RUN& run) {
  k->node = const_cast<GFX_SCENE_NODE*>(node);
  k->run = run;
  k->part_count = node ? Gfx_FindNodeParts(k->node, k->parts, 4) : 0;
  k->mesh_count = 0;
  if (!run.model || !run.buffer_set || !run.first) return;
  ForEachMesh(run, [k](const RUN_MESH& mesh) {
    if (k->mesh_count >= 0 && k->mesh_count < 4) k->meshes[k->mesh_count++] = mesh;
    else k->mesh_count = -1;
  });
}

void KeptRun(GFX_COMMAND_WRITER* writer, GFX_PARAMETER_HANDLE, void* argument) {
  const auto* k = static_cast<const KEPT_RUN*>(argument);
  if (k->mesh_count < 0) return Gfx_DrawModelRun(writer, &k->run);
  if (!writer || !k->run.model || !k->run.buffer_set || !k->run.first) return;
  RecordRun(writer, k->run.flags, [&] {
    for (int32_t m = 0; m < k->mesh_count; ++m) RecordMesh(writer, k->meshes[m]);
  });
}

}  // namespace model_draw_local

int32_t Gfx_RecordModelInstances(GFX_COMMAND_WRITER* writer, GFX_MODEL* model, const GFX_PALETTE_BLOCK* const* palettes,
                                 uint32_t count, const GFX_SCENE_NODE* nodes, const float* weights, uint32_t extra_flags,
                                 const uint32_t* words, GFX_INSTANCE_FUNCTION before, void* argument) {
  namespace L = model_draw_local;
  if (!model || !writer || !palettes || !Gfx_GetModelOps(model)) return 0;
  const uint32_t passes = GFX_MODEL_NODE_PASS_A | GFX_MODEL_NODE_PASS_B | GFX_MODEL_EXTRA_PASS;
  if (L::kPerNode && nodes && ((extra_flags | model->flags) & passes)) {
    // The node passes take each palette: every instance is recorded whole.
    for (uint32_t i = 0; i < count; ++i) {
      if (before) before(argument, i);
      Gfx_RecordModel(writer, model, palettes[i], nodes, weights, extra_flags, words);
    }
    return 1;
  }
  const uint32_t flags = extra_flags | model->flags;
  GFX_MODEL_BUFFER_SET* set = L::FrameSet(writer, model, weights);
  // The runs and their nodes' parts are found once; a model of more runs
  // than are kept finds them again for each instance.
  L::KEPT_RUN kept[L::kKeptRuns];
  uint32_t runs = 0;
  L::ForEachRun(model, set, nodes, flags, words, [&](const GFX_SCENE_NODE* node, const GFX_MODEL_RUN& run) {
    if (runs < L::kKeptRuns) L::Keep(&kept[runs], node, run);
    if (runs <= L::kKeptRuns) ++runs;
  });
  for (uint32_t i = 0; i < count; ++i) {
    if (before) before(argument, i);
    L::WantGeometry(writer, model, set, palettes[i]);
    if (runs > L::kKeptRuns) {
      L::ForEachRun(model, set, nodes, flags, words,
                    [writer](const GFX_SCENE_NODE* node, const GFX_MODEL_RUN& run) { L::DrawRun(writer, node, run); });
      continue;
    }
    for (uint32_t r = 0; r < runs; ++r) {
      L::KEPT_RUN& k = kept[r];
      if (k.node) Gfx_DrawNodeParts(k.node, k.parts, k.part_count, &L::KeptRun, &k);
      else L::KeptRun(writer, GFX_PARAMETER_HANDLE{}, &k);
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
