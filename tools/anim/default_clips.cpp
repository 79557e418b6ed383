#include "tools/anim/default_clips.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/hash/name_hash.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/reactions/special_states.h"
#include "tools/package/package_writer.h"

namespace default_clips_local {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 926.592;  // cm/s^2, the game's jump gravity
constexpr uint32_t kKeyRate = 30;
constexpr double kAnkle = 8.0;        // ankle height of a planted foot
constexpr double kHang = 107.0;       // pelvis to ankle of a hanging leg
constexpr double kTakeOff = kHang + kAnkle;  // pelvis height at which the feet leave the floor

// Event ids as the runtime reads them.
constexpr int32_t kMoveEnd = 14;
constexpr int32_t kPlantA = 23;
constexpr int32_t kPlantB = 24;
constexpr int32_t kPlantBoth = 25;
constexpr int32_t kPhaseStart = 27;
constexpr int32_t kRelease = 34;
constexpr int32_t kPassRelease = 18;  // a pass record's release time
constexpr int32_t kReleaseHand = 16;  // the hand a throw lets go with
constexpr int32_t kCatch = 35;
constexpr int32_t kHandsOnBall = 21;  // a catch's hands take the ball; an alley-oop finish catches the lob
constexpr int32_t kLayIn = 30;
constexpr int32_t kOffFloor = 40;
constexpr int32_t kOnFloor = 41;
constexpr int32_t kPhaseMark = 57;
// The moment two bodies or a hand and the ball meet: the fouls of the
// contact states are judged there.
constexpr int32_t kContactMoment = 105;
// A sound at the actor (skippable): the dunks' slam on the rim.
constexpr int32_t kSlamSound = 59;
// The press photo of the dunker at the slam: its index is the photo kind
// (1), its delay 0 (taken at once).
constexpr int32_t kPhotoEvent = 139;
constexpr uint32_t kDunkPhotoKind = 1;

// ------------------------------------------------------------------ math

struct V3 {
  double x = 0.0, y = 0.0, z = 0.0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V3 a) { return std::sqrt(Dot(a, a)); }
V3 Unit(V3 a) {
  const double l = Length(a);
  return l > 1e-12 ? a * (1.0 / l) : V3{0.0, -1.0, 0.0};
}
V3 Lerp(V3 a, V3 b, double u) { return a + (b - a) * u; }

struct Q {
  double w = 1.0, x = 0.0, y = 0.0, z = 0.0;
};
Q Mul(Q a, Q b) {
  return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}
Q Conj(Q q) { return {q.w, -q.x, -q.y, -q.z}; }
V3 Rotate(Q q, V3 v) {
  const Q r = Mul(Mul(q, {0.0, v.x, v.y, v.z}), Conj(q));
  return {r.x, r.y, r.z};
}
Q Axis(V3 axis, double angle) {
  const double s = std::sin(angle * 0.5);
  return {std::cos(angle * 0.5), axis.x * s, axis.y * s, axis.z * s};
}
Q RotX(double a) { return Axis({1.0, 0.0, 0.0}, a); }
Q RotY(double a) { return Axis({0.0, 1.0, 0.0}, a); }
Q RotZ(double a) { return Axis({0.0, 0.0, 1.0}, a); }

// The rotation taking the axes x, y, z to X, Y, Z (an orthonormal frame).
Q FromAxes(V3 X, V3 Y, V3 Z) {
  const double m00 = X.x, m01 = Y.x, m02 = Z.x, m10 = X.y, m11 = Y.y, m12 = Z.y, m20 = X.z, m21 = Y.z, m22 = Z.z;
  const double trace = m00 + m11 + m22;
  Q q;
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    q = {0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {(m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s};
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s};
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s};
  }
  const double l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  return {q.w / l, q.x / l, q.y / l, q.z / l};
}

double Smooth(double u) {
  u = std::clamp(u, 0.0, 1.0);
  return u * u * (3.0 - 2.0 * u);
}
double Frac(double v) { return v - std::floor(v); }

V3 Offset(int32_t j) {
  const KZVECTOR4& o = ANIM_STANDARD_SKELETON_TABLE.offsets[j];
  return {o.x, o.y, o.z};
}

// A two-bone limb from root onto target: the bones' world rotations (each
// bone along its local -y, its local +z towards front), the middle joint
// bending towards pole.
struct LIMB {
  Q upper, lower;
};
LIMB SolveLimb(V3 root, V3 target, double l1, double l2, V3 pole, double front) {
  const V3 v = target - root;
  const double d = std::clamp(Length(v), std::fabs(l1 - l2) + 0.5, l1 + l2 - 0.02);
  const V3 u = Unit(v);
  const double a = std::acos(std::clamp((l1 * l1 + d * d - l2 * l2) / (2.0 * l1 * d), -1.0, 1.0));
  V3 f = pole - u * Dot(pole, u);
  f = Length(f) > 1e-9 ? Unit(f) : Unit(Cross(u, {1.0, 0.0, 0.0}));
  const V3 b1 = u * std::cos(a) + f * std::sin(a);
  const V3 mid = root + b1 * l1;
  const V3 b2 = Unit(root + u * d - mid);
  auto frame = [&](V3 bone) {
    const V3 Y = bone * -1.0;
    const V3 Z = Unit(f * front - bone * Dot(bone, f * front));
    return FromAxes(Cross(Y, Z), Y, Z);
  };
  return {frame(b1), frame(b2)};
}

// ----------------------------------------------------------------- bodies

struct FOOT {
  V3 at;             // ankle, clip frame
  double yaw = 0.0;  // clip frame
  double pitch = 0.0;  // toe down
};

// One key of a clip: the root (clip frame), the pelvis and spine relative to
// the heading, the feet in the clip frame and the hands in the heading frame
// (height relative to the pelvis).
struct BODY {
  double x = 0.0, z = 0.0, heading = 0.0, height = 112.0;
  double pelvis_yaw = 0.0, pelvis_pitch = 0.0, pelvis_roll = 0.0;
  double spine_pitch = 0.0, spine_yaw = 0.0;
  FOOT foot[2];
  V3 hand[2];
  V3 elbow[2] = {{0.35, -0.25, -1.0}, {-0.35, -0.25, -1.0}};
};

constexpr double kSide[2] = {1.0, -1.0};  // foot and hand A at +x
constexpr int32_t kHip[2] = {ANIM_JOINT_HIP_A, ANIM_JOINT_HIP_B};
constexpr int32_t kShoulder[2] = {ANIM_JOINT_SHOULDER_A, ANIM_JOINT_SHOULDER_B};
constexpr int32_t kCollar[2] = {ANIM_JOINT_COLLAR_A, ANIM_JOINT_COLLAR_B};

ANIM_JOINT ToJoint(Q q) {
  ANIM_JOINT j{};
  j.rotation = {static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)};
  j.translation = {0.0f, 0.0f, 0.0f, 1.0f};
  return j;
}

std::vector<ANIM_JOINT> Pose(const BODY& b) {
  std::vector<ANIM_JOINT> out(ANIM_STANDARD_JOINTS, ToJoint({}));
  Q local[ANIM_STANDARD_JOINTS];
  Q world[ANIM_STANDARD_JOINTS];
  V3 at[ANIM_STANDARD_JOINTS];
  const Q to_heading = RotY(-b.heading);
  // Pelvis and spine, the chest bent by a third at each spine joint, the
  // neck and head taking most of the bend back so that the eyes stay level.
  local[0] = Mul(Mul(RotY(b.pelvis_yaw), RotX(b.pelvis_pitch)), RotZ(b.pelvis_roll));
  const Q third = Mul(RotY(b.spine_yaw / 3.0), RotX(b.spine_pitch / 3.0));
  local[ANIM_JOINT_SPINE] = local[ANIM_JOINT_SPINE2] = local[ANIM_JOINT_CHEST] = third;
  const double bend = b.pelvis_pitch + b.spine_pitch, turn = b.pelvis_yaw + b.spine_yaw;
  local[ANIM_JOINT_NECK] = local[ANIM_JOINT_HEAD] = Mul(RotY(-0.4 * turn), RotX(-0.4 * bend));
  world[0] = local[0];
  at[0] = {0.0, b.height, 0.0};
  auto place = [&](int32_t j) {
    const int32_t p = ANIM_STANDARD_SKELETON_TABLE.parents[j - 1];
    world[j] = Mul(world[p], local[j]);
    at[j] = at[p] + Rotate(world[p], Offset(j));
  };
  for (int32_t j : {1, 5, 9, 10, 11, 15, 16, 17}) place(j);
  // Legs onto the feet, the knees towards the toes.
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t hip = kHip[s];
    at[hip] = at[0] + Rotate(world[0], Offset(hip));
    const FOOT& f = b.foot[s];
    const V3 target = Rotate(to_heading, f.at - V3{b.x, 0.0, b.z});
    const Q foot = Mul(RotY(f.yaw - b.heading), RotX(f.pitch));
    const V3 knee = Rotate(foot, {0.1 * kSide[s], 0.0, 1.0});
    const LIMB leg = SolveLimb(at[hip], target, Length(Offset(hip + 1)), Length(Offset(hip + 2)), knee, 1.0);
    local[hip] = Mul(Conj(world[0]), leg.upper);
    local[hip + 1] = Mul(Conj(leg.upper), leg.lower);
    local[hip + 2] = Mul(Conj(leg.lower), foot);
  }
  // Arms onto the hands, the elbows towards their poles.
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t shoulder = kShoulder[s];
    at[shoulder] = at[kCollar[s]] + Rotate(world[kCollar[s]], Offset(shoulder));
    const V3 hand = {b.hand[s].x, b.height + b.hand[s].y, b.hand[s].z};
    const LIMB arm = SolveLimb(at[shoulder], hand, Length(Offset(shoulder + 1)), Length(Offset(shoulder + 2)),
                               Unit(b.elbow[s]), -1.0);
    local[shoulder] = Mul(Conj(world[kCollar[s]]), arm.upper);
    local[shoulder + 1] = Mul(Conj(arm.upper), arm.lower);
  }
  for (int32_t j = 0; j < ANIM_STANDARD_JOINTS; ++j) out[j] = ToJoint(local[j]);
  return out;
}

CLIP_WRITER_ROOT_KEY Root(const BODY& b) {
  CLIP_WRITER_ROOT_KEY r;
  r.x = static_cast<float>(b.x);
  r.y = static_cast<float>(b.height);
  r.z = static_cast<float>(b.z);
  r.heading = static_cast<int32_t>(std::lround(b.heading * (65536.0 / (2.0 * kPi))));
  return r;
}

// A clip of frames + 1 keys one frame apart, each posed from body(t).
template <class BODY_AT>
CLIP_DESCRIPTION Describe(uint32_t frames, uint32_t flags, BODY_AT body_at, std::vector<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d;
  d.key_rate = kKeyRate;
  d.duration = static_cast<float>(frames) / static_cast<float>(kKeyRate);
  d.joint_count = ANIM_STANDARD_JOINTS;
  d.rotation_mask = (1u << ANIM_STANDARD_JOINTS) - 1u;
  d.flags = flags;
  d.cycles = (flags & ANIM_CLIP_LOOPS) ? 1u : 0u;
  d.gaps.assign(frames, 0);
  for (uint32_t k = 0; k <= frames; ++k) {
    const BODY b = body_at(static_cast<double>(k) / kKeyRate);
    d.keys.push_back(Pose(b));
    d.root_keys.push_back(Root(b));
  }
  std::sort(events.begin(), events.end(),
            [](const CLIP_WRITER_EVENT& a, const CLIP_WRITER_EVENT& b) { return a.time < b.time; });
  d.events = std::move(events);
  return d;
}

CLIP_WRITER_EVENT Event(int32_t id, double t) { return {id, static_cast<float>(t), {}}; }

// Hands hanging at the sides, relative to the pelvis.
constexpr V3 kHangA = {23.0, -58.0, 2.0};
V3 Side(V3 a, int32_t s) { return {a.x * kSide[s], a.y, a.z}; }

// ------------------------------------------------------------ gait loops

