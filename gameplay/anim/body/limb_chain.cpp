#include "gameplay/anim/body/limb_chain.h"

#include <cmath>

namespace limb_chain_local {

// The angle terms are worked in double: the chain's end has to meet its
// target to a hundredth of a millimetre, which the half-angle forms cannot
// give in single precision at small turns.
struct V3 {
  double x, y, z;
};
struct QD {
  double w, x, y, z;
};

V3 Of(const KZVECTOR4* v) { return {v->x, v->y, v->z}; }
V3 Sub(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Add(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 Scale(const V3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(const V3& a) { return std::sqrt(Dot(a, a)); }
// A zero length has a zero inverse.
double Inverse(double x) { return x > 0.0 ? 1.0 / x : 0.0; }
double Clamp1(double x) { return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x); }
KZVECTOR4 ToVec(const V3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), 0.0f};
}

QD Of(const KZQUATERNION& q) { return {q.w, q.x, q.y, q.z}; }
KZQUATERNION ToQuat(const QD& q) {
  return {static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)};
}
QD Mul(const QD& a, const QD& b) {
  return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}
QD Conj(const QD& q) { return {q.w, -q.x, -q.y, -q.z}; }
QD Normalised(const QD& q) {
  const double k = Inverse(std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z));
  if (k == 0.0) return {1.0, 0.0, 0.0, 0.0};
  return {q.w * k, q.x * k, q.y * k, q.z * k};
}
V3 Rotate(const QD& q, const V3& v) {
  const QD r = Mul(Mul(q, {0.0, v.x, v.y, v.z}), Conj(q));
  return {r.x, r.y, r.z};
}
V3 Unit(const V3& v) { return Scale(v, Inverse(Length(v))); }

// The turn about unit axis n by the angle whose cosine is c and whose sine
// is s (any sign): (cos half, sin half n), the half-angle sine taken from s
// where the cosine form would lose it.
QD AxisTurn(const V3& n, double c, double s) {
  c = Clamp1(c);
  const double w = std::sqrt((1.0 + c) * 0.5);
  double h = c > 0.0 ? s / (2.0 * w) : std::sqrt((1.0 - c) * 0.5);
  if (c <= 0.0 && s < 0.0) h = -h;
  return {w, n.x * h, n.y * h, n.z * h};
}

// The angle at the root between the first bone and the line to the chain's
// end, as cosine and sine, for interior angle (ct, st) and end distance d.
// A chain folded onto its root (equal bones) gives the limit, a right angle.
void RootAngle(double l1, double l2, double ct, double st, double d, double* c, double* s) {
  const double k = Inverse(d);
  if (k == 0.0) {
    *c = 0.0;
    *s = 1.0;
    return;
  }
  *c = (l1 - l2 * ct) * k;
  *s = l2 * st * k;
}

constexpr double kTwistUnit = 3.14159265358979323846 / 65536.0;  // a 16-bit angle, halved, in radians

// Truncated mean of three twists weighted by the three corner weights; the
// centre's value where the weights vanish.
int32_t TwistMean(const double w[3], const int32_t v[3], int32_t centre) {
  const double total = w[0] + w[1] + w[2];
  if (total == 0.0) return centre;
  int32_t sum = 0;
  for (int32_t k = 0; k < 3; ++k) sum += static_cast<int32_t>(w[k] * v[k]);
  return static_cast<int32_t>(sum / total);
}

const BEND_LIMIT kFullRange = {1.0f, 0.0f, -1.0f, 0.0f};

}  // namespace limb_chain_local

const BEND_LIMIT LIMB_ELBOW_BEND_LIMIT = {0.93357813f, 0.35837391f, -0.98481518f, 0.17360622f};

const LIMB_LIMIT_ROW LIMB_LIMIT_TABLE[LIMB_LIMIT_JOINTS] = {
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {nullptr, nullptr}, {nullptr, &LIMB_ELBOW_BEND_LIMIT},  // 13
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {nullptr, nullptr}, {nullptr, &LIMB_ELBOW_BEND_LIMIT},  // 19
    {nullptr, nullptr},
};

