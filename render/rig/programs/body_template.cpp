/*
 * Gives the rig programs plain functions for the body's steps by instantiating one step template
 * over one set of kernels, and holds the process-wide switch for wide builds. RigBody_Begin comes
 * first: it fills the frame from which the section functions take their channels, outputs and
 * tuning. Each section then works on that same frame together with a constant table from the
 * caller. The small scalar helpers and the joint stretch need no frame and work from their
 * arguments alone.
 */
#include "render/rig/programs/body_template.h"

#include <atomic>

#include "render/rig/programs/body_template_steps.h"

namespace body_template_local {

// The function-local static asks the processor once, at the first call; later calls from any
// thread reuse the answer.
bool ProcessorHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
// -1 until first asked.
std::atomic<int32_t> wide_builds{-1};

}  // namespace body_template_local

int32_t RigBody_WideBuilds() {
  using namespace body_template_local;
  int32_t wide = wide_builds.load(std::memory_order_relaxed);
  // Threads that find -1 together each work out the same answer, so no lock is needed. Relaxed
  // order is enough because the flag publishes no other data.
  if (wide < 0) {
    wide = ProcessorHasAvx2() ? 1 : 0;
    wide_builds.store(wide, std::memory_order_relaxed);
  }
  return wide;
}

void RigBody_SetWideBuilds(int32_t on) {
  using namespace body_template_local;
  // A nonzero request still gives 0 on a processor without AVX2, so the switch cannot select
  // instructions it lacks. The value stored is never -1, so a later query does not detect again.
  wide_builds.store(on && ProcessorHasAvx2() ? 1 : 0, std::memory_order_relaxed);
}

// The programs' steps over the kernels. Each section is built whole into
// its function here (flatten): left to itself the compiler kept calls to
// the small vector kernels in the long sections, their operands passing
// through memory, and the jersey ran a twentieth slower.
using RIG_BODY_KERNEL_STEPS = RIG_BODY_STEPS<RIG_BODY_KERNELS>;

// Works on a single joint with no frame, so it does not depend on RigBody_Begin.
void RigBody_StretchJoint(KZMATRIX* out, const KZMATRIX& parent, const KZMATRIX& inverse_parent, const RIG_STRETCH& j,
                          const KZVECTOR4& q, const KZVECTOR4& hint, uint32_t flags, const KZVECTOR4& from) {
  RIG_BODY_KERNEL_STEPS::Stretch(out, parent, inverse_parent, j, q, hint, flags, from);
}

// The bias goes in before the gain and the offset after it: with lo 0, hi 10, bias -5, gain 2 and
// offset 1, an x of 12 is held to 10 and gives (10 - 5) * 2 + 1 = 11.
float RigBody_Remap(const RIG_REMAP& r, float x) {
  return (RIG_BODY_KERNEL_STEPS::Clamp(x, r.lo, r.hi) + r.bias) * r.gain + r.offset;
}

float RigBody_TorsoTurn(const RIG_BODY_CONSTANTS& k, float yaw, float height_term) {
  const float g = RIG_BODY_KERNEL_STEPS::Clamp(height_term, k.torso_height_lo, k.torso_height_hi) - k.torso_height_lo;
  // Without remaps the two limits are symmetric: a torso_turn of 0.5 at 10 above torso_height_lo
  // gives 5 and -5, and at the low height both are 0, so yaw has no effect. With remaps the
  // unclamped height term is used and g is not.
  const float hi = k.torso_remaps ? RigBody_OrderedRemap(k.torso_hi, height_term) : k.torso_turn * g;
  const float lo = k.torso_remaps ? RigBody_OrderedRemap(k.torso_lo, height_term) : -k.torso_turn * g;
  if (yaw < -k.torso_bearing) return lo;
  if (yaw > k.torso_bearing) return hi;
  // Between the bearings Span's result is the blend weight: with limits -5 and 5, a weight of 0.25
  // gives -2.5. A NaN yaw fails both tests above and also ends up here.
  return lo + RIG_BODY_KERNEL_STEPS::Span(k.torso_span, yaw + k.torso_bearing) * (hi - lo);
}