struct GAIT {
  uint32_t frames;   // one cycle of two steps, an even count
  double speed;      // cm/s
  V3 direction;      // of travel, heading frame
  double duty;       // share of the cycle a foot is down
  double lift;       // swing height, cm
  double height;     // pelvis
  double bob;        // > 0 highest at mid-stance (walking), < 0 lowest (running)
  double lean;       // pelvis pitch
  double width;      // half the stance width
  double swing;      // hands forward and back, cm
  V3 hand;           // side A's hand at rest, relative to the pelvis
  int dribble = 0;   // hand B bounces the ball twice a cycle
};
CLIP_DESCRIPTION Gait(const GAIT& g) {
  const double T = static_cast<double>(g.frames) / kKeyRate;
  const double stride = g.speed * T;
  // Foot A sets down a tenth into the cycle, foot B half a cycle later,
  // both on keys so that a plant is where its event says.
  const double first = std::max(1.0, std::round(0.1 * g.frames)) / g.frames;
  const double kStart[2] = {first, first + 0.5};
  auto body_at = [&](double t) {
    BODY b;
    const double phase = t / T;
    b.x = g.direction.x * g.speed * t;
    b.z = g.direction.z * g.speed * t;
    b.height = g.height + g.bob * std::cos(4.0 * kPi * (phase - (kStart[0] + 0.5 * g.duty)));
    b.pelvis_pitch = g.lean;
    b.pelvis_yaw = 0.06 * std::cos(2.0 * kPi * (phase - kStart[0])) * g.direction.z;
    b.spine_yaw = -1.6 * b.pelvis_yaw;
    b.pelvis_roll = 0.03 * std::sin(2.0 * kPi * (phase - kStart[0]));
    for (int32_t s = 0; s < 2; ++s) {
      const double r = Frac(phase - kStart[s]);
      double along, lift = 0.0;
      if (r < g.duty) {
        along = stride * g.duty * (0.5 - r / g.duty);
      } else {
        const double u = (r - g.duty) / (1.0 - g.duty);
        along = stride * g.duty * (-0.5 + 0.5 * (1.0 - std::cos(kPi * u)));
        lift = g.lift * std::sin(kPi * u);
      }
      const V3 local = V3{kSide[s] * g.width, kAnkle + lift, 0.0} + g.direction * along;
      b.foot[s].at = {b.x + local.x, local.y, b.z + local.z};
      b.foot[s].yaw = 0.08 * kSide[s];
      // Hands swing against the feet: forward as the other foot is.
      const double forward = std::cos(2.0 * kPi * (phase - kStart[1 - s])) * g.swing;
      b.hand[s] = Side(g.hand, s) + V3{0.0, 0.0, forward * std::fabs(g.direction.z)};
    }
    if (g.dribble) b.hand[1] = {-28.0, -24.0 + 12.0 * std::cos(4.0 * kPi * (phase - kStart[0])), 32.0};
    return b;
  };
  std::vector<CLIP_WRITER_EVENT> events;
  for (int32_t s = 0; s < 2; ++s) {
    events.push_back(Event(s ? kPlantB : kPlantA, kStart[s] * T));
    events.push_back(Event(kPhaseStart, kStart[s] * T));
    events.push_back(Event(kPhaseMark, (kStart[s] + 0.25) * T));
  }
  return Describe(g.frames, ANIM_CLIP_LOOPS, body_at, events);
}

// A standing loop: breathing, a slow sway, the hands where told (hand B
// dribbling when asked).
CLIP_DESCRIPTION Stand(uint32_t frames, double sway, int dribble) {
  const double T = static_cast<double>(frames) / kKeyRate;
  auto body_at = [&](double t) {
    BODY b;
    const double phase = t / T;
    b.height = 112.0 + 0.5 * std::sin(2.0 * kPi * phase);
    b.pelvis_roll = sway * std::sin(2.0 * kPi * phase);
    b.spine_pitch = 0.02 * std::sin(2.0 * kPi * phase);
    for (int32_t s = 0; s < 2; ++s) {
      b.foot[s].at = {kSide[s] * 12.0, kAnkle, 0.0};
      b.foot[s].yaw = 0.1 * kSide[s];
      b.hand[s] = Side(kHangA, s) + V3{0.0, 0.0, 1.5 * std::sin(2.0 * kPi * phase + kSide[s])};
    }
    if (dribble) {
      b.height -= 6.0;
      b.pelvis_pitch = 0.12;
      b.hand[1] = {-28.0, -22.0 + 13.0 * std::cos(4.0 * kPi * phase), 30.0};
    }
    return b;
  };
  return Describe(frames, ANIM_CLIP_LOOPS, body_at, {Event(kPlantBoth, 0.5 * T)});
}

// -------------------------------------------------------------- keyed clips

// A value over time: smooth steps between its points, held outside them.
struct TRACK {
  std::vector<std::pair<double, double>> points;
  int linear = 0;
  double At(double t) const {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
      if (t > points[i].first) continue;
      const auto& [t0, v0] = points[i - 1];
      const auto& [t1, v1] = points[i];
      const double u = (t - t0) / (t1 - t0);
      return v0 + (v1 - v0) * (linear ? u : Smooth(u));
    }
    return points.back().second;
  }
};
struct V3_TRACK {
  std::vector<std::pair<double, V3>> points;
  V3 At(double t) const {
    if (points.empty()) return {};
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
      if (t > points[i].first) continue;
      const double u = (t - points[i - 1].first) / (points[i].first - points[i - 1].first);
      return Lerp(points[i - 1].second, points[i].second, Smooth(u));
    }
    return points.back().second;
  }
};

// A foot step: between t0 and t1 the foot moves from where it stands to the
// point (x, z) of the heading frame at t1, turned yaw more than the heading.
struct STEP {
  double t0, t1, x, z, yaw, lift;
};

struct KEYED {
  uint32_t frames = 30;
  uint32_t flags = 0;
  TRACK x, z{{}, 1}, heading, height{{{0.0, 112.0}}}, lean, spine;
  V3_TRACK hand[2];
  std::vector<STEP> steps[2];
  // Flight: between off and on the pelvis follows the ballistic arc from its
  // height at off (the same at on) and the feet hang under it.
  double off = -1.0, on = -1.0;
  std::vector<CLIP_WRITER_EVENT> events;

  double Height(double t) const {
    if (off >= 0.0 && t > off && t < on) {
      const double v0 = 0.5 * kGravity * (on - off), s = t - off;
      return height.At(off) + v0 * s - 0.5 * kGravity * s * s;
    }
    return height.At(t);
  }
  V3 RootAt(double t) const { return {x.At(t), 0.0, z.At(t)}; }
  V3 ToClip(V3 local, double t) const { return RootAt(t) + Rotate(RotY(heading.At(t)), local); }
  // Foot s at time t: its steps in order, the flight, anchored between.
  FOOT FootAt(int32_t s, double t) const {
    FOOT f;
    f.at = ToClip({kSide[s] * 12.0, kAnkle, 0.0}, 0.0);
    f.yaw = heading.At(0.0) + 0.1 * kSide[s];
    std::vector<STEP> moves = steps[s];
    if (off >= 0.0) moves.push_back({off, on, 0.0, 0.0, 0.0, -1.0});
    std::sort(moves.begin(), moves.end(), [](const STEP& a, const STEP& b) { return a.t0 < b.t0; });
    for (const STEP& m : moves) {
      if (t < m.t0) return f;
      const int flight = m.lift < 0.0;
      V3 local = {m.x, kAnkle, m.z};
      if (flight) local = Rotate(RotY(-heading.At(m.t0)), f.at - RootAt(m.t0));
      const V3 to = ToClip(local, m.t1);
      const double to_yaw = flight ? f.yaw + heading.At(m.t1) - heading.At(m.t0) : heading.At(m.t1) + m.yaw;
      if (t <= m.t1) {
        if (flight) {
          f.at = ToClip(local, t);
          f.at.y = std::max(kAnkle, Height(t) - kHang);
          f.yaw += heading.At(t) - heading.At(m.t0);
        } else {
          const double u = (t - m.t0) / (m.t1 - m.t0);
          f.at = Lerp(f.at, to, Smooth(u));
          f.at.y = kAnkle + m.lift * std::sin(kPi * u);
          f.yaw += (to_yaw - f.yaw) * Smooth(u);
          f.pitch = -0.25 * std::sin(kPi * u);
        }
        return f;
      }
      f.at = to;
      f.yaw = to_yaw;
    }
    return f;
  }
  CLIP_DESCRIPTION Build() const {
    auto body_at = [&](double t) {
      BODY b;
      b.x = x.At(t);
      b.z = z.At(t);
      b.heading = heading.At(t);
      b.height = Height(t);
      b.pelvis_pitch = lean.At(t);
      b.spine_pitch = spine.At(t);
      for (int32_t s = 0; s < 2; ++s) {
        b.foot[s] = FootAt(s, t);
        b.hand[s] = hand[s].points.empty() ? Side(kHangA, s) : hand[s].At(t);
      }
      return b;
    };
    return Describe(frames, flags, body_at, events);
  }
};

// Both hands on the same path, side B's mirrored.
void BothHands(KEYED* k, std::vector<std::pair<double, V3>> points) {
  k->hand[0].points = points;
  for (auto& [t, p] : points) p = Side(p, 1);
  k->hand[1].points = std::move(points);
}
constexpr V3 kChest = {12.0, 16.0, 24.0};

// The closing step: from standing, 60 cm ahead in two steps and a last
// half step that brings foot A back beside foot B.
CLIP_DESCRIPTION StepClose() {
  KEYED k;
  k.frames = 18;
  k.z = {{{0.05, 0.0}, {0.5, 60.0}}};
  k.height = {{{0.0, 112.0}, {0.3, 109.0}, {0.6, 112.0}}};
  k.lean = {{{0.0, 0.0}, {0.25, 0.06}, {0.55, 0.0}}};
  k.steps[0].push_back({0.05, 0.3, 12.0, 6.0, 0.05, 7.0});
  k.steps[1].push_back({0.25, 0.48, -12.0, 0.0, -0.05, 7.0});
  k.steps[0].push_back({0.45, 0.58, 12.0, 0.0, 0.1, 4.0});
  k.events = {Event(kPlantA, 0.3), Event(kPlantB, 0.48), Event(kPlantA, 0.58)};
  return k.Build();
}

CLIP_DESCRIPTION Turn(double angle, uint32_t frames) {
  const double D = static_cast<double>(frames) / kKeyRate;
  KEYED k;
  k.frames = frames;
  k.flags = ANIM_CLIP_ROOT_FACING;
  k.heading = {{{0.05 * D, 0.0}, {0.92 * D, angle}}};
  k.height = {{{0.0, 112.0}, {0.45 * D, 108.0}, {D, 112.0}}};
  // Quarter turns take a step with each foot, half turns two.
  const int32_t steps = angle > 0.75 * kPi ? 4 : 2;
  for (int32_t i = 0; i < steps; ++i) {
    const double t0 = (0.06 + 0.82 * i / steps) * D, t1 = (0.06 + 0.82 * (i + 1) / steps) * D;
    const int32_t s = i % 2;
    k.steps[s].push_back({t0, t1, kSide[s] * 12.0, 0.0, 0.1 * kSide[s], 7.0});
    k.events.push_back(Event(s ? kPlantB : kPlantA, t1));
  }
  return k.Build();
}

// The ball from the chest out to reach and away at release.
CLIP_DESCRIPTION Pass(V3 reach, double release, uint32_t frames, double lean) {
  KEYED k;
  k.frames = frames;
  const double D = static_cast<double>(frames) / kKeyRate;
  k.z = {{{0.1, 0.0}, {release + 0.05, 12.0}}, 1};
  k.lean = {{{0.0, 0.05}, {release, lean}, {D, 0.04}}};
  BothHands(&k, {{0.0, kChest}, {0.15, kChest + V3{0.0, -2.0, -8.0}}, {release, reach}, {release + 0.15, reach},
                 {D, kHangA}});
  k.steps[0].push_back({0.1, release - 0.02, 12.0, 22.0, 0.05, 6.0});
  k.events = {Event(kPlantA, release - 0.02), Event(kPassRelease, release), Event(kRelease, release)};
  return k.Build();
}

// A straight-up jump from a crouch: off the floor at off, back on it at on,
// the hands on their own paths.
KEYED Jump(uint32_t frames, double off, double on, double crouch) {
  KEYED k;
  k.frames = frames;
  const double D = static_cast<double>(frames) / kKeyRate;
  k.off = off;
  k.on = on;
  k.height = {{{0.0, 112.0}, {off - 0.12, crouch}, {off, kTakeOff}, {on, kTakeOff}, {on + 0.15, 100.0}, {D, 112.0}}};
  k.lean = {{{0.0, 0.04}, {off - 0.12, 0.3}, {off, 0.05}, {on + 0.15, 0.25}, {D, 0.04}}};
  k.events = {Event(kOffFloor, off), Event(kOnFloor, on)};
  return k;
}

// A run-up shot: two steps at pace, off the floor from both feet, landing
// further on.
KEYED RunUp(uint32_t frames, double off, double on, double pace, double carry) {
  KEYED k = Jump(frames, off, on, 98.0);
  k.height.points[0].second = 102.0;
  const double D = static_cast<double>(frames) / kKeyRate;
  const double at_off = pace * off;
  k.z = {{{0.0, 0.0}, {off, at_off}, {on, at_off + carry}, {D, at_off + carry + 15.0}}, 1};
  // Running in: foot A down ahead, foot B behind about to step.
  k.steps[0].push_back({-0.01, 0.0, 12.0, 30.0, 0.05, 0.0});
  k.steps[1].push_back({-0.01, 0.0, -12.0, -25.0, -0.05, 0.0});
  // Two steps, then the take-off from foot A with the knee of B driving up.
  k.steps[1].push_back({0.0, 0.4 * off, -12.0, 18.0, -0.05, 10.0});
  k.steps[0].push_back({0.4 * off, 0.75 * off, 12.0, 10.0, 0.05, 10.0});
  k.steps[1].push_back({0.75 * off, off, -12.0, 28.0, -0.05, 22.0});
  k.events.push_back(Event(kPlantB, 0.4 * off));
  k.events.push_back(Event(kPlantA, 0.75 * off));
  return k;
}