int32_t Anim_SolveTwoBone(const KZVECTOR4* a, const KZVECTOR4* b, const KZVECTOR4* c, const KZVECTOR4* t,
                          const KZVECTOR4* n, const BEND_LIMIT* limit, LIMB_ROTATION* out_root,
                          LIMB_ROTATION* out_middle) {
  using namespace limb_chain_local;
  *out_root = {{1.0f, 0.0f, 0.0f, 0.0f}, 0.0f};
  *out_middle = {{1.0f, 0.0f, 0.0f, 0.0f}, 0.0f};
  const BEND_LIMIT& lim = limit ? *limit : kFullRange;
  const V3 pa = Of(a), bone1 = Sub(Of(b), pa), bone2 = Sub(Of(c), Of(b)), end = Sub(Of(c), pa);
  const V3 to_target = Sub(Of(t), pa), axis = Of(n);
  const double l1 = Length(bone1), l2 = Length(bone2), e = Length(end);
  const double d2 = Dot(to_target, to_target), d = std::sqrt(d2);
  const double inv12 = Inverse(l1) * Inverse(l2);

  // The requested interior angle.
  const double ct = Clamp1((l1 * l1 + l2 * l2 - d2) * 0.5 * inv12);
  const double st = std::sqrt(1.0 - ct * ct);
  const double rmax2 = std::fmax(0.0, l1 * l1 + l2 * l2 - 2.0 * l1 * l2 * lim.cosMax);
  const double rmin2 = std::fmax(0.0, l1 * l1 + l2 * l2 - 2.0 * l1 * l2 * lim.cosMin);
  // A target at the root has no direction of its own: keep the chain's.
  const V3 u = d2 > 0.0 ? Scale(to_target, 1.0 / d) : Scale(end, Inverse(e));

  double ct_new = ct, st_new = st, reach = d;
  int32_t result = 1;
  if (rmax2 < d2) {
    ct_new = lim.cosMax;
    st_new = lim.sinMax;
    reach = std::sqrt(rmax2);
    result = 0;
    if (lim.cosMax > -1.0f) {
      out_middle->limitError = static_cast<float>(0.5 - 0.5 * (lim.sinMax * st + lim.cosMax * ct));
    }
  } else if (rmin2 > d2) {
    ct_new = lim.cosMin;
    st_new = lim.sinMin;
    reach = std::sqrt(rmin2);
    result = 0;
    if (lim.cosMin < 1.0f) {
      out_middle->limitError = static_cast<float>(0.5 - 0.5 * (lim.sinMin * st + lim.cosMin * ct));
    }
  }

  // The middle turns the lower bone about the hinge by theta0 - theta: a
  // positive turn folds the joint.
  const double ct0 = Clamp1(Dot(Scale(bone1, -1.0), bone2) * inv12);
  const double st0 = std::sqrt(1.0 - ct0 * ct0);
  const double c_mid = ct_new * ct0 + st_new * st0;
  const double s_mid = st0 * ct_new - ct0 * st_new;  // sin(theta0 - theta)
  out_middle->rotation = ToQuat(AxisTurn(axis, c_mid, s_mid));

  // The swing about the hinge takes the end back onto its old direction;
  // the arc then turns that direction onto the target's.
  double ca0 = 0.0, sa0 = 0.0, ca1 = 0.0, sa1 = 0.0;
  RootAngle(l1, l2, ct0, st0, e, &ca0, &sa0);
  RootAngle(l1, l2, ct_new, st_new, reach, &ca1, &sa1);
  const double c_swing = ca1 * ca0 + sa1 * sa0;
  const double s_swing = sa0 * ca1 - ca0 * sa1;  // sin(alpha_before - alpha_after)
  const QD swing = AxisTurn(axis, c_swing, s_swing);

  QD arc = {1.0, 0.0, 0.0, 0.0};
  if (e > 0.0) {
    const V3 x = Cross(end, u);
    const QD raw = {e + Dot(end, u), x.x, x.y, x.z};
    const double len2 = raw.w * raw.w + raw.x * raw.x + raw.y * raw.y + raw.z * raw.z;
    // Straight back: a half turn about the hinge, which is square to the end.
    arc = len2 > 1e-12 * e * e ? Normalised(raw) : QD{0.0, axis.x, axis.y, axis.z};
  }
  out_root->rotation = ToQuat(Mul(arc, swing));
  return result;
}

int32_t Anim_ClampToCone(const CONE_LIMIT* cone, const KZVECTOR4* direction, LIMB_CONE_CLAMP* out) {
  using namespace limb_chain_local;
  const int32_t n = cone->vertexCount;
  out->direction = *direction;
  out->twistMin = cone->centreTwistMin;
  out->twistMax = cone->centreTwistMax;
  if (n < 3 || !cone->vertices) return 1;

  const V3 a = Of(direction), centre = Of(&cone->centre);
  auto side = [&](int32_t i) { return Dot(a, Cross(centre, Of(&cone->vertices[i].direction))); };
  int32_t sector = n - 1;
  double s1 = side(n - 1), s2 = side(0);
  double next = side(0);
  for (int32_t i = 0; i + 1 < n; ++i) {
    const double here = next;
    next = side(i + 1);
    if (here >= 0.0 && next < 0.0) {
      sector = i;
      s1 = here;
      s2 = next;
      break;
    }
  }
  const CONE_LIMIT_VERTEX& v1 = cone->vertices[sector];
  const CONE_LIMIT_VERTEX& v2 = cone->vertices[sector + 1 < n ? sector + 1 : 0];
  const V3 normal = Cross(Of(&v1.direction), Of(&v2.direction));
  double d = Dot(a, normal);
  int32_t inside = 1;
  if (d < 0.0) {
    // Where the arc from the centre to the direction crosses the edge's plane.
    const V3 along = Sub(a, centre);
    const double den = Dot(along, normal);
    const V3 p = den != 0.0 ? Add(centre, Scale(along, -Dot(centre, normal) / den)) : centre;
    out->direction = ToVec(Unit(p));
    out->direction.w = direction->w;
    d = 0.0;
    inside = 0;
  }
  // Spherical barycentric weights: each corner by the volume the direction
  // spans with the other two.
  const double w[3] = {d, -s2, s1};
  const int32_t mins[3] = {cone->centreTwistMin, v1.twistMin, v2.twistMin};
  const int32_t maxs[3] = {cone->centreTwistMax, v1.twistMax, v2.twistMax};
  out->twistMin = TwistMean(w, mins, cone->centreTwistMin);
  out->twistMax = TwistMean(w, maxs, cone->centreTwistMax);
  return inside;
}

