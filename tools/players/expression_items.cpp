/*
 * Makes short face animations from a table of peaks and appends them as curve items. Expression
 * turns each row into curves that leave zero, peak half-way and return to zero. The writer then
 * looks up each row's name in the clip tables of both variants and builds one item per distinct
 * name.
 */
#include "tools/players/expression_items.h"

#include <utility>

#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "tools/anim/curve_writer.h"

namespace expression_items_local {

// A curve through these (time, value) keys, centred tangents.
std::vector<CURVE_WRITER_KEY> Curve(std::initializer_list<std::pair<int32_t, int32_t>> keys) {
  std::vector<CURVE_WRITER_KEY> out;
  for (const auto& [t, v] : keys) out.push_back({t, v, 2, 2, 0.0f});
  return out;
}

// `values` face values, then one jaw joint that drops by `jaw` mid-way.
CURVE_DESCRIPTION Expression(int32_t frames, const std::vector<int32_t>& peaks, int32_t jaw) {
  CURVE_DESCRIPTION d;
  d.end_time = uint32_t(frames);
  const int32_t mid = frames / 2;
  // A peak of 0 still gets its channel, which keeps later peaks at their index: the blink's 2000
  // is channel 4, with keys (0, 0), (4, 2000) and (8, 0). The middle is a whole number, so 25
  // frames peak at 12.
  for (int32_t peak : peaks) d.channels.push_back({3, {Curve({{0, 0}, {mid, peak}, {frames, 0}})}});
  CURVE_WRITER_CHANNEL joint{0, {}};
  // The joint has three curves, and just the second one moves; the outer two hold zero from start
  // to end.
  joint.curves = {Curve({{0, 0}, {frames, 0}}), Curve({{0, 0}, {mid, -jaw}, {frames, 0}}), Curve({{0, 0}, {frames, 0}})};
  d.channels.push_back(joint);
  return d;
}

struct ROW {
  int32_t row;
  CURVE_DESCRIPTION curves;
};

}  // namespace expression_items_local

// On failure the items appended so far stay in the list, so the caller has to drop it, as
// GameDataWriter_Build does.
int ExpressionItems_Write(std::vector<PLAYER_CONTENT_ITEM>* items) {
  using namespace expression_items_local;
  if (!items) return 0;
  const ROW rows[] = {
      {0, Expression(120, {40, 20, 0, 0}, 4)},        // breathing idle
      {1, Expression(8, {0, 0, 0, 0, 2000}, 0)},      // the blink: the eyelids' value
      {2, Expression(25, {0, 0, 300}, 0)},            // darts
      {3, Expression(25, {0, 0, -300}, 0)},
      {4, Expression(8, {0, 0, 150}, 0)},
      {5, Expression(8, {0, 0, -150}, 0)},
      {6, Expression(90, {900, 900, 0, 200}, 10)},    // a smile
      {7, Expression(45, {-300, -300, 600, 0}, 60)},  // a shout
  };
  // Kept across both variants, so a name common to the two tables is written once, with the curves
  // of the first row that used it. A second item of the same name and type would make
  // GameDataWriter_Build fail.
  std::vector<std::pair<uint32_t, uint32_t>> written;
  for (int32_t variant = 0; variant < 2; ++variant) {
    const FACE_CLIP* table = TeamAI_GetFaceClipVariant(variant);
    if (!table) return 0;
    for (const ROW& r : rows) {
      const uint32_t name = table[r.row].name_hash;
      bool again = false;
      for (const auto& w : written) again = again || w.first == name;
      if (again) continue;  // rows 1-5 share their names
      PLAYER_CONTENT_ITEM item;
      item.name_hash = name;
      item.type_hash = CURVEANIM_RESOURCE_TYPE;
      if (CurveWriter_Build(r.curves, &item.record) != 1) return 0;
      written.push_back({name, CURVEANIM_RESOURCE_TYPE});
      items->push_back(std::move(item));
    }
  }
  return 1;
}