CLIP_DESCRIPTION RunStop() {
  KEYED k;
  k.frames = 24;
  constexpr double kPace = 460.0, kBrake = 0.5;
  k.z.linear = 1;
  for (int32_t i = 0; i <= 10; ++i) {
    const double t = kBrake * i / 10.0;
    k.z.points.push_back({t, kPace * (t - t * t / (2.0 * kBrake))});
  }
  k.height = {{{0.0, 96.0}, {kBrake, 104.0}, {0.8, 112.0}}};
  k.lean = {{{0.0, 0.18}, {0.3, -0.06}, {0.8, 0.02}}};
  // Running in: foot A down ahead, foot B behind about to step.
  k.steps[0].push_back({-0.01, 0.0, 12.0, 40.0, 0.0, 0.0});
  k.steps[1].push_back({-0.01, 0.0, -12.0, -40.0, 0.0, 0.0});
  k.steps[1].push_back({0.0, 0.22, -12.0, 20.0, -0.08, 10.0});
  k.steps[0].push_back({0.22, 0.45, 12.0, 4.0, 0.08, 6.0});
  k.steps[1].push_back({0.45, 0.62, -12.0, 0.0, -0.1, 4.0});
  k.events = {Event(kPlantB, 0.22), Event(kPlantA, 0.45), Event(kPlantB, 0.62)};
  return k.Build();
}

CLIP_DESCRIPTION Bench(int sit) {
  KEYED k;
  k.frames = 42;
  // Sitting the pelvis goes back 20 cm and down 50 over the feet; standing
  // it comes forward over them again.
  const double seated = 62.0, standing = 112.0;
  k.z = {{{0.2, 0.0}, {1.1, sit ? -20.0 : 20.0}}};
  k.height = {{{0.2, sit ? standing : seated}, {1.2, sit ? seated : standing}}};
  k.lean = {{{0.0, sit ? 0.05 : 0.1}, {0.7, 0.35}, {1.4, sit ? 0.1 : 0.05}}};
  for (int32_t s = 0; s < 2; ++s) k.steps[s].push_back({-0.01, 0.0, kSide[s] * 12.0, sit ? 0.0 : 20.0, 0.1 * kSide[s], 0.0});
  const V3 lap = {16.0, -10.0, 28.0};
  BothHands(&k, {{0.2, sit ? kHangA : lap}, {1.2, sit ? lap : kHangA}});
  return k.Build();
}

// One side of the hand slap: a step in, hand A up and forward to meet the
// other's at the middle, then back down and a step back.
CLIP_DESCRIPTION GreetChannel() {
  KEYED k;
  k.frames = 36;
  k.z = {{{0.1, 0.0}, {0.5, 20.0}, {0.8, 20.0}, {1.1, 5.0}}};
  k.lean = {{{0.0, 0.04}, {0.6, 0.1}, {1.2, 0.04}}};
  k.steps[0].push_back({0.1, 0.5, 12.0, 24.0, 0.05, 6.0});
  k.steps[0].push_back({0.8, 1.1, 12.0, 6.0, 0.05, 5.0});
  k.hand[0].points = {{0.0, kHangA}, {0.6, {8.0, 38.0, 40.0}}, {0.75, {8.0, 36.0, 38.0}}, {1.2, kHangA}};
  k.events = {Event(kPlantA, 0.5), Event(kCatch, 0.6), Event(kPlantA, 1.1)};
  return k.Build();
}
// The reach-in: the handler shields the ball low on his hand-A side and
// gives 10 cm back; the defender steps in 15 cm, his hand A jabbing at the
// ball (events 35 and 105 at 0.35 s) and back; 0.9 s long.
CLIP_DESCRIPTION ReachInHandler() {
  KEYED k;
  k.frames = 27;
  k.z = {{{0.2, 0.0}, {0.6, -10.0}}};
  k.lean = {{{0.0, 0.05}, {0.4, 0.12}, {0.9, 0.06}}};
  k.steps[1].push_back({0.2, 0.5, 12.0, -10.0, 0.05, 5.0});
  k.hand[0].points = {{0.0, {18.0, -40.0, 10.0}}, {0.4, {22.0, -48.0, -4.0}}, {0.9, {18.0, -40.0, 10.0}}};
  k.events = {Event(kPlantB, 0.5)};
  return k.Build();
}
// The box-out: the defender backs 10 cm into the man behind him, who
// gives 5 cm; both low, hands out wide; 0.8 s long. The defender's channel
// marks the contact where his step lands in the other man (0.4 s).
CLIP_DESCRIPTION BoxOutChannel(double back, int32_t marks_contact) {
  KEYED k;
  k.frames = 24;
  k.z = {{{0.1, 0.0}, {0.5, back}}};
  k.lean = {{{0.0, 0.1}, {0.4, 0.25}, {0.8, 0.2}}};
  k.steps[0].push_back({0.1, 0.4, 12.0, back, 0.05, 4.0});
  BothHands(&k, {{0.0, kHangA}, {0.3, {34.0, -30.0, 18.0}}, {0.8, {34.0, -30.0, 18.0}}});
  k.events = {Event(kPlantA, 0.4)};
  if (marks_contact) k.events.push_back(Event(kContactMoment, 0.4));
  return k.Build();
}
// The box-out pair's seal and push: the front player (channel 0) sits down
// with his back to the man behind, sliding `across` cm sideways and giving
// `back` cm; the man behind leans in and follows `carry` cm. The front
// player's channel marks the contact as the seal lands (0.4 s).
CLIP_DESCRIPTION BoxOutSealFront(double across, double back) {
  KEYED k;
  k.frames = 24;
  k.x = {{{0.1, 0.0}, {0.5, across}}};
  k.z = {{{0.1, 0.0}, {0.5, back}}};
  k.height = {{{0.0, 104.0}, {0.3, 96.0}, {0.8, 98.0}}};
  k.lean = {{{0.0, 0.1}, {0.3, 0.3}, {0.8, 0.25}}};
  k.steps[across < 0.0 ? 0 : 1].push_back({0.1, 0.4, 12.0, back, 0.05, 4.0});
  BothHands(&k, {{0.0, kHangA}, {0.3, {40.0, -28.0, -12.0}}, {0.8, {40.0, -28.0, -12.0}}});
  k.events = {Event(across < 0.0 ? kPlantA : kPlantB, 0.4), Event(kContactMoment, 0.4)};
  return k.Build();
}
CLIP_DESCRIPTION BoxOutLeanBehind(double carry) {
  KEYED k;
  k.frames = 24;
  k.z = {{{0.1, 0.0}, {0.6, carry}}};
  k.lean = {{{0.0, 0.1}, {0.35, 0.3}, {0.8, 0.2}}};
  k.steps[1].push_back({0.15, 0.45, 12.0, carry, 0.05, 5.0});
  BothHands(&k, {{0.0, kHangA}, {0.35, {26.0, -10.0, 24.0}}, {0.8, {30.0, -20.0, 18.0}}});
  k.events = {Event(kPlantB, 0.45)};
  return k.Build();
}
// The bump: a shoulder into the man beside, both carried 30 cm on.
CLIP_DESCRIPTION BumpChannel(double side) {
  KEYED k;
  k.frames = 24;
  k.z = {{{0.0, 0.0}, {0.8, 30.0}}};
  k.lean = {{{0.0, 0.1}, {0.3, 0.22}, {0.8, 0.12}}};
  k.steps[side > 0.0 ? 1 : 0].push_back({0.2, 0.5, 12.0, 15.0, 0.05, 5.0});
  BothHands(&k, {{0.0, kHangA}, {0.4, {30.0, -40.0, 10.0}}, {0.8, kHangA}});
  k.events = {Event(side > 0.0 ? kPlantB : kPlantA, 0.5)};
  return k.Build();
}
CLIP_DESCRIPTION ReachInDefender() {
  KEYED k;
  k.frames = 27;
  k.z = {{{0.05, 0.0}, {0.3, 15.0}, {0.8, 5.0}}};
  k.lean = {{{0.0, 0.05}, {0.35, 0.2}, {0.9, 0.05}}};
  k.steps[0].push_back({0.05, 0.3, 12.0, 15.0, 0.05, 6.0});
  k.hand[0].points = {{0.0, kHangA}, {0.35, {10.0, -20.0, 55.0}}, {0.6, {18.0, -45.0, 20.0}}, {0.9, kHangA}};
  // The jab's contact with the handler, with the hand out at the ball.
  k.events = {Event(kPlantA, 0.3), Event(kCatch, 0.35), Event(kContactMoment, 0.35)};
  return k.Build();
}
// The reach-in that wins the ball: the handler carries it out in front on
// his hand-A side, loses it at 0.35 s, his empty hand following it and
// falling back as he gives 10 cm; the defender, 90 cm ahead facing him,
// lunges 20 cm in on foot B, his hand B (on the ball's side of him) takes
// the ball (events 35 and 21 at 0.35 s), both hands pull it to his chest and
// he brings the foot back, 10 cm in; 0.9 s long. No contact mark: the hand meets the ball,
// not the man.
CLIP_DESCRIPTION ReachInStealHandler() {
  KEYED k;
  k.frames = 27;
  k.z = {{{0.3, 0.0}, {0.7, -10.0}}};
  k.lean = {{{0.0, 0.06}, {0.4, 0.1}, {0.9, 0.05}}};
  k.steps[1].push_back({0.35, 0.65, -12.0, -10.0, -0.05, 5.0});
  k.hand[0].points = {{0.0, {22.0, -36.0, 30.0}}, {0.35, {22.0, -36.0, 32.0}}, {0.5, {24.0, -32.0, 38.0}},
                      {0.9, kHangA}};
  k.events = {Event(kPlantB, 0.65)};
  return k.Build();
}
CLIP_DESCRIPTION ReachInStealDefender() {
  KEYED k;
  k.frames = 27;
  k.z = {{{0.05, 0.0}, {0.3, 25.0}, {0.8, 10.0}}};
  k.lean = {{{0.0, 0.05}, {0.3, 0.3}, {0.6, 0.12}, {0.9, 0.05}}};
  k.steps[1].push_back({0.05, 0.3, -12.0, 25.0, -0.05, 6.0});
  k.steps[1].push_back({0.5, 0.8, -12.0, 0.0, -0.05, 5.0});
  k.hand[1].points = {{0.0, Side(kHangA, 1)}, {0.35, {-22.0, -26.0, 52.0}}, {0.6, Side(kChest, 1)},
                      {0.9, Side(kChest, 1)}};
  k.hand[0].points = {{0.0, kHangA}, {0.35, {18.0, -30.0, 30.0}}, {0.6, kChest}, {0.9, kChest}};
  k.events = {Event(kPlantB, 0.3), Event(kCatch, 0.35), Event(kHandsOnBall, 0.35), Event(kPlantB, 0.8)};
  return k.Build();
}
// The back-down pairs: the post player backs into the defender, who
// stands 70 cm behind him facing his back. The post step: 15 cm back for
// the post player, 15 cm given by the defender, 0.8 s. The shove: the post
// player's shoulder drives 10 cm back at 0.3 s and the defender is knocked
// 25 cm back, 0.7 s.
CLIP_DESCRIPTION PostStepPost() {
  KEYED k;
  k.frames = 24;
  k.z = {{{0.1, 0.0}, {0.6, -15.0}}};
  k.lean = {{{0.0, -0.08}, {0.4, -0.14}, {0.8, -0.08}}};
  k.steps[1].push_back({0.1, 0.35, 12.0, -15.0, 0.05, 5.0});
  k.steps[0].push_back({0.35, 0.6, 12.0, -15.0, 0.05, 5.0});
  k.hand[0].points = {{0.0, {20.0, -40.0, 12.0}}, {0.8, {20.0, -40.0, 12.0}}};
  k.events = {Event(kPlantB, 0.35), Event(kPlantA, 0.6)};
  return k.Build();
}
CLIP_DESCRIPTION PostStepDefender() {
  KEYED k;
  k.frames = 24;
  k.z = {{{0.15, 0.0}, {0.65, -15.0}}};
  k.lean = {{{0.0, 0.15}, {0.4, 0.2}, {0.8, 0.15}}};
  k.steps[0].push_back({0.15, 0.4, 12.0, -15.0, 0.05, 5.0});
  k.steps[1].push_back({0.4, 0.65, 12.0, -15.0, 0.05, 5.0});
  k.events = {Event(kPlantA, 0.4), Event(kPlantB, 0.65)};
  return k.Build();
}
CLIP_DESCRIPTION ShovePost() {
  KEYED k;
  k.frames = 21;
  k.z = {{{0.1, 0.0}, {0.3, -10.0}, {0.6, -5.0}}};
  k.lean = {{{0.0, -0.08}, {0.3, -0.25}, {0.7, -0.08}}};
  k.steps[1].push_back({0.1, 0.3, 12.0, -10.0, 0.05, 4.0});
  k.events = {Event(kPlantB, 0.3)};
  return k.Build();
}
CLIP_DESCRIPTION ShoveDefender() {
  KEYED k;
  k.frames = 21;
  k.z = {{{0.25, 0.0}, {0.55, -25.0}}};
  k.lean = {{{0.0, 0.15}, {0.3, -0.1}, {0.7, 0.12}}};
  k.steps[0].push_back({0.28, 0.5, 12.0, -25.0, 0.05, 6.0});
  k.events = {Event(kPlantA, 0.5)};
  return k.Build();
}
// The reactions: a fist pump of hand A, and a shrug with both hands.
CLIP_DESCRIPTION FistPump() {
  KEYED k;
  k.frames = 36;
  k.hand[0].points = {{0.0, kHangA}, {0.35, {20.0, 42.0, 10.0}}, {0.55, {18.0, 30.0, 8.0}},
                      {0.75, {20.0, 42.0, 10.0}}, {1.1, kHangA}};
  k.spine = {{{0.0, 0.0}, {0.4, -0.08}, {1.0, 0.0}}};
  return k.Build();
}
CLIP_DESCRIPTION Shrug() {
  KEYED k;
  k.frames = 30;
  BothHands(&k, {{0.0, kHangA}, {0.35, {34.0, -30.0, 14.0}}, {0.7, {34.0, -30.0, 14.0}}, {0.95, kHangA}});
  return k.Build();
}
// A stagger: the body carried dist cm toward angle (radians off the
// heading, +x side A) and caught by two steps, the side it goes to first;
// the hands out for balance, or kept at the chest with the ball.
CLIP_DESCRIPTION Stagger(double angle, double dist, uint32_t frames, int32_t with_ball) {
  KEYED k;
  k.frames = frames;
  const double D = static_cast<double>(frames) / kKeyRate;
  const double sx = std::sin(angle), cz = std::cos(angle);
  k.x = {{{0.05 * D, 0.0}, {0.6 * D, dist * sx}}};
  k.z = {{{0.05 * D, 0.0}, {0.6 * D, dist * cz}}};
  k.height = {{{0.0, 112.0}, {0.35 * D, 101.0}, {0.85 * D, 112.0}}};
  k.lean = {{{0.0, 0.05}, {0.3 * D, 0.05 + 0.3 * cz}, {D, 0.05}}};
  const int32_t first = sx < 0.0 ? 1 : 0;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t s = i ? 1 - first : first;
    const double t0 = (0.1 + 0.3 * i) * D, t1 = (0.4 + 0.3 * i) * D;
    k.steps[s].push_back({t0, t1, kSide[s] * 12.0, 0.0, 0.05 * kSide[s], 8.0});
    k.events.push_back(Event(s ? kPlantB : kPlantA, t1));
  }
  if (with_ball)
    BothHands(&k, {{0.0, kChest}, {D, kChest}});
  else
    BothHands(&k, {{0.0, kHangA}, {0.35 * D, {34.0, -22.0, 8.0}}, {0.9 * D, kHangA}});
  return k.Build();
}
// The double team: the holder (channel 0) chins the ball at his chest
// and gives 10 cm back; each defender stands at his side in front, low,
// hands up and wide at the ball; 1.0 s long. The escapes: the holder rips
// the ball through and steps 80 cm out at `angle` off his heading (0 the
// split between the two), the defenders turn after him where they stand.
CLIP_DESCRIPTION TrapHolder() {
  KEYED k;
  k.frames = 30;
  k.z = {{{0.1, 0.0}, {0.5, -10.0}}};
  k.lean = {{{0.0, 0.05}, {0.4, 0.18}, {1.0, 0.12}}};
  k.steps[1].push_back({0.1, 0.45, 12.0, -10.0, 0.05, 5.0});
  BothHands(&k, {{0.0, kChest}, {0.3, {10.0, 20.0, 16.0}}, {1.0, {10.0, 20.0, 16.0}}});
  k.events = {Event(kPlantB, 0.45)};
  return k.Build();
}
CLIP_DESCRIPTION TrapDefender(double side) {
  KEYED k;
  k.frames = 30;
  k.z = {{{0.05, 0.0}, {0.35, 10.0}}};
  k.height = {{{0.0, 112.0}, {0.3, 100.0}, {1.0, 102.0}}};
  k.lean = {{{0.0, 0.05}, {0.3, 0.2}, {1.0, 0.16}}};
  k.steps[side > 0.0 ? 0 : 1].push_back({0.05, 0.35, 12.0, 10.0, 0.05, 5.0});
  BothHands(&k, {{0.0, kHangA}, {0.3, {36.0, 10.0, 30.0}}, {1.0, {36.0, 14.0, 28.0}}});
  k.events = {Event(side > 0.0 ? kPlantA : kPlantB, 0.35)};
  return k.Build();
}
CLIP_DESCRIPTION TrapEscape(double angle) {
  KEYED k;
  k.frames = 24;
  const double dx = 80.0 * std::sin(angle), dz = 80.0 * std::cos(angle);
  k.x = {{{0.1, 0.0}, {0.7, dx}}};
  k.z = {{{0.1, 0.0}, {0.7, dz}}, 1};
  k.heading = {{{0.1, 0.0}, {0.5, angle}}};
  k.lean = {{{0.0, 0.15}, {0.3, 0.3}, {0.8, 0.1}}};
  k.steps[0].push_back({0.1, 0.35, 12.0, 0.0, 0.05, 8.0});
  k.steps[1].push_back({0.35, 0.7, -12.0, 0.0, 0.05, 8.0});
  BothHands(&k, {{0.0, {10.0, 20.0, 16.0}}, {0.3, {14.0, -10.0, 20.0}}, {0.8, kChest}});
  k.events = {Event(kPlantA, 0.35), Event(kPlantB, 0.7)};
  return k.Build();
}
CLIP_DESCRIPTION TrapRecover(double turn) {
  KEYED k;
  k.frames = 24;
  k.heading = {{{0.1, 0.0}, {0.6, turn}}};
  k.lean = {{{0.0, 0.16}, {0.8, 0.05}}};
  k.steps[turn > 0.0 ? 0 : 1].push_back({0.1, 0.5, 12.0, 0.0, 0.3 * turn, 5.0});
  k.events = {Event(turn > 0.0 ? kPlantA : kPlantB, 0.5)};
  return k.Build();
}

