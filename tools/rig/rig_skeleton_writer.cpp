/*
 * Evaluates the bench rig program once at rest and turns its output matrices into a joint-only
 * model, then packs that model's scene form as a one-item package. The bone table supplies what
 * the program does not: names and parents. Table rows, program outputs and joints share one index,
 * so the table's order must follow the program's.
 */
#include "tools/rig/rig_skeleton_writer.h"

#include <cmath>
#include <utility>

#include "engine/math/matrix.h"
#include "render/rig/programs/bench_rig.h"
#include "render/scene/scene_handlers.h"
#include "tools/package/package_writer.h"

namespace rig_skeleton_writer_local {

struct BONE {
  const char16_t* name;
  // Index of the parent's row in the same table, lower than the bone's own, or -1 for the root.
  int16_t parent;
};

// Outputs 3, 12 and 21 hang from the spine (output 2), the thighs from the
// root: the programs chain them on the spine channel and channel 0.
constexpr BONE kBenchBones[RIG_BENCH_OUTPUTS] = {
    {u"root", -1},           {u"pelvis", 0},          {u"spine", 1},           {u"clavicle_a", 2},
    {u"shoulder_a", 3},      {u"upperarm_a", 4},      {u"upperarm_twist1_a", 5}, {u"upperarm_twist2_a", 6},
    {u"elbow_a", 7},         {u"forearm_twist1_a", 8}, {u"forearm_twist2_a", 9}, {u"hand_a", 10},
    {u"clavicle_b", 2},      {u"shoulder_b", 12},     {u"upperarm_b", 13},     {u"upperarm_twist1_b", 14},
    {u"upperarm_twist2_b", 15}, {u"elbow_b", 16},     {u"forearm_twist1_b", 17}, {u"forearm_twist2_b", 18},
    {u"hand_b", 19},         {u"neck", 2},            {u"thigh_b", 0},         {u"thigh_twist1_b", 22},
    {u"thigh_twist2_b", 23}, {u"knee_b", 24},         {u"ankle_b", 25},        {u"thigh_a", 0},
    {u"thigh_twist1_a", 27}, {u"thigh_twist2_a", 28}, {u"knee_a", 29},         {u"ankle_a", 30},
};

}  // namespace rig_skeleton_writer_local

model_writer::MODEL RigSkeletonWriter_Bench() {
  using namespace rig_skeleton_writer_local;
  alignas(16) KZMATRIX channels[RIG_BENCH_CHANNELS];
  alignas(16) KZMATRIX bones[RIG_BENCH_OUTPUTS];
  // Scaling by one on each axis gives the identity; the array starts uninitialised, so this must
  // precede the evaluation.
  for (KZMATRIX& c : channels) Util_MakeScaleMatrix(&c, 1.0f, 1.0f, 1.0f);
  Rig_EvaluateBenchA(&channels[0].m[0][0], nullptr, &bones[0].m[0][0], nullptr, nullptr);
  model_writer::MODEL m;
  m.name = u"bench_skeleton";
  float radius = 0.0f;
  for (int32_t k = 0; k < RIG_BENCH_OUTPUTS; ++k) {
    model_writer::JOINT j;
    j.name = kBenchBones[k].name;
    j.parent = kBenchBones[k].parent;
    for (int i = 0; i < 3; ++i) {
      // Row 3 of an output matrix holds its translation, so only the position is kept and any
      // rotation is dropped.
      j.bind[i] = bones[k].m[3][i];
      // A plain difference of two model-space positions, not turned into the parent's axes. The
      // root has no parent to subtract, and index -1 would read outside the array.
      j.offset[i] = j.parent < 0 ? j.bind[i] : j.bind[i] - bones[j.parent].m[3][i];
    }
    // Distance of the farthest joint from the origin, not from the root joint.
    radius = std::fmax(radius, std::sqrt(j.bind[0] * j.bind[0] + j.bind[1] * j.bind[1] + j.bind[2] * j.bind[2]));
    m.joints.push_back(j);
  }
  m.radius = radius;
  return m;
}

int RigSkeletonWriter_BuildPackage(std::vector<uint8_t>* out) {
  model_writer::SCENE_FORM form;
  form.name = u"bench_skeleton";
  form.part = u"skeleton";
  const model_writer::SCENE_BUILT scene = model_writer::ModelWriter_BuildScene(RigSkeletonWriter_Bench(), form);
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  PACKAGE_WRITER_ITEM item;
  // Hashed from the form's own name, so the item and the scene inside it cannot drift apart.
  item.name_hash = model_writer::ModelWriter_Hash(form.name);
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.offsets = {0};
  block.data = scene.bytes;
  d.items.push_back(item);
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