// Takes off one turn at most and never adds one: with at 180, 190 becomes -170 and 180 becomes
// -180, but 550 only comes down to 190.
float RigBody_Wrap(float x, float at) { return x >= at ? x - 360.0f : x; }

void RigBody_Begin(RIG_BODY_FRAME* f, const float* channels, const float* inputs, float* outputs, float* partValues,
                   const RIG_BODY_OUTPUT_MAP& map, const RIG_BODY_TUNING& tune) {
  f->part = partValues;
  // Kept by address, as are the channel, output and part value arrays, so all of them must outlive
  // the frame's use.
  f->tune = &tune;
  f->c = reinterpret_cast<const KZMATRIX*>(channels);
  f->o = reinterpret_cast<KZMATRIX*>(outputs);
  f->map = map;
  // The inputs are read only here and their pointer is not kept; the array must reach at least
  // index 370. The w of 1 makes the target a point, so a matrix's translation applies to it.
  f->target = KZVECTOR4{inputs[12], inputs[13], inputs[14], 1.0f};
  f->look_eyes = inputs[368];
  f->look_neck = inputs[369];
  f->look_torso = inputs[370];
}

// Hands its result back to the caller and takes the frame as const, unlike the sections below.
[[gnu::flatten]] float RigBody_ChannelBend(const RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t channel,
                                           int32_t t_channel) {
  return RIG_BODY_KERNEL_STEPS::ChannelBend(f, k, channel, t_channel);
}

[[gnu::flatten]] void RigBody_ImportChannels(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::ImportChannels(f, k);
}

[[gnu::flatten]] void RigBody_TorsoLegsAndHead(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::TorsoLegsAndHead(f, k);
}
[[gnu::flatten]] void RigBody_Torso(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::Torso(f, k);
}
[[gnu::flatten]] void RigBody_Neck(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::Neck(f, k);
}
[[gnu::flatten]] void RigBody_Eyes(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::Eyes(f, k);
}
[[gnu::flatten]] void RigBody_NeckHelper(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::NeckHelper(f, k);
}
// The leg index is passed on unchecked, so keeping it in range is up to the caller; the same holds
// for the other leg and arm sections.
[[gnu::flatten]] void RigBody_LegFrames(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
  RIG_BODY_KERNEL_STEPS::LegFrames(f, k, leg);
}
[[gnu::flatten]] void RigBody_Leg(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
  RIG_BODY_KERNEL_STEPS::Leg(f, k, leg);
}
[[gnu::flatten]] void RigBody_HipStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
  RIG_BODY_KERNEL_STEPS::HipStretch(f, k, leg);
}
[[gnu::flatten]] void RigBody_HipCorrective(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
  RIG_BODY_KERNEL_STEPS::HipCorrective(f, k, leg);
}
[[gnu::flatten]] void RigBody_Abdomen(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::Abdomen(f, k);
}
[[gnu::flatten]] void RigBody_Arm(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm) {
  RIG_BODY_KERNEL_STEPS::Arm(f, k, arm);
}
[[gnu::flatten]] void RigBody_ShoulderWeights(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::ShoulderWeights(f, k);
}
[[gnu::flatten]] void RigBody_ArmpitGates(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::ArmpitGates(f, k);
}
[[gnu::flatten]] void RigBody_Armpit(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm) {
  RIG_BODY_KERNEL_STEPS::Armpit(f, k, arm);
}
[[gnu::flatten]] void RigBody_ShoulderStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::ShoulderStretch(f, k);
}
[[gnu::flatten]] void RigBody_SideStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::SideStretch(f, k);
}
[[gnu::flatten]] void RigBody_Fingers(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm) {
  RIG_BODY_KERNEL_STEPS::Fingers(f, k, arm);
}
[[gnu::flatten]] void RigBody_OutputStage(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::OutputStage(f, k);
}
// Goes straight to the template's own sequence, not through the wrappers above, so code added to
// one wrapper should not be counted on to run here.
[[gnu::flatten]] void RigBody_EvaluateAll(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
  RIG_BODY_KERNEL_STEPS::EvaluateAll(f, k);
}