// The held-ball follow-ups: the ball in both hands throughout, from and
// back to the chest. Holds stand in place; the pivot turns on foot B, foot
// A stepping round; the jab steps foot A out ahead and back.
CLIP_DESCRIPTION HoldBall(V3 at, double lean) {
  KEYED k;
  k.frames = 30;
  k.lean = {{{0.0, 0.05}, {0.35, lean}, {0.7, lean}, {1.0, 0.05}}};
  BothHands(&k, {{0.0, kChest}, {0.3, at}, {0.7, at}, {1.0, kChest}});
  return k.Build();
}
CLIP_DESCRIPTION HoldBallLow() {
  KEYED k;
  k.frames = 30;
  k.lean = {{{0.0, 0.05}, {0.35, 0.14}, {0.7, 0.14}, {1.0, 0.05}}};
  k.height = {{{0.0, 112.0}, {0.4, 106.0}, {0.7, 106.0}, {1.0, 112.0}}};
  k.hand[0].points = {{0.0, kChest}, {0.35, {24.0, -40.0, 12.0}}, {0.7, {24.0, -40.0, 12.0}}, {1.0, kChest}};
  k.hand[1].points = {{0.0, Side(kChest, 1)}, {0.35, {8.0, -34.0, 18.0}}, {0.7, {8.0, -34.0, 18.0}},
                      {1.0, Side(kChest, 1)}};
  return k.Build();
}
CLIP_DESCRIPTION HoldPivot() {
  KEYED k;
  k.frames = 24;
  k.flags = ANIM_CLIP_ROOT_FACING;
  k.heading = {{{0.08, 0.0}, {0.6, 0.5 * kPi}}};
  k.height = {{{0.0, 112.0}, {0.35, 108.0}, {0.8, 112.0}}};
  k.steps[0].push_back({0.1, 0.6, 12.0, 0.0, 0.1, 7.0});
  BothHands(&k, {{0.0, kChest}, {0.8, kChest}});
  k.events = {Event(kPlantA, 0.6)};
  return k.Build();
}
CLIP_DESCRIPTION HoldJab() {
  KEYED k;
  k.frames = 24;
  k.z = {{{0.05, 0.0}, {0.3, 8.0}, {0.7, 0.0}}};
  k.lean = {{{0.0, 0.05}, {0.3, 0.2}, {0.7, 0.05}}};
  k.steps[0].push_back({0.05, 0.3, 12.0, 30.0, 0.05, 5.0});
  k.steps[0].push_back({0.4, 0.7, 12.0, 0.0, 0.05, 5.0});
  BothHands(&k, {{0.0, kChest}, {0.3, {14.0, 8.0, 26.0}}, {0.7, kChest}});
  k.events = {Event(kPlantA, 0.3), Event(kPlantA, 0.7)};
  return k.Build();
}

// The body contacts. Events as the contact state reads them: 41 the
// contact, 43 a part's landing, 19 the shot's release, 23 the holder's
// grip (foot A down as he lands).
constexpr int32_t kContact = 41, kLanding = 43, kContactRelease = 19;
CLIP_DESCRIPTION ContactShooter() {
  KEYED k;
  k.frames = 24;
  k.off = 0.0;
  k.on = 0.6;
  k.height = {{{0.0, 118.0}, {0.6, 118.0}, {0.7, 102.0}, {0.8, 110.0}}};
  k.z = {{{0.0, 0.0}, {0.6, 20.0}}, 1};
  k.lean = {{{0.0, 0.05}, {0.1, -0.12}, {0.4, 0.0}, {0.7, 0.2}, {0.8, 0.1}}};
  k.hand[0].points = {{0.0, kChest}, {0.2, {6.0, 86.0, 12.0}}, {0.3, {4.0, 96.0, 20.0}}, {0.8, kHangA}};
  k.hand[1].points = {{0.0, Side(kChest, 1)}, {0.2, {-8.0, 90.0, 14.0}}, {0.3, {-6.0, 102.0, 34.0}},
                      {0.45, {-6.0, 98.0, 36.0}}, {0.8, Side(kHangA, 1)}};
  k.events = {Event(kContact, 0.1), Event(kContactRelease, 0.3), Event(kLanding, 0.6), Event(kPlantA, 0.6)};
  return k.Build();
}
// The second player carries on 10-12 cm the way he faces (his run into
// the contact), then is pushed along (away_x, away_z) of his own frame,
// away from the shooter.
CLIP_DESCRIPTION ContactBlocker(double away_x, double away_z) {
  KEYED k;
  k.frames = 24;
  k.off = 0.0;
  k.on = 0.5;
  k.height = {{{0.0, 116.0}, {0.5, 116.0}, {0.6, 102.0}, {0.8, 110.0}}};
  k.x = {{{0.0, 0.0}, {0.2, 0.0}, {0.5, 25.0 * away_x}}, 1};
  k.z = {{{0.0, 0.0}, {0.2, 12.0}, {0.5, 12.0 + 25.0 * away_z}}, 1};
  k.lean = {{{0.0, 0.1}, {0.1, -0.15}, {0.5, 0.05}, {0.8, 0.08}}};
  BothHands(&k, {{0.0, {22.0, 70.0, 20.0}}, {0.1, {20.0, 96.0, 24.0}}, {0.35, {24.0, 80.0, 10.0}}, {0.8, kHangA}});
  k.events = {Event(kContact, 0.1), Event(kLanding, 0.5), Event(kPlantB, 0.5)};
  return k.Build();
}
CLIP_DESCRIPTION ContactStander(double away_x, double away_z) {
  KEYED k;
  k.frames = 24;
  k.x = {{{0.0, 0.0}, {0.2, 0.0}, {0.45, 20.0 * away_x}}, 1};
  k.z = {{{0.0, 0.0}, {0.2, 10.0}, {0.45, 10.0 + 20.0 * away_z}}, 1};
  k.height = {{{0.0, 108.0}, {0.2, 102.0}, {0.8, 108.0}}};
  k.lean = {{{0.0, 0.12}, {0.15, -0.08}, {0.5, 0.15}, {0.8, 0.1}}};
  k.steps[1].push_back({0.2, 0.45, -12.0 + 20.0 * away_x, 10.0 + 20.0 * away_z, -0.05, 5.0});
  BothHands(&k, {{0.0, {24.0, 10.0, 26.0}}, {0.15, {20.0, 14.0, 14.0}}, {0.8, kHangA}});
  k.events = {Event(kContact, 0.1), Event(kPlantB, 0.4), Event(kLanding, 0.5)};
  return k.Build();
}

uint32_t FloatBits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  return w;
}

}  // namespace default_clips_local