int32_t Anim_ApplyConeLimit(LIMB_ROTATION* q, const CONE_LIMIT* cone, const KZVECTOR4* bone) {
  using namespace limb_chain_local;
  LIMB_CONE_CLAMP clamp;
  const int32_t inside = Anim_ClampToCone(cone, bone, &clamp);
  QD r = Of(q->rotation);
  double c = 1.0;
  const V3 u = Unit(Of(&clamp.direction));
  if (!inside) {
    const V3 from = Unit(Of(bone));
    const V3 x = Cross(from, u);
    c = Clamp1(Dot(from, u));
    const QD arc = Normalised({1.0 + c, x.x, x.y, x.z});
    r = Normalised(Mul(arc, r));
  }
  if (r.w < 0.0) r = {-r.w, -r.x, -r.y, -r.z};

  // The twist about u: its half angle's cosine and sine.
  const double t = u.x * r.x + u.y * r.y + u.z * r.z;
  const double k = Inverse(std::sqrt(r.w * r.w + t * t));
  if (k > 0.0) {
    const double cos_h = r.w * k, sin_h = t * k;
    const double lo = clamp.twistMin * kTwistUnit, hi = clamp.twistMax * kTwistUnit;
    double bound = 0.0;
    int32_t cut = 0;
    if (sin_h < std::sin(lo)) {
      bound = lo;
      cut = 1;
    } else if (sin_h > std::sin(hi)) {
      bound = hi;
      cut = 1;
    }
    if (cut) {
      // The turn about u from the present half twist onto the bound.
      const double cb = std::cos(bound), sb = std::sin(bound);
      const double cd = cb * cos_h + sb * sin_h, sd = sb * cos_h - cb * sin_h;
      r = Normalised(Mul({cd, u.x * sd, u.y * sd, u.z * sd}, r));
    }
  }
  q->rotation = ToQuat(r);
  q->limitError = static_cast<float>(1.0 - c);
  return inside;
}

int32_t Anim_SolveLimbChain(const LIMB_CHAIN_ROOT* root, const LIMB_CHAIN_JOINT* middle, const LIMB_CHAIN_JOINT* end,
                            const KZVECTOR4* target, const KZVECTOR4* hinge, const CONE_LIMIT* root_cone,
                            const BEND_LIMIT* middle_bend, const CONE_LIMIT* end_cone, LIMB_ROTATION* out_root,
                            LIMB_ROTATION* out_middle, LIMB_ROTATION* out_end) {
  using namespace limb_chain_local;
  *out_root = {{1.0f, 0.0f, 0.0f, 0.0f}, 0.0f};
  *out_middle = *out_root;
  *out_end = *out_root;
  const QD qr = Of(root->rotation), qm = Of(middle->rotation), qe = Of(end->rotation);
  const QD reference = Mul(qr, Conj(Of(root->second)));

  const KZVECTOR4 axis = ToVec(Rotate(qr, Of(hinge)));
  LIMB_ROTATION dr, dm;
  int32_t result = Anim_SolveTwoBone(&root->position, &middle->position, &end->position, target, &axis, middle_bend,
                                     &dr, &dm);
  QD dr_q = Of(dr.rotation);
  if (root_cone) {
    LIMB_ROTATION z = {ToQuat(Mul(Conj(reference), Mul(dr_q, qr))), 0.0f};
    const V3 bone = Rotate(Mul(Conj(reference), dr_q), Unit(Sub(Of(&middle->position), Of(&root->position))));
    const KZVECTOR4 d = ToVec(bone);
    const int32_t r1 = Anim_ApplyConeLimit(&z, root_cone, &d);
    // Back to a world-space delta: reference x Z x conj(qR).
    dr_q = Mul(Mul(reference, Of(z.rotation)), Conj(qr));
    dr.limitError = z.limitError;
    result = result && r1;
  }

  const QD new_middle = Mul(Mul(dr_q, Of(dm.rotation)), qm);
  const QD new_root = Mul(dr_q, qr);
  out_end->rotation = ToQuat(Mul(Conj(new_middle), qe));
  out_middle->rotation = ToQuat(Mul(Conj(new_root), new_middle));
  out_middle->limitError = dm.limitError;
  out_root->rotation = ToQuat(Mul(Conj(reference), new_root));
  out_root->limitError = dr.limitError;

  if (end_cone) {
    const V3 bone = Rotate(Mul(Of(out_end->rotation), Conj(qm)),
                           Unit(Sub(Of(&end->position), Of(&middle->position))));
    const KZVECTOR4 d = ToVec(bone);
    const int32_t r2 = Anim_ApplyConeLimit(out_end, end_cone, &d);
    result = result && r2;
  }
  return result;
}
