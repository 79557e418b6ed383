/*
 * Finds runs of a skeleton's draw entries, turns them into single indexed draws, and forwards
 * scene nodes to the material drawing with a caller's callback. A caller looks up entry indices by
 * hash, has a range built from the first and last, makes the skeleton's geometry the writer's
 * wanted one and then issues the range. The geometry has to be set before the draw, because the
 * draw flushes the wanted state and afterwards changes only stream 0. Nothing is remembered here;
 * what lasts between calls is held in the writer.
 */
#include "render/scene/draw_groups.h"

#include <algorithm>

#include "render/command/module_data.h"
#include "render/command/render_state.h"

int32_t Gfx_FindSkeletonMesh(const GFX_MODEL* skeleton, uint32_t name_hash) {
  const uint32_t count = skeleton ? Gfx_GetModelDrawCount(skeleton) : 0;
  for (uint32_t i = 0; i < count; ++i)
    if (Gfx_GetModelDraw(skeleton, i)->group_hash == name_hash) return static_cast<int32_t>(i);
  return -1;
}

int32_t Gfx_BuildMeshRange(const GFX_MODEL* skeleton, int32_t first, int32_t last, GFX_DRAW_RANGE* out) {
  if (!skeleton || !out || first < 0 || last < first) return 0;
  if (static_cast<uint32_t>(last) >= Gfx_GetModelDrawCount(skeleton)) return 0;
  const GFX_MODEL_PRIMITIVE& a = Gfx_GetModelDraw(skeleton, static_cast<uint32_t>(first))->primitive;
  const GFX_MODEL_PRIMITIVE& b = Gfx_GetModelDraw(skeleton, static_cast<uint32_t>(last))->primitive;
  // Refuses a run whose last entry ends before its first begins, since the unsigned subtraction
  // that gives index_count would wrap.
  if (b.first_index + b.index_count < a.first_index) return 0;
  uint32_t lowest = a.lowest_vertex, highest = a.lowest_vertex;
  for (int32_t i = first; i <= last; ++i) {
    const GFX_MODEL_PRIMITIVE& p = Gfx_GetModelDraw(skeleton, static_cast<uint32_t>(i))->primitive;
    lowest = std::min(lowest, p.lowest_vertex);
    // An entry covers lowest_vertex to lowest_vertex + vertex_range - 1; a zero range counts as
    // one vertex. Entries at 10 with range 5 and at 20 with range 3 give highest 22, so
    // vertex_count is 22 - 10 + 1 = 13.
    highest = std::max(highest, p.lowest_vertex + (p.vertex_range ? p.vertex_range - 1 : 0));
  }
  *out = GFX_DRAW_RANGE{};
  const GFX_MODEL_DRAW* entry = Gfx_GetModelDraw(skeleton, static_cast<uint32_t>(first));
  const GFX_MODEL_BUFFER_SET* set = skeleton->buffer_set_count ? skeleton->buffer_sets.get() : nullptr;
  const GFX_MODEL_PIECE* pieces = set ? set->pieces.get() : nullptr;
  // The stream is that of the first entry's piece. Without such a piece it stays null, and the
  // draw then uses the stream already bound.
  if (pieces && entry->piece < set->piece_count) out->vertex_buffer = pieces[entry->piece].stream.get();
  out->start_index = a.first_index;
  out->index_count = b.first_index + b.index_count - a.first_index;
  out->primitive_count = out->index_count / 3;
  out->lowest_vertex = lowest;
  out->vertex_count = highest - lowest + 1;
  return 1;
}

void Gfx_SetSkeletonGeometry(GFX_COMMAND_WRITER* writer, const GFX_MODEL* skeleton) {
  if (!writer) return;
  if (!skeleton) {
    Gfx_SetWantedGeometry(writer, nullptr, nullptr, nullptr);
    return;
  }
  GFX_MODEL* model = const_cast<GFX_MODEL*>(skeleton);
  // The sets take turns by frame: with 2 sets, frame stamp 7 picks set 1.
  GFX_MODEL_BUFFER_SET* set = model->buffer_set_count && model->buffer_sets
                                  ? model->buffer_sets.get() + writer->frame_stamp % model->buffer_set_count
                                  : nullptr;
  Gfx_SetWantedGeometry(writer, &model->vertex_layout, set,
                        model->index_buffer.index_count ? &model->index_buffer : nullptr);
}

int32_t Gfx_GetSceneDrawGroupCount(const GFX_SCENE_INSTANCE* scene) { return scene ? scene->node_count : 0; }

int32_t Gfx_RenderDrawGroup(GFX_SCENE_INSTANCE* scene, int32_t group, GFX_PART_DRAW_CALLBACK callback,
                            void* argument) {
  if (!scene || group < 0 || group >= scene->node_count || !scene->Nodes()) return 0;
  return Gfx_DrawSceneNode(&scene->Nodes()[group], callback, argument);
}

void Gfx_DrawIndexedRange(GFX_COMMAND_WRITER* writer, const GFX_DRAW_RANGE* range) {
  if (!writer || !range || !range->index_count) return;
  // The wanted geometry goes out first, so that the stream set here is
  // not replaced by the set's own streams at the draw.
  Gfx_FlushLazyState(writer, 1);
  const GFX_MODEL_STREAM* stream = range->vertex_buffer.get();
  // A stream already bound at offset 0 is not recorded again, so the writer's two fields must
  // change together with each recorded source.
  if (stream && (stream != writer->stream_data || writer->stream_offset != 0)) {
    writer->stream_data = stream;
    writer->stream_offset = 0;
    Gfx_RecordStreamSource(writer, 0, stream, 0, nullptr);
  }
  GFX_MESH_DRAW draw{GFX_PRIMITIVE_TRIANGLES, range->start_index, range->index_count, range->primitive_count, 0,
                     range->lowest_vertex, range->vertex_count, nullptr};
  Gfx_DrawMeshRun(writer, &draw);
}