std::vector<DEFAULT_GROUP_CLIP> DefaultClips_DescribeGroups() {
  using namespace default_clips_local;
  // Channel 0 at the origin facing +z, channel 1 120 cm ahead facing it.
  CLIP_DESCRIPTION first = GreetChannel();
  CLIP_DESCRIPTION second = first;
  second.actor_words[1] = FloatBits(120.0f);
  second.actor_words[2] = 0x8000u;
  // The reach-in: the defender 90 cm ahead of the handler facing him.
  CLIP_DESCRIPTION defender = ReachInDefender();
  defender.actor_words[1] = FloatBits(90.0f);
  defender.actor_words[2] = 0x8000u;
  CLIP_DESCRIPTION stealer = ReachInStealDefender();
  stealer.actor_words[1] = FloatBits(90.0f);
  stealer.actor_words[2] = 0x8000u;
  // The reach-in pairs of the other approaches: the defender 110 cm from
  // the handler, `degrees` off his heading towards his hand-A side (+x;
  // negative towards hand B), facing him.
  auto reach_from = [](CLIP_DESCRIPTION d, double degrees) {
    const double a = degrees * kPi / 180.0;
    d.actor_words[0] = FloatBits(static_cast<float>(110.0 * std::sin(a)));
    d.actor_words[1] = FloatBits(static_cast<float>(110.0 * std::cos(a)));
    const double facing = (degrees + 180.0) / 360.0 * 65536.0;
    d.actor_words[2] = static_cast<uint32_t>(static_cast<int32_t>(std::lround(facing)) & 0xFFFF);
    return d;
  };
  // The box-out: the offence player 60 cm behind the defender, same way.
  CLIP_DESCRIPTION boxed = BoxOutChannel(-5.0, 0);
  boxed.actor_words[1] = FloatBits(-60.0f);
  // The bump: the follower 50 cm to the leader's side, 20 cm ahead.
  CLIP_DESCRIPTION beside = BumpChannel(1.0);
  beside.actor_words[0] = FloatBits(50.0f);
  beside.actor_words[1] = FloatBits(20.0f);
  // The back-down pairs: the defender 70 cm behind the post player, facing his back.
  auto behind = [](CLIP_DESCRIPTION d) {
    d.actor_words[1] = FloatBits(-70.0f);
    d.actor_words[2] = 0u;
    return d;
  };
  // The box-out pair's running variants and push: the man arriving beside
  // the front player, 55 cm to his side and 10 cm back (60 cm straight back
  // for the push).
  auto behind_by = [](CLIP_DESCRIPTION d, float x, float z) {
    d.actor_words[0] = FloatBits(x);
    d.actor_words[1] = FloatBits(z);
    d.actor_words[2] = 0u;
    return d;
  };
  CLIP_DESCRIPTION run_l_behind = behind_by(BoxOutLeanBehind(5.0), -55.0f, -10.0f);
  CLIP_DESCRIPTION run_r_behind = behind_by(BoxOutLeanBehind(5.0), 55.0f, -10.0f);
  CLIP_DESCRIPTION pusher = behind_by(BoxOutLeanBehind(30.0), 0.0f, -60.0f);
  // The intro line-up: three still stances side by side.
  CLIP_DESCRIPTION centre = Stand(60, 0.04, 0);
  centre.flags &= ~ANIM_CLIP_LOOPS;
  centre.cycles = 0;
  CLIP_DESCRIPTION side_a = centre, side_b = centre;
  side_a.actor_words[0] = FloatBits(-100.0f);
  side_b.actor_words[0] = FloatBits(100.0f);
  // The double team's defenders: part 1 60 cm to the holder's +x side and
  // 50 cm ahead, part 2 on the mirrored place, each facing him.
  auto trap_place = [](CLIP_DESCRIPTION d, double x) {
    d.actor_words[0] = FloatBits(static_cast<float>(x));
    d.actor_words[1] = FloatBits(50.0f);
    const double facing = std::atan2(-x, -50.0) / (2.0 * kPi) * 65536.0;
    d.actor_words[2] = static_cast<uint32_t>(static_cast<int32_t>(std::lround(facing)) & 0xFFFF);
    return d;
  };
  const CLIP_DESCRIPTION trap_a = trap_place(TrapDefender(1.0), 60.0), trap_b = trap_place(TrapDefender(-1.0), -60.0);
  auto escape = [&](double angle) {
    return std::vector<CLIP_DESCRIPTION>{TrapEscape(angle), trap_place(TrapRecover(angle > 0.0 ? 0.6 : -0.6), 60.0),
                                         trap_place(TrapRecover(angle < 0.0 ? -0.6 : 0.6), -60.0)};
  };
  std::vector<DEFAULT_GROUP_CLIP> groups = {{"kz_group_greet", ANIM_GROUP_GREET, {first, second}},
          {"kz_reach_in", ANIM_GROUP_REACH_IN, {ReachInHandler(), defender}},
          {"kz_reach_in_steal", ANIM_GROUP_REACH_IN_STEAL, {ReachInStealHandler(), stealer}},
          {"kz_reach_in_front_a", ANIM_GROUP_REACH_IN_FRONT_A, {ReachInHandler(), reach_from(defender, 60.0)}},
          {"kz_reach_in_front_b", ANIM_GROUP_REACH_IN_FRONT_B, {ReachInHandler(), reach_from(defender, -60.0)}},
          {"kz_reach_in_back_a", ANIM_GROUP_REACH_IN_BACK_A, {ReachInHandler(), reach_from(defender, 120.0)}},
          {"kz_reach_in_back_b", ANIM_GROUP_REACH_IN_BACK_B, {ReachInHandler(), reach_from(defender, -120.0)}},
          {"kz_reach_in_behind", ANIM_GROUP_REACH_IN_BEHIND, {ReachInHandler(), reach_from(defender, 180.0)}},
          {"kz_reach_in_steal_front_a", ANIM_GROUP_REACH_IN_STEAL_FRONT_A,
           {ReachInStealHandler(), reach_from(stealer, 60.0)}},
          {"kz_reach_in_steal_front_b", ANIM_GROUP_REACH_IN_STEAL_FRONT_B,
           {ReachInStealHandler(), reach_from(stealer, -60.0)}},
          {"kz_reach_in_steal_back_a", ANIM_GROUP_REACH_IN_STEAL_BACK_A,
           {ReachInStealHandler(), reach_from(stealer, 120.0)}},
          {"kz_reach_in_steal_back_b", ANIM_GROUP_REACH_IN_STEAL_BACK_B,
           {ReachInStealHandler(), reach_from(stealer, -120.0)}},
          {"kz_reach_in_steal_behind", ANIM_GROUP_REACH_IN_STEAL_BEHIND,
           {ReachInStealHandler(), reach_from(stealer, 180.0)}},
          {"kz_post_step", ANIM_GROUP_POST_STEP, {PostStepPost(), behind(PostStepDefender())}},
          {"kz_post_shove", ANIM_GROUP_POST_SHOVE, {ShovePost(), behind(ShoveDefender())}},
          {"kz_box_out", ANIM_GROUP_BOX_OUT, {BoxOutChannel(-10.0, 1), boxed}},
          {"kz_bump", ANIM_GROUP_BUMP, {BumpChannel(0.0), beside}},
          {"kz_box_out_run_l", ANIM_GROUP_BOX_OUT_RUN_L, {BoxOutSealFront(-15.0, -5.0), run_l_behind}},
          {"kz_box_out_run_r", ANIM_GROUP_BOX_OUT_RUN_R, {BoxOutSealFront(15.0, -5.0), run_r_behind}},
          {"kz_box_out_push", ANIM_GROUP_BOX_OUT_PUSH, {BoxOutSealFront(0.0, 30.0), pusher}},
          {"kz_intro_trio", ANIM_GROUP_INTRO_TRIO, {centre, side_a, side_b}},
          {"kz_double_team", ANIM_GROUP_DOUBLE_TEAM, {TrapHolder(), trap_a, trap_b}},
          {"kz_trap_split", ANIM_GROUP_TRAP_SPLIT, escape(0.0)},
          {"kz_trap_out_l", ANIM_GROUP_TRAP_OUT_L, escape(-0.5 * kPi)},
          {"kz_trap_out_r", ANIM_GROUP_TRAP_OUT_R, escape(0.5 * kPi)},
          {"kz_trap_back", ANIM_GROUP_TRAP_BACK, escape(0.85 * kPi)}};
  // The body contacts: the second player 70 cm from the shooter at `at`
  // degrees off his heading (positive towards +x), facing him or, side
  // by side, the shooter's way; pushed straight away from him.
  static const struct {
    const char* suffix;
    double at;
    int32_t beside;
  } kPlaces[ANIM_GROUP_CONTACT_PLACES] = {{"", 0.0, 0},       {"_l45", 45.0, 0},     {"_r45", -45.0, 0},
                                          {"_l90", 90.0, 0},  {"_r90", -90.0, 0},    {"_beside_l", 90.0, 1},
                                          {"_beside_r", -90.0, 1}};
  auto placed = [](CLIP_DESCRIPTION (*make)(double, double), double at, int32_t beside) {
    const double a = at * kPi / 180.0;
    // The way from the shooter to him, turned into his own frame.
    const double facing = beside ? 0.0 : at + 180.0;
    const double f = facing * kPi / 180.0, wx = std::sin(a), wz = std::cos(a);
    CLIP_DESCRIPTION d = make(wx * std::cos(f) - wz * std::sin(f), wz * std::cos(f) + wx * std::sin(f));
    d.actor_words[0] = FloatBits(static_cast<float>(70.0 * wx));
    d.actor_words[1] = FloatBits(static_cast<float>(70.0 * wz));
    d.actor_words[2] = static_cast<uint32_t>(static_cast<int32_t>(std::lround(facing / 360.0 * 65536.0)) & 0xFFFF);
    return d;
  };
  static std::string names[2][ANIM_GROUP_CONTACT_PLACES];
  for (int32_t i = 0; i < ANIM_GROUP_CONTACT_PLACES; ++i) {
    names[0][i] = std::string("kz_contact_midair") + kPlaces[i].suffix;
    names[1][i] = std::string("kz_contact_air_ground") + kPlaces[i].suffix;
    groups.push_back({names[0][i].c_str(), ANIM_GROUP_CONTACT_MIDAIR[i],
                      {ContactShooter(), placed(ContactBlocker, kPlaces[i].at, kPlaces[i].beside)}});
    groups.push_back({names[1][i].c_str(), ANIM_GROUP_CONTACT_AIR_GROUND[i],
                      {ContactShooter(), placed(ContactStander, kPlaces[i].at, kPlaces[i].beside)}});
  }
  return groups;
}

std::vector<DEFAULT_CLIP> DefaultClips_Describe() {
  using namespace default_clips_local;
  std::vector<DEFAULT_CLIP> set;
  auto add = [&](const char* name, uint32_t hash, CLIP_DESCRIPTION d, float speed = 0.0f) {
    set.push_back({name, hash, std::move(d), 0, speed});
  };
  auto mirror = [&](const char* name, uint32_t hash, uint32_t source) {
    for (const DEFAULT_CLIP& c : set)
      if (c.name_hash == source) {
        DEFAULT_CLIP m = c;
        m.name = name;
        m.name_hash = hash;
        m.alias_of = source;
        m.description.flags |= ANIM_CLIP_MIRRORED;
        set.push_back(std::move(m));
        return;
      }
  };
  const V3 forward = {0.0, 0.0, 1.0};
  // Word C carries the clip's movement class, which the player's clip word
  // takes when the clip starts: bit 4 standing, bit 6 a walk, bits 7-9 the
  // running gaits (below). The speed band, the stand and walk tests of the
  // behaviours and the exertion level read it there.
  auto classed = [](CLIP_DESCRIPTION d, uint32_t bit) {
    d.word_c |= 1u << bit;
    return d;
  };
  constexpr uint32_t kStanding = 4, kWalking = 6;
  add("default", PLAYER_OTHER_DEFAULT_ANIMATION, classed(Stand(30, 0.0, 0), kStanding));
  add("kz_idle", ANIM_CLIP_IDLE, classed(Stand(60, 0.03, 0), kStanding));
  // The idle row's three, each played once: a slow look round, a long
  // stretch, a quick weight shift.
  auto once = [](CLIP_DESCRIPTION d) {
    d.flags &= ~ANIM_CLIP_LOOPS;
    d.cycles = 0;
    return d;
  };
  add("kz_idle_look", ANIM_CLIP_IDLE_LOOK, classed(once(Stand(90, 0.02, 0)), kStanding));
  add("kz_idle_stretch", ANIM_CLIP_IDLE_STRETCH, classed(once(Stand(120, 0.05, 0)), kStanding));
  add("kz_idle_shift", ANIM_CLIP_IDLE_SHIFT, classed(once(Stand(45, 0.08, 0)), kStanding));
  // The running gaits: bit 7 a jog, bit 8 a run, bit 9 a sprint (the running
  // tests, a bump's lead and a pair move's start, read them too).
  // walk, jog, run, sprint: {frames, speed, direction, duty, lift, height, bob, lean, width, swing, hand}
  add("kz_walk", ANIM_CLIP_WALK,
      classed(Gait({30, 140.0, forward, 0.62, 10.0, 103.0, 1.5, 0.05, 11.0, 16.0, {23.0, -56.0, 2.0}}), kWalking),
      140.0f);
  add("kz_jog", ANIM_CLIP_JOG,
      classed(Gait({22, 320.0, forward, 0.42, 14.0, 99.0, -2.5, 0.12, 10.0, 22.0, {20.0, -38.0, 14.0}}), 7), 320.0f);
  add("kz_run", ANIM_CLIP_RUN,
      classed(Gait({20, 460.0, forward, 0.36, 18.0, 96.0, -3.0, 0.18, 10.0, 28.0, {20.0, -34.0, 16.0}}), 8), 460.0f);
  add("kz_sprint", ANIM_CLIP_SPRINT,
      classed(Gait({18, 640.0, forward, 0.30, 22.0, 92.0, -3.0, 0.28, 10.0, 34.0, {19.0, -30.0, 20.0}}), 9), 640.0f);
  add("kz_run_stop", ANIM_CLIP_RUN_STOP, RunStop());
  add("kz_step_close", ANIM_CLIP_STEP_CLOSE, StepClose());
  add("kz_turn_l90", ANIM_CLIP_TURN_L90, Turn(0.5 * kPi, 18));
  mirror("kz_turn_r90", ANIM_CLIP_TURN_R90, ANIM_CLIP_TURN_L90);
  add("kz_turn_l180", ANIM_CLIP_TURN_L180, Turn(kPi, 27));
  mirror("kz_turn_r180", ANIM_CLIP_TURN_R180, ANIM_CLIP_TURN_L180);
  // The ball rack's quarter turns, under the names its turn state asks for.
  add("kz_rack_turn_l", GAMETYPE_RACK_TURN_LEFT, Turn(0.5 * kPi, 18));
  mirror("kz_rack_turn_r", GAMETYPE_RACK_TURN_RIGHT, GAMETYPE_RACK_TURN_LEFT);
  // Defence: a low stance, the hands out wide; sideways towards side A.
  add("kz_shuffle_l", ANIM_CLIP_SHUFFLE_L,
      Gait({16, 200.0, {1.0, 0.0, 0.0}, 0.5, 6.0, 94.0, 1.0, 0.3, 32.0, 0.0, {46.0, 0.0, 22.0}}), 200.0f);
  mirror("kz_shuffle_r", ANIM_CLIP_SHUFFLE_R, ANIM_CLIP_SHUFFLE_L);
  // The stance stepping ahead, as the back slide does behind.
  add("kz_shuffle_forward", ANIM_CLIP_SHUFFLE_FORWARD,
      Gait({18, 180.0, {0.0, 0.0, 1.0}, 0.5, 7.0, 96.0, 1.0, 0.28, 20.0, 0.0, {44.0, 4.0, 20.0}}), 180.0f);
  // The slide's plant: the same stance stepping on the spot, from which a
  // slide pushes off either way.
  add("kz_shuffle_plant", ANIM_CLIP_SHUFFLE_PLANT,
      Gait({16, 0.0, {1.0, 0.0, 0.0}, 0.5, 6.0, 94.0, 1.0, 0.3, 32.0, 0.0, {46.0, 0.0, 22.0}}));
  add("kz_shuffle_back", ANIM_CLIP_SHUFFLE_BACK,
      Gait({18, 180.0, {0.0, 0.0, -1.0}, 0.5, 7.0, 96.0, 1.0, 0.28, 20.0, 0.0, {44.0, 4.0, 20.0}}), 180.0f);
  // The dribble clips carry word C's bit 24: each may start the dribble.
  auto starts_dribble = [](CLIP_DESCRIPTION d) {
    d.word_c |= 1u << 24;
    return d;
  };
  add("kz_dribble_idle", ANIM_CLIP_DRIBBLE_IDLE, classed(starts_dribble(Stand(30, 0.0, 1)), kStanding));
  GAIT dribble_walk = {30, 130.0, forward, 0.62, 9.0, 102.0, 1.5, 0.1, 11.0, 10.0, {24.0, -40.0, 18.0}, 1};
  add("kz_dribble_walk", ANIM_CLIP_DRIBBLE_WALK, classed(starts_dribble(Gait(dribble_walk)), kWalking), 130.0f);
  // A handler runs with the ball nearly as fast as without it: the run's
  // cycle, a jog's movement class and a shorter arm swing.
  GAIT dribble_run = {20, 440.0, forward, 0.36, 16.0, 96.0, -3.0, 0.18, 10.0, 14.0, {22.0, -36.0, 18.0}, 1};
  add("kz_dribble_run", ANIM_CLIP_DRIBBLE_RUN, classed(starts_dribble(Gait(dribble_run)), 7), 440.0f);
  // The dribble moves: played once each, from and back to hand B's bounce
  // at his side, with a step of each foot.
  {
    constexpr V3 kBounceB = {-28.0, -24.0, 32.0}, kLowB = {-28.0, -42.0, 34.0};
    auto move = [&](uint32_t frames, TRACK x, TRACK z, std::vector<STEP> a, std::vector<STEP> b) {
      KEYED k;
      k.frames = frames;
      k.x = std::move(x);
      k.z = std::move(z);
      k.z.linear = 1;
      k.height = {{{0.0, 102.0}, {0.3 * frames / kKeyRate, 97.0}, {static_cast<double>(frames) / kKeyRate, 102.0}}};
      k.lean = {{{0.0, 0.12}}};
      for (const STEP& s : a) k.events.push_back(Event(kPlantA, s.t1));
      for (const STEP& s : b) k.events.push_back(Event(kPlantB, s.t1));
      k.steps[0] = std::move(a);
      k.steps[1] = std::move(b);
      return k;
    };
    // The crossover: a jab to side A, the ball pushed across low in front to
    // hand A and bounced back to B as the second step crosses.
    KEYED cross = move(18, {{{0.0, 0.0}, {0.3, 28.0}, {0.6, 34.0}}}, {{{0.05, 0.0}, {0.6, 70.0}}},
                       {{0.05, 0.25, 12.0, 12.0, 0.1, 8.0}}, {{0.3, 0.5, -12.0, 12.0, -0.1, 8.0}});
    cross.hand[1].points = {{0.0, kBounceB}, {0.15, kLowB}, {0.3, {-6.0, -46.0, 36.0}}, {0.6, kBounceB}};
    cross.hand[0].points = {{0.0, kHangA}, {0.3, {8.0, -46.0, 36.0}}, {0.42, {28.0, -30.0, 32.0}}, {0.6, kHangA}};
    add("kz_dribble_crossover", ANIM_CLIP_DRIBBLE_CROSSOVER, classed(cross.Build(), 7));
    // Behind the back: the ball taken round behind him to hand A.
    KEYED behind = move(18, {{{0.0, 0.0}, {0.6, 10.0}}}, {{{0.0, 0.0}, {0.6, 55.0}}},
                        {{0.05, 0.25, 12.0, 14.0, 0.05, 8.0}}, {{0.3, 0.5, -12.0, 14.0, -0.05, 8.0}});
    behind.hand[1].points = {{0.0, kBounceB}, {0.18, {-30.0, -32.0, 0.0}}, {0.3, {-12.0, -36.0, -20.0}}, {0.6, kBounceB}};
    behind.hand[0].points = {{0.0, kHangA}, {0.3, {12.0, -36.0, -18.0}}, {0.45, {28.0, -30.0, 30.0}}, {0.6, kHangA}};
    add("kz_dribble_behind_back", ANIM_CLIP_DRIBBLE_BEHIND_BACK, classed(behind.Build(), 7));
    // The spin: a whole turn on the lead foot, the ball kept in close.
    KEYED spin = move(24, {{{0.0, 0.0}, {0.8, -30.0}}}, {{{0.05, 0.0}, {0.8, 60.0}}},
                      {{0.05, 0.3, 12.0, 0.0, 0.0, 6.0}, {0.55, 0.75, 12.0, 0.0, 0.0, 6.0}},
                      {{0.3, 0.55, -12.0, 0.0, 0.0, 8.0}});
    spin.flags = ANIM_CLIP_ROOT_FACING;
    spin.heading = {{{0.08, 0.0}, {0.72, 2.0 * kPi}}};
    spin.hand[1].points = {{0.0, kBounceB}, {0.2, {-20.0, -20.0, 18.0}}, {0.6, {-20.0, -20.0, 18.0}}, {0.8, kBounceB}};
    add("kz_dribble_spin", ANIM_CLIP_DRIBBLE_SPIN, classed(spin.Build(), 7));
    // The hesitation: up and almost still over a high bounce, then away.
    KEYED hesitation = move(18, {}, {{{0.0, 0.0}, {0.3, 8.0}, {0.6, 62.0}}},
                            {{0.32, 0.48, 12.0, 18.0, 0.05, 8.0}}, {{0.46, 0.58, -12.0, 14.0, -0.05, 8.0}});
    hesitation.height = {{{0.0, 102.0}, {0.25, 110.0}, {0.4, 108.0}, {0.5, 96.0}, {0.6, 102.0}}};
    hesitation.hand[1].points = {{0.0, kBounceB}, {0.2, kLowB}, {0.3, {-28.0, -14.0, 32.0}}, {0.45, kLowB}, {0.6, kBounceB}};
    add("kz_dribble_hesitation", ANIM_CLIP_DRIBBLE_HESITATION, classed(hesitation.Build(), 7));
    // The step back: two quick steps away from the basket, the ball kept.
    KEYED back = move(17, {}, {{{0.05, 0.0}, {0.35, -65.0}, {0.55, -65.0}}},
                      {{0.05, 0.24, 12.0, -6.0, 0.05, 7.0}}, {{0.2, 0.38, -12.0, -2.0, -0.05, 7.0}});
    back.hand[1].points = {{0.0, kBounceB}, {0.2, kLowB}, {0.4, kBounceB}, {0.55, kBounceB}};
    add("kz_dribble_step_back", ANIM_CLIP_DRIBBLE_STEP_BACK, classed(back.Build(), 7));
  }

  KEYED catch_clip;
  catch_clip.z = {{{0.1, 0.0}, {0.4, 8.0}}, 1};
  catch_clip.lean = {{{0.0, 0.05}, {0.35, 0.15}, {1.0, 0.08}}};
  BothHands(&catch_clip, {{0.0, kHangA}, {0.3, {11.0, 14.0, 46.0}}, {0.35, {10.0, 14.0, 44.0}}, {0.6, kChest}});
  catch_clip.steps[0].push_back({0.1, 0.33, 12.0, 14.0, 0.05, 5.0});
  catch_clip.events = {Event(kPlantA, 0.33), Event(kHandsOnBall, 0.35)};
  add("kz_catch", ANIM_CLIP_CATCH, catch_clip.Build());
  add("kz_pass_chest", ANIM_CLIP_PASS_CHEST, Pass({8.0, 18.0, 60.0}, 0.35, 24, 0.12));
  add("kz_pass_bounce", ANIM_CLIP_PASS_BOUNCE, Pass({8.0, -8.0, 56.0}, 0.38, 24, 0.3));
  KEYED inbound;
  inbound.frames = 30;
  inbound.z = {{{0.25, 0.0}, {0.55, 10.0}}, 1};
  inbound.lean = {{{0.0, 0.0}, {0.3, -0.12}, {0.5, 0.2}, {1.0, 0.05}}};
  BothHands(&inbound, {{0.0, kChest}, {0.3, {13.0, 86.0, -6.0}}, {0.5, {11.0, 54.0, 62.0}}, {0.65, {11.0, 36.0, 58.0}},
                       {1.0, kHangA}});
  inbound.steps[0].push_back({0.25, 0.48, 12.0, 22.0, 0.05, 6.0});
  // The release hand marks the throw whose hands the end-line test checks.
  inbound.events = {Event(kPlantA, 0.48), Event(kPassRelease, 0.5), Event(kReleaseHand, 0.5), Event(kRelease, 0.5)};
  add("kz_pass_inbound", ANIM_CLIP_PASS_INBOUND, inbound.Build());

  // Shots: the ball from the chest to the set point over the head, hand B
  // pushing it away at release.
  KEYED jump_shot = Jump(42, 0.45, 1.05, 96.0);
  jump_shot.hand[0].points = {{0.0, kChest}, {0.6, {6.0, 90.0, 10.0}}, {0.75, {4.0, 96.0, 18.0}}, {1.4, kHangA}};
  jump_shot.hand[1].points = {{0.0, Side(kChest, 1)}, {0.6, {-8.0, 94.0, 12.0}}, {0.76, {-6.0, 104.0, 34.0}},
                              {0.95, {-6.0, 100.0, 38.0}}, {1.4, Side(kHangA, 1)}};
  jump_shot.events.push_back(Event(kRelease, 0.76));
  add("kz_shot_jump", ANIM_CLIP_SHOT_JUMP, jump_shot.Build());
  // The lay-up: a driver's two steps at pace and a long leap, the ball let
  // go on the way up about 280 cm from where he gathered it.
  KEYED layup = RunUp(39, 0.45, 1.0, 400.0, 140.0);
  layup.hand[0].points = {{0.0, kChest}, {0.5, {10.0, 40.0, 24.0}}, {1.3, kHangA}};
  layup.hand[1].points = {{0.0, Side(kChest, 1)}, {0.5, {-12.0, 70.0, 28.0}}, {0.72, {-8.0, 106.0, 34.0}},
                          {1.3, Side(kHangA, 1)}};
  layup.events.push_back(Event(kRelease, 0.72));
  add("kz_shot_layup", ANIM_CLIP_SHOT_LAYUP, layup.Build());
  KEYED dunk = RunUp(42, 0.5, 1.15, 320.0, 150.0);
  BothHands(&dunk, {{0.0, kChest}, {0.55, {10.0, 80.0, 10.0}}, {0.8, {10.0, 108.0, 40.0}}, {0.86, {10.0, 96.0, 46.0}},
                    {1.4, kHangA}});
  dunk.events.push_back(Event(kRelease, 0.85));
  dunk.events.push_back(Event(kSlamSound, 0.85));
  dunk.events.push_back({kPhotoEvent, 0.85f, {kDunkPhotoKind, 0u}});
  add("kz_shot_dunk", ANIM_CLIP_SHOT_DUNK, dunk.Build());
  // The dunk contest's dunk: the same run-up with the dunk's release (31)
  // in place of the shot's, the contest's after-dunk step (125) once the
  // dunker has landed and its input step (138) on the same frame (the
  // after-dunk state ends the clip).
  {
    constexpr int32_t kDunkRelease = 31, kAfterDunkStep = 125, kInputStep = 138;
    KEYED contest_dunk = dunk;
    for (CLIP_WRITER_EVENT& e : contest_dunk.events)
      if (e.id == kRelease) e.id = kDunkRelease;
    contest_dunk.events.push_back(Event(kAfterDunkStep, 1.3));
    contest_dunk.events.push_back(Event(kInputStep, 1.3));
    add("kz_contest_dunk", ANIM_CLIP_CONTEST_DUNK, contest_dunk.Build());
  }
  // A dunk off the drive: a longer run-up that carries the shooter 330 cm
  // to the rim by the release, for a holder who gathers at his close range.
  KEYED drive_dunk = RunUp(48, 0.6, 1.3, 360.0, 200.0);
  BothHands(&drive_dunk, {{0.0, kChest}, {0.65, {10.0, 84.0, 10.0}}, {0.95, {10.0, 118.0, 40.0}},
                          {1.01, {10.0, 106.0, 46.0}}, {1.6, kHangA}});
  drive_dunk.events.push_back(Event(kRelease, 1.0));
  drive_dunk.events.push_back(Event(kSlamSound, 1.0));
  drive_dunk.events.push_back({kPhotoEvent, 1.0f, {kDunkPhotoKind, 0u}});
  add("kz_shot_dunk_drive", ANIM_CLIP_SHOT_DUNK_DRIVE, drive_dunk.Build());
  // An alley-oop layup: a long leap from the run-up, the ball caught high
  // with both hands (event 21) and laid in on the way down (event 30); the
  // basket lies 250 cm ahead of the clip's start.
  KEYED oop = RunUp(54, 0.45, 1.45, 300.0, 150.0);
  BothHands(&oop, {{0.0, kChest}, {0.6, {12.0, 96.0, 30.0}}, {0.9, {12.0, 104.0, 34.0}}, {1.1, {-4.0, 106.0, 40.0}},
                   {1.8, kHangA}});
  oop.events.push_back(Event(kHandsOnBall, 0.9));
  oop.events.push_back(Event(kLayIn, 1.1));
  add("kz_alleyoop_layup", ANIM_CLIP_ALLEYOOP_LAYUP, oop.Build());
  mirror("kz_alleyoop_layup_m", ANIM_CLIP_ALLEYOOP_LAYUP_M, ANIM_CLIP_ALLEYOOP_LAYUP);
  KEYED free_throw;
  free_throw.frames = 60;
  free_throw.height = {{{0.5, 112.0}, {0.9, 103.0}, {1.15, 114.0}, {1.6, 112.0}}};
  free_throw.lean = {{{0.0, 0.06}, {0.9, 0.18}, {1.2, 0.02}}};
  free_throw.hand[0].points = {{0.0, kChest}, {0.9, {8.0, 60.0, 16.0}}, {1.2, {5.0, 92.0, 20.0}}, {2.0, kHangA}};
  free_throw.hand[1].points = {{0.0, Side(kChest, 1)}, {0.9, {-8.0, 64.0, 16.0}}, {1.2, {-6.0, 104.0, 34.0}},
                               {1.6, {-6.0, 102.0, 36.0}}, {2.0, Side(kHangA, 1)}};
  free_throw.events = {Event(kRelease, 1.2)};
  add("kz_shot_free_throw", ANIM_CLIP_SHOT_FREE_THROW, free_throw.Build());
  KEYED rebound = Jump(39, 0.4, 1.0, 95.0);
  BothHands(&rebound, {{0.0, kHangA}, {0.5, {16.0, 100.0, 14.0}}, {0.7, {12.0, 112.0, 20.0}}, {0.9, kChest},
                       {1.3, kChest}});
  rebound.events.push_back(Event(kCatch, 0.7));
  add("kz_rebound_jump", ANIM_CLIP_REBOUND_JUMP, rebound.Build());
  KEYED tip = Jump(30, 0.25, 0.75, 100.0);
  tip.hand[0].points = {{0.0, kHangA}, {0.5, {8.0, 112.0, 26.0}}, {0.65, {10.0, 100.0, 30.0}}, {1.0, kHangA}};
  tip.events.push_back(Event(kRelease, 0.5));
  add("kz_tip", ANIM_CLIP_TIP, tip.Build());
  KEYED jump_ball = Jump(42, 0.45, 1.1, 94.0);
  jump_ball.hand[0].points = {{0.0, kHangA}, {0.55, {10.0, 90.0, 14.0}}, {0.78, {4.0, 118.0, 8.0}}, {1.4, kHangA}};
  jump_ball.events.push_back(Event(kRelease, 0.78));
  add("kz_jump_ball_tip", ANIM_CLIP_JUMP_BALL_TIP, jump_ball.Build());
  // The warm-up shots: up off the floor, the ball let go at the top of the
  // jump (event 20) off hand A, or pushed up off both hands.
  {
    constexpr int32_t kWarmUpRelease = 20;
    KEYED one = Jump(42, 0.4, 1.0, 96.0);
    one.hand[0].points = {{0.0, kChest}, {0.55, {6.0, 92.0, 14.0}}, {0.7, {4.0, 104.0, 30.0}}, {1.4, kHangA}};
    one.hand[1].points = {{0.0, Side(kChest, 1)}, {0.55, {-8.0, 88.0, 12.0}}, {0.7, {-10.0, 80.0, 16.0}},
                          {1.4, Side(kHangA, 1)}};
    one.events.push_back(Event(kWarmUpRelease, 0.7));
    add("kz_warmup_shot", ANIM_CLIP_WARMUP_SHOT, one.Build());
    mirror("kz_warmup_shot_m", ANIM_CLIP_WARMUP_SHOT_M, ANIM_CLIP_WARMUP_SHOT);
    KEYED two = Jump(42, 0.4, 1.0, 94.0);
    BothHands(&two, {{0.0, kChest}, {0.5, {12.0, 96.0, 16.0}}, {0.7, {10.0, 114.0, 22.0}}, {1.4, kHangA}});
    two.events.push_back(Event(kWarmUpRelease, 0.7));
    add("kz_warmup_two_hands", ANIM_CLIP_WARMUP_TWO_HANDS, two.Build());
    mirror("kz_warmup_two_hands_m", ANIM_CLIP_WARMUP_TWO_HANDS_M, ANIM_CLIP_WARMUP_TWO_HANDS);
  }
  // The loose-ball gather: one step onto the ball, down into a deep stoop
  // with the pelvis over it, both hands to the floor at the contact
  // (event 21), then up again with the ball at the chest. The gather's
  // window (events 40, 41) brackets the contact.
  {
    constexpr int32_t kGatherContact = 21, kWindowStart = 40, kWindowEnd = 41;
    KEYED gather;
    gather.frames = 36;
    gather.z = {{{0.0, 0.0}, {0.5, 45.0}, {0.8, 50.0}}, 1};
    gather.height = {{{0.0, 112.0}, {0.5, 52.0}, {0.6, 54.0}, {1.1, 112.0}}};
    gather.lean = {{{0.0, 0.05}, {0.5, 0.8}, {1.1, 0.08}}};
    gather.spine = {{{0.0, 0.0}, {0.5, 0.5}, {1.1, 0.0}}};
    BothHands(&gather, {{0.0, kHangA}, {0.45, {12.0, -36.0, 16.0}}, {0.5, {11.0, -38.0, 12.0}}, {0.9, kChest},
                        {1.2, kChest}});
    gather.steps[0].push_back({0.05, 0.4, 12.0, 40.0, 0.05, 6.0});
    gather.steps[1].push_back({0.3, 0.55, -12.0, 30.0, -0.05, 4.0});
    gather.events = {Event(kPlantA, 0.4), Event(kWindowStart, 0.4), Event(kGatherContact, 0.5),
                     Event(kPlantB, 0.55), Event(kWindowEnd, 0.62)};
    add("kz_gather", ANIM_CLIP_GATHER, gather.Build());
    // Higher balls: the waist gather bends to a ball at the hips on a step;
    // (each reaches about half a metre ahead at its contact)
    // the chest and high gathers jump to one in the air, the pelvis at the
    // top of the flight at the contact. A record matches a ball near the
    // pelvis height at its contact, so the hands meet it there.
    KEYED waist;
    waist.frames = 30;
    waist.z = {{{0.0, 0.0}, {0.4, 48.0}, {0.6, 54.0}}, 1};
    waist.height = {{{0.0, 112.0}, {0.4, 96.0}, {0.5, 98.0}, {1.0, 112.0}}};
    waist.lean = {{{0.0, 0.05}, {0.4, 0.35}, {1.0, 0.06}}};
    waist.spine = {{{0.0, 0.0}, {0.4, 0.2}, {1.0, 0.0}}};
    BothHands(&waist, {{0.0, kHangA}, {0.35, {12.0, -4.0, 24.0}}, {0.4, {11.0, -2.0, 26.0}}, {0.75, kChest},
                       {1.0, kChest}});
    waist.steps[0].push_back({0.05, 0.35, 12.0, 45.0, 0.05, 6.0});
    waist.events = {Event(kPlantA, 0.35), Event(kGatherContact, 0.4)};
    add("kz_gather_waist", ANIM_CLIP_GATHER_WAIST, waist.Build());
    struct JUMP_GATHER {
      const char* name;
      uint32_t hash, frames;
      double off, on, crouch, hand_y;
    } const jumps[] = {{"kz_gather_chest", ANIM_CLIP_GATHER_CHEST, 33, 0.3, 0.8, 98.0, 4.0},
                       {"kz_gather_high", ANIM_CLIP_GATHER_HIGH, 42, 0.35, 1.15, 95.0, 10.0}};
    for (const JUMP_GATHER& j : jumps) {
      KEYED k = Jump(j.frames, j.off, j.on, j.crouch);
      const double top = 0.5 * (j.off + j.on), D = static_cast<double>(j.frames) / kKeyRate;
      // A leap of about half a metre onto the ball.
      k.z = {{{0.0, 0.0}, {j.off, 12.0}, {top, 45.0}, {j.on, 58.0}, {D, 62.0}}, 1};
      BothHands(&k, {{0.0, kHangA}, {j.off, {14.0, j.hand_y - 30.0, 18.0}}, {top, {11.0, j.hand_y, 24.0}},
                     {j.on, kChest}, {D, kChest}});
      k.events.push_back(Event(kGatherContact, top));
      add(j.name, j.hash, k.Build());
    }
  }
  add("kz_bench_sit", ANIM_CLIP_BENCH_SIT, Bench(1));
  add("kz_bench_stand", ANIM_CLIP_BENCH_STAND, Bench(0));
  // The players' reactions.
  add("kz_react_fist_pump", ANIM_CLIP_REACT_FIST_PUMP, FistPump());
  add("kz_react_shrug", ANIM_CLIP_REACT_SHRUG, Shrug());
  // The shot releases: each shot clip's release event (19) at its
  // release time, and word C's release kind (0x1000 a jump shot, 0x2000 a
  // shot at the event, 0x4000 a dunk, 0x8000000 a free throw). A field
  // goal's contact event (95) comes at its release, ahead of it, while the
  // ball is still in the hands: a contesting defender in the block attempt
  // then is called for the foul.
  {
    constexpr int32_t kShotRelease = 19, kShotContact = 95;
    const struct {
      uint32_t hash;
      uint32_t kind;
    } shots[] = {{ANIM_CLIP_SHOT_JUMP, 0x1000u},
                 {ANIM_CLIP_SHOT_LAYUP, 0x2000u},
                 {ANIM_CLIP_SHOT_DUNK, 0x4000u},
                 {ANIM_CLIP_SHOT_DUNK_DRIVE, 0x4000u},
                 {ANIM_CLIP_SHOT_FREE_THROW, 0x8000000u}};
    for (const auto& shot : shots)
      for (DEFAULT_CLIP& c : set) {
        if (c.name_hash != shot.hash) continue;
        std::vector<CLIP_WRITER_EVENT>& events = c.description.events;
        for (size_t i = 0; i < events.size(); ++i)
          if (events[i].id == kRelease) {
            const double at = events[i].time;
            events.insert(events.begin() + static_cast<std::ptrdiff_t>(i), Event(kShotRelease, at));
            if (shot.hash != ANIM_CLIP_SHOT_FREE_THROW)
              events.insert(events.begin() + static_cast<std::ptrdiff_t>(i), Event(kShotContact, at));
            break;
          }
        c.description.word_c |= shot.kind;
      }
  }
  // A field-goal clip's leaving the floor is a real take-off (event flag
  // 0x1000): the jump mark makes the shooter his ball's shooter.
  {
    constexpr uint32_t kRealTakeOff = 0x1000u;
    for (DEFAULT_CLIP& c : set) {
      if (c.name_hash != ANIM_CLIP_SHOT_JUMP && c.name_hash != ANIM_CLIP_SHOT_LAYUP &&
          c.name_hash != ANIM_CLIP_SHOT_DUNK && c.name_hash != ANIM_CLIP_SHOT_DUNK_DRIVE)
        continue;
      for (CLIP_WRITER_EVENT& e : c.description.events)
        if (e.id == kOffFloor) e.payload = {kRealTakeOff};
    }
  }
  // Stumbles and bump reactions: a stagger one way off the heading, the
  // negative angles the mirrors of the positive ones.
  {
    const double kStumble150 = 5.0 * kPi / 6.0, kBumpOff60 = kPi / 3.0;
    add("kz_stumble_fwd", ANIM_CLIP_STUMBLE_FWD, Stagger(0.0, 70.0, 27, 0));
    add("kz_stumble_l90", ANIM_CLIP_STUMBLE_L90, Stagger(0.5 * kPi, 70.0, 27, 0));
    mirror("kz_stumble_r90", ANIM_CLIP_STUMBLE_R90, ANIM_CLIP_STUMBLE_L90);
    add("kz_stumble_l150", ANIM_CLIP_STUMBLE_L150, Stagger(kStumble150, 60.0, 27, 0));
    mirror("kz_stumble_r150", ANIM_CLIP_STUMBLE_R150, ANIM_CLIP_STUMBLE_L150);
    add("kz_bump_off", ANIM_CLIP_BUMP_OFF, Stagger(0.0, 40.0, 18, 0));
    add("kz_bump_off_l60", ANIM_CLIP_BUMP_OFF_L60, Stagger(kBumpOff60, 40.0, 18, 0));
    mirror("kz_bump_off_r60", ANIM_CLIP_BUMP_OFF_R60, ANIM_CLIP_BUMP_OFF_L60);
    add("kz_bump_ball", ANIM_CLIP_BUMP_BALL, Stagger(0.0, 30.0, 18, 1));
  }
  // The held-ball follow-ups (the follow-up rows name them).
  {
    add("kz_hold_chin", ANIM_CLIP_HOLD_CHIN, classed(HoldBall({10.0, 20.0, 16.0}, 0.1), kStanding));
    add("kz_hold_high", ANIM_CLIP_HOLD_HIGH, classed(HoldBall({8.0, 62.0, 14.0}, 0.0), kStanding));
    add("kz_hold_low", ANIM_CLIP_HOLD_LOW, classed(HoldBallLow(), kStanding));
    mirror("kz_hold_low_m", ANIM_CLIP_HOLD_LOW_M, ANIM_CLIP_HOLD_LOW);
    add("kz_hold_pivot_l", ANIM_CLIP_HOLD_PIVOT_L, HoldPivot());
    mirror("kz_hold_pivot_r", ANIM_CLIP_HOLD_PIVOT_R, ANIM_CLIP_HOLD_PIVOT_L);
    add("kz_hold_jab", ANIM_CLIP_HOLD_JAB, HoldJab());
    mirror("kz_hold_jab_m", ANIM_CLIP_HOLD_JAB_M, ANIM_CLIP_HOLD_JAB);
  }
  // The shooting contact pair: the shooter's jump shot, carried back by
  // the contact, lets the ball go at the contact shot's release (29); the
  // defender leaps into him with both hands up.
  {
    constexpr int32_t kContactShotRelease = 29;
    KEYED shot = Jump(42, 0.45, 1.05, 96.0);
    shot.z = {{{0.5, 0.0}, {1.0, -15.0}}};
    shot.hand[0].points = {{0.0, kChest}, {0.6, {6.0, 90.0, 10.0}}, {0.75, {4.0, 96.0, 18.0}}, {1.4, kHangA}};
    shot.hand[1].points = {{0.0, Side(kChest, 1)}, {0.6, {-8.0, 94.0, 12.0}}, {0.76, {-6.0, 104.0, 34.0}},
                           {0.95, {-6.0, 100.0, 38.0}}, {1.4, Side(kHangA, 1)}};
    shot.events.push_back(Event(kContactShotRelease, 0.76));
    // Its leaving the floor is a real take-off, as the field-goal clips':
    // the jump mark makes the shooter his ball's shooter, which judges the
    // three-point flag from his feet; else the ball kept the last one set
    // (a pass from beyond the arc made a two a three).
    constexpr uint32_t kRealTakeOff = 0x1000u;
    for (CLIP_WRITER_EVENT& e : shot.events)
      if (e.id == kOffFloor) e.payload = {kRealTakeOff};
    add("kz_shot_contact", ANIM_CLIP_SHOT_CONTACT, shot.Build());
    KEYED contest = Jump(39, 0.4, 1.0, 95.0);
    contest.z = {{{0.2, 0.0}, {0.7, 25.0}}};
    BothHands(&contest, {{0.0, kHangA}, {0.5, {18.0, 96.0, 30.0}}, {0.75, {14.0, 104.0, 40.0}}, {1.3, kHangA}});
    add("kz_contest_contact", ANIM_CLIP_CONTEST_CONTACT, contest.Build());
  }
  // The block jump: up and 30 cm on at the shooter, hand A thrown high
  // over the head, hand B up beside it; the leaving of the floor is a real
  // take-off, so the blocker is airborne for the air contacts.
  {
    constexpr uint32_t kRealTakeOff = 0x1000u;
    KEYED block = Jump(33, 0.28, 0.85, 97.0);
    block.z = {{{0.15, 0.0}, {0.55, 30.0}}};
    block.hand[0].points = {{0.0, kHangA}, {0.22, {20.0, 30.0, 22.0}}, {0.5, {12.0, 122.0, 26.0}},
                            {0.62, {12.0, 118.0, 28.0}}, {1.1, kHangA}};
    block.hand[1].points = {{0.0, Side(kHangA, 1)}, {0.22, {-20.0, 20.0, 18.0}}, {0.5, {-16.0, 100.0, 22.0}},
                            {0.62, {-16.0, 98.0, 22.0}}, {1.1, Side(kHangA, 1)}};
    for (CLIP_WRITER_EVENT& e : block.events)
      if (e.id == kOffFloor) e.payload = {kRealTakeOff};
    add("kz_block_jump", ANIM_CLIP_BLOCK_JUMP, block.Build());
    mirror("kz_block_jump_m", ANIM_CLIP_BLOCK_JUMP_M, ANIM_CLIP_BLOCK_JUMP);
    // The lunge: a short gather, then a leap 90 cm on at a shooter further
    // off, hand A reaching up and out in front.
    KEYED lunge = Jump(36, 0.3, 0.95, 95.0);
    lunge.z = {{{0.2, 0.0}, {0.3, 12.0}, {0.65, 90.0}, {0.95, 95.0}}};
    lunge.hand[0].points = {{0.0, kHangA}, {0.24, {18.0, 34.0, 28.0}}, {0.55, {10.0, 116.0, 46.0}},
                            {0.66, {10.0, 112.0, 48.0}}, {1.2, kHangA}};
    lunge.hand[1].points = {{0.0, Side(kHangA, 1)}, {0.24, {-20.0, 22.0, 20.0}}, {0.55, {-18.0, 92.0, 30.0}},
                            {0.66, {-18.0, 90.0, 30.0}}, {1.2, Side(kHangA, 1)}};
    for (CLIP_WRITER_EVENT& e : lunge.events)
      if (e.id == kOffFloor) e.payload = {kRealTakeOff};
    add("kz_block_lunge", ANIM_CLIP_BLOCK_LUNGE, lunge.Build());
    mirror("kz_block_lunge_m", ANIM_CLIP_BLOCK_LUNGE_M, ANIM_CLIP_BLOCK_LUNGE);
  }
  // The steal reach: a long step in with foot B, the body low and leaning
  // well over, hand B jabbing out at the ball about 120 cm ahead of where
  // he stood (86 cm up) by 0.3 s, then back; the move ends with the jab out
  // (from there the body contact counts). The jab lies within the arm's
  // length from the leaning shoulder, so the hand gets where it is keyed.
  // The mirrored one reaches with hand A.
  {
    KEYED steal;
    steal.frames = 21;
    steal.z = {{{0.05, 0.0}, {0.3, 40.0}, {0.7, 28.0}}};
    steal.height = {{{0.0, 112.0}, {0.3, 88.0}, {0.7, 110.0}}};
    steal.lean = {{{0.0, 0.04}, {0.3, 0.85}, {0.4, 0.8}, {0.7, 0.06}}};
    steal.hand[1].points = {{0.0, Side(kHangA, 1)}, {0.15, {-15.0, -12.0, 44.0}}, {0.3, {-14.0, -2.0, 78.0}},
                            {0.4, {-14.0, -4.0, 74.0}}, {0.7, Side(kHangA, 1)}};
    steal.steps[1].push_back({0.05, 0.3, -12.0, 45.0, -0.05, 6.0});
    steal.events = {Event(kPlantB, 0.3), Event(kMoveEnd, 0.3)};
    add("kz_steal_reach", ANIM_CLIP_STEAL_REACH, steal.Build());
    mirror("kz_steal_reach_m", ANIM_CLIP_STEAL_REACH_M, ANIM_CLIP_STEAL_REACH);
  }
  // The interceptions: both hands go out together, up to their height 40
  // cm ahead by 0.15 s (ANIM_INTERCEPT_UP_TIME), on to 70 cm ahead by 0.3 s
  // (ANIM_INTERCEPT_REACH_TIME), held there to 0.45 s while the body leans
  // in, then back; at waist, chest and head height (the last stretched up,
  // feet still down).
  {
    struct CUT {
      const char* name;
      uint32_t hash;
      double lift, hands, lean;
    };
    const CUT cuts[] = {{"kz_intercept_low", ANIM_CLIP_INTERCEPT_LOW, -8.0, 26.0, 0.3},
                        {"kz_intercept", ANIM_CLIP_INTERCEPT, -4.0, 54.0, 0.2},
                        {"kz_intercept_high", ANIM_CLIP_INTERCEPT_HIGH, 4.0, 90.0, 0.08}};
    for (const CUT& c : cuts) {
      KEYED cut;
      cut.frames = 24;
      cut.height = {{{0.0, 112.0}, {0.3, 112.0 + c.lift}, {0.75, 112.0}}};
      cut.lean = {{{0.0, 0.04}, {0.3, c.lean}, {0.75, 0.05}}};
      for (int32_t s = 0; s < 2; ++s)
        cut.hand[s].points = {{0.0, Side(kHangA, s)}, {0.15, Side({14.0, c.hands, 40.0}, s)},
                              {0.3, Side({13.0, c.hands, 70.0}, s)}, {0.45, Side({13.0, c.hands, 68.0}, s)},
                              {0.75, Side(kHangA, s)}};
      cut.events = {Event(kPlantBoth, 0.3)};
      add(c.name, c.hash, cut.Build());
    }
  }
  // The players posed outside the game hold still in these: the portrait
  // presets' poses (the head portrait and the special capture's action
  // poses among them), the all-star captures' and the showcase anchors'.
  // Each outlasts the latest time it is posed at (2.5 s).
  {
    const char* const poses[] = {"portrait_pose0", "portrait_pose1", "portrait_pose2", "portrait_pose3",
                                 "portrait_pose4", "portrait_pose5", "allstar_pose0",  "allstar_pose1",
                                 "allstar_pose2",  "allstar_pose3",  "allstar_pose4",  "showcase_pose_stand",
                                 "showcase_pose_arms", "showcase_pose_ball", "showcase_pose_turn"};
    double sway = 0.01;
    for (const char* name : poses) {
      add(name, Util_HashNameConst(name), once(Stand(90, sway, 0)));
      sway += 0.005;
    }
  }
  return set;
}

int DefaultClips_BuildPackage(std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  // Each item's bytes at the next 16-aligned offset of the one block.
  auto append = [&](uint32_t name_hash, uint32_t type_hash, const std::vector<uint8_t>& bytes) {
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name_hash;
    item.type_hash = type_hash;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  };
  for (const DEFAULT_CLIP& c : DefaultClips_Describe()) {
    std::vector<uint8_t> bytes;
    const int built = c.alias_of ? ClipWriter_BuildAlias(c.description, c.alias_of, &bytes)
                                 : ClipWriter_Build(c.description, &bytes);
    if (!built) return 0;
    append(c.name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, bytes);
  }
  for (const DEFAULT_GROUP_CLIP& g : DefaultClips_DescribeGroups()) {
    std::vector<uint8_t> bytes;
    if (!ClipWriter_BuildMulti(g.channels, &bytes)) return 0;
    append(g.name_hash, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, bytes);
  }
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
