#include <cstdint>

#include "render/rig/programs/announcer_rig.h"
#include "render/rig/programs/floor_body_rig_data.h"

// The announcers' two constant sets. Set A's body is the floor model's rig
// data for a slighter build (the channels' bone offsets 0.96 as long) with
// the announcer's own gains and limits of the torso, neck and lids, and
// frames of its own for the six outputs the output stage leaves unturned;
// set B's differs in the neck's pitch factor and two stretch reciprocals.
// The faces are made up around their rest pose from a fixed seed: set B's
// first, set A's from it.

constexpr RIG_ANNOUNCER_FORM RIG_ANNOUNCER_FORM_TABLE[RIG_ANNOUNCER_FORMS] = {
    // c() of the sixteen slot controls, of jx and jy, of the facial values
    // 375-424 but 383, 411, 413, 414, 415 and 419; then the forms of other
    // ranges.
    {77, 0.0f, 1.0f}, {93, 0.0f, 1.0f}, {109, 0.0f, 1.0f}, {125, 0.0f, 1.0f}, {141, 0.0f, 1.0f}, {157, 0.0f, 1.0f},
    {173, 0.0f, 1.0f}, {189, 0.0f, 1.0f}, {205, 0.0f, 1.0f}, {221, 0.0f, 1.0f}, {237, 0.0f, 1.0f},
    {301, 0.0f, 1.0f}, {317, 0.0f, 1.0f}, {333, 0.0f, 1.0f}, {349, 0.0f, 1.0f}, {365, 0.0f, 1.0f},
    {252, 0.0f, 1.0f}, {253, 0.0f, 1.0f}, {375, 0.0f, 1.0f}, {376, 0.0f, 1.0f}, {377, 0.0f, 1.0f},
    {378, 0.0f, 1.0f}, {379, 0.0f, 1.0f}, {380, 0.0f, 1.0f}, {381, 0.0f, 1.0f}, {382, 0.0f, 1.0f},
    {384, 0.0f, 1.0f}, {385, 0.0f, 1.0f}, {386, 0.0f, 1.0f}, {387, 0.0f, 1.0f}, {388, 0.0f, 1.0f},
    {389, 0.0f, 1.0f}, {390, 0.0f, 1.0f}, {391, 0.0f, 1.0f}, {392, 0.0f, 1.0f}, {393, 0.0f, 1.0f},
    {394, 0.0f, 1.0f}, {395, 0.0f, 1.0f}, {396, 0.0f, 1.0f}, {397, 0.0f, 1.0f}, {398, 0.0f, 1.0f},
    {399, 0.0f, 1.0f}, {400, 0.0f, 1.0f}, {401, 0.0f, 1.0f}, {402, 0.0f, 1.0f}, {403, 0.0f, 1.0f},
    {404, 0.0f, 1.0f}, {405, 0.0f, 1.0f}, {406, 0.0f, 1.0f}, {407, 0.0f, 1.0f}, {408, 0.0f, 1.0f},
    {409, 0.0f, 1.0f}, {410, 0.0f, 1.0f}, {412, 0.0f, 1.0f}, {416, 0.0f, 1.0f}, {417, 0.0f, 1.0f},
    {418, 0.0f, 1.0f}, {420, 0.0f, 1.0f}, {421, 0.0f, 1.0f}, {422, 0.0f, 1.0f}, {423, 0.0f, 1.0f},
    {424, 0.0f, 1.0f}, {252, -1.0f, 0.0f}, {386, -1.0f, 0.0f}, {414, -1.0f, 0.0f}, {253, -3.0f, 0.0f},
    {386, -1.0f, 1.0f}, {411, -1.0f, 1.0f}, {413, -1.0f, 1.0f},
};

namespace announcer_rig_data_local {

// The floor body for a slighter build: the channels' bone offsets 0.96 as
// long, the announcer's own gains and limits of the torso, neck and lids,
// two stretch reciprocals of the legs and abdomen, and turns of its own in
// the binds of the six outputs the output stage leaves unturned.
constexpr RIG_BODY_CONSTANTS MakeBodyA() {
  RIG_BODY_CONSTANTS k = RIG_FLOOR_BODY_TABLE;
  constexpr KZVECTOR4 kOffsets[21] = {{0.0f, 0.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0f, 0.0f, 0.0f},
                                       {-0.613856f, -43.456349f, 0.804652f, 0.0f},
                                       {-0.22414f, -43.185216f, -5.590095f, 0.0f},
                                       {0.0f, 0.0f, 0.0f, 0.0f},
                                       {0.0f, 0.0f, 0.0f, 0.0f},
                                       {0.402992f, -43.457962f, 0.84912f, 0.0f},
                                       {0.0629f, -43.191101f, -5.548638f, 0.0f},
                                       {0.0f, 23.6928f, 0.83904f, 0.0f},
                                       {3.133356f, 20.901254f, 6.178584f, 0.0f},
                                       {0.0f, 0.0f, 0.0f, 0.0f},
                                       {-0.23616f, -4.82976f, -0.67968f, 0.0f},
                                       {26.069741f, -13.677619f, 4.353055f, 0.0f},
                                       {19.662912f, -11.568317f, 12.30407f, 0.0f},
                                       {0.0f, 37.620518f, 1.876336f, 0.0f},
                                       {-3.133354f, 20.90112f, 6.178589f, 0.0f},
                                       {0.0f, 0.0f, 0.0f, 0.0f},
                                       {0.23616f, -4.82976f, -0.67968f, 0.0f},
                                       {-26.069942f, -13.677725f, 4.353102f, 0.0f},
                                       {-19.662912f, -11.568f, 12.304032f, 0.0f}};
  for (int32_t i = 0; i < 21; ++i) k.offset[i] = kOffsets[i];
  k.torso_height_hi = 0.70019f;
  k.neck_yaw = {-85.0f, 85.0f, 85.0f, 0.0f, -0.872864f};
  k.neck_pitch = {-85.0f, 85.0f, 85.0f, 0.012431f, -1.047198f};
  k.neck_slide = {-85.0f, 85.0f, 85.0f, 0.082762f, -7.0f};
  k.first_lid_down = 0.900179f;
  k.second_lid_down = 0.200987f;
  k.second_lid_up = 0.900179f;
  k.leg[0].ankle_helper.reciprocal = k.leg[1].ankle_helper.reciprocal = 0.035911f;
  k.abdomen[0].reciprocal = k.abdomen[1].reciprocal = 0.030972f;
  k.bind[0] = KZMATRIX{{{0.999657325f, -0.026161002f, -0.000913562321f, 0.0f}, {0.0261769483f, 0.999048361f, 0.0348875375f, 0.0f}, {0.0f, -0.0348994967f, 0.999390827f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
  k.bind[26] = KZMATRIX{{{0.999847695f, 0.0174098933f, 0.00121741833f, 0.0f}, {-0.0174524064f, 0.997412116f, 0.0697458495f, 0.0f}, {0.0f, -0.0697564737f, 0.99756405f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
  k.bind[34] = KZMATRIX{{{0.999048222f, 0.0435596085f, -0.00228286235f, 0.0f}, {-0.0436193874f, 0.997679061f, -0.052286144f, 0.0f}, {0.0f, 0.0523359562f, 0.998629535f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
  k.bind[36] = KZMATRIX{{{0.999048222f, -0.0435596085f, 0.00228286235f, 0.0f}, {0.0436193874f, 0.997679061f, -0.052286144f, 0.0f}, {0.0f, 0.0523359562f, 0.998629535f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
  k.bind[49] = KZMATRIX{{{0.99756405f, -0.0697325699f, -0.00182601161f, 0.0f}, {0.0697564737f, 0.99722221f, 0.0261131826f, 0.0f}, {0.0f, -0.0261769483f, 0.999657325f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
  k.bind[77] = KZMATRIX{{{0.99756405f, 0.0697325699f, 0.00182601161f, 0.0f}, {-0.0697564737f, 0.99722221f, 0.0261131826f, 0.0f}, {0.0f, -0.0261769483f, 0.999657325f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
  return k;
}

constexpr RIG_BODY_CONSTANTS kBodyA = MakeBodyA();

// A fixed-seed sequence for the made-up values.
struct RANDOM {
  uint32_t s;
  constexpr float Next(float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) * (1.0f / 16777216.0f);
  }
};

// Lane l of a vector (constant evaluation reads no vector as an array).
constexpr float& Lane(KZVECTOR4& v, int32_t l) { return l == 0 ? v.x : l == 1 ? v.y : l == 2 ? v.z : v.w; }

constexpr KZMATRIX Translation(float x, float y, float z) {
  return KZMATRIX{{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {x, y, z, 1.0f}}};
}

// Forms by number (RIG_ANNOUNCER_FORM_TABLE).
constexpr uint8_t kFormC384 = 26, kFormC398 = 40, kFormC403 = 45, kFormC404 = 46;
constexpr uint8_t kFormJxNegative = 62, kFormJyNegative = 65;

// Joints by output.
constexpr uint8_t J(int32_t output) { return static_cast<uint8_t>(output - 35); }

// Set B's rest translations (set A moves the x of eight of them).
constexpr float kRest[RIG_ANNOUNCER_JOINTS][3] = {
    {-0.136126f, 2.251789f, -1.152037f}, {0.0715f, -7.5337f, 7.1785f},  {0.1574f, -3.9884f, 5.4725f},
    {0.0279f, -0.3847f, 3.9267f},        {-0.8159f, -5.1036f, 10.5979f}, {0.8144f, -5.098f, 10.6518f},
    {-7.6755f, 3.2738f, -1.5239f},       {6.3686f, 3.2398f, -1.5027f},   {3.9782f, 8.9345f, 6.7735f},
    {1.3613f, 7.9913f, 7.9863f},         {-0.4668f, 7.3201f, 5.8597f},   {-2.3202f, 7.8738f, 8.1241f},
    {-4.9044f, 8.8041f, 6.8713f},        {-3.4805f, 6.376f, 7.3055f},    {-3.422f, 5.8166f, 7.4891f},
    {2.8238f, 6.2525f, 7.169f},          {2.7824f, 5.7655f, 7.1881f},    {3.2118f, -1.9522f, 6.141f},
    {4.36f, 2.6391f, 5.9561f},           {-5.1517f, 2.5879f, 6.0159f},   {-3.3969f, -1.9069f, 6.0003f},
    {0.8059f, 1.1363f, 11.0884f},        {-1.7943f, 1.2445f, 10.9913f},  {1.0314f, -1.1217f, 9.9083f},
    {-1.4108f, -1.1595f, 9.8486f},       {2.8441f, -1.9218f, 9.216f},    {-3.4661f, -2.1055f, 9.2711f}};
// Set A's x of the cheek and upper-face joints 41, 42, 43, 44, 46, 47, 53, 54.
constexpr uint8_t kWider[8] = {J(41), J(42), J(43), J(44), J(46), J(47), J(53), J(54)};
constexpr float kWiderX[8] = {-8.02281f, 6.65682f, 4.18979f, 1.43217f, -2.44194f, -5.12941f, 4.55718f, -5.38483f};

// Which joints each control's results may reach beyond those the data
// fixes.
struct REACH {
  uint8_t joint[17];
  int32_t count;
};
constexpr REACH kReach383 = {{J(56), J(57)}, 2};
constexpr REACH kReach386 = {{J(36), J(39), J(40), J(41), J(42), J(52), J(53), J(54), J(55), J(56), J(57), J(58), J(59),
                              J(60), J(61)},
                             15};
constexpr REACH kReach411 = {{J(38)}, 1};
constexpr REACH kReach413 = {{J(38)}, 1};
constexpr REACH kReach414 = {{J(37), J(38)}, 2};
// The jaw takes no results beyond its own lanes.
constexpr REACH kReachJx = {{J(36), J(37), J(39), J(40), J(41), J(42), J(52), J(53), J(54), J(55), J(56), J(57), J(58),
                             J(59), J(60), J(61)},
                            16};
constexpr REACH kReachJy = {{J(36), J(37), J(39), J(40), J(52), J(55), J(56), J(57), J(58), J(59), J(60), J(61)}, 12};

constexpr const REACH& VectorGainReach(int32_t g) {
  return g < 2 ? kReach383 : g < 15 ? kReach386 : g == 15 ? kReach414 : kReachJx;
}
constexpr const REACH& ScalarGainReach(int32_t g) {
  return g < 1 ? kReach383 : g < 4 ? kReach386 : g < 6 ? kReach411 : g < 9 ? kReach413 : g < 11 ? kReach414 : kReachJx;
}

constexpr int32_t kJawGain = 16;       // the vector gain of jx whose lanes pose the jaw
constexpr int32_t kFirstLookCurve = 7;  // vector curves 7-10: LA.x, LA.y, LB.x, LB.y

constexpr RIG_ANNOUNCER_FACE MakeFaceB() {
  RIG_ANNOUNCER_FACE f{};
  RANDOM rnd{0x4A0C2E57u};
  // Unfilled entries keep these marks, which the checks below look for.
  for (RIG_ANNOUNCER_ROUTE& r : f.route) r.result = 0xFF;
  for (RIG_ANNOUNCER_TERM& e : f.term) e.form = 0xFF;

  for (int32_t g = 0; g < RIG_ANNOUNCER_VECTOR_GAINS; ++g) {
    for (int32_t l = 0; l < 4; ++l) {
      Lane(f.gain_negative[g], l) = rnd.Next(-4.0f, 4.0f);
      Lane(f.gain_positive[g], l) = rnd.Next(-4.0f, 4.0f);
    }
  }
  f.gain_negative[kJawGain] = KZVECTOR4{0.326077f, -7.551658f, -0.189955f, -0.225518f};
  f.gain_positive[kJawGain] = KZVECTOR4{0.281549f, 8.599181f, 0.119294f, 0.214059f};
  f.gain_positive[2].y = 0.256524f;
  for (int32_t g = 0; g < RIG_ANNOUNCER_SCALAR_GAINS; ++g) {
    f.scalar_negative[g] = rnd.Next(-3.0f, 3.0f);
    f.scalar_positive[g] = rnd.Next(-3.0f, 3.0f);
  }

  // Control curves: 411 and 413 are 0.061002 at rest, jx -0.407638, jy 0.
  const KZVECTOR4 unit{-1.0f, 0.0f, 1.0f, 0.0f}, jaw{-3.0f, 0.0f, 1.0f, 0.0f}, look{-0.75f, 0.0f, 0.75f, 0.0f};
  f.curve3_knots[0] = f.curve3_knots[1] = f.curve3_knots[2] = unit;
  f.curve3_knots[3] = jaw;
  f.curve3_knots[4] = look;
  f.curve3_values[0] = KZVECTOR4{-0.142311f, 0.061002f, 0.318825f, 0.0f};
  f.curve3_values[1] = KZVECTOR4{0.223476f, 0.061002f, -0.097133f, 0.0f};
  f.curve3_values[2] = KZVECTOR4{-0.652187f, -0.407638f, -0.171206f, 0.0f};
  f.curve3_values[3] = KZVECTOR4{1.284471f, 0.0f, -0.118634f, 0.0f};
  f.curve3_values[4] = KZVECTOR4{rnd.Next(-12.0f, 12.0f), 0.0f, rnd.Next(-12.0f, 12.0f), 0.0f};
  for (int32_t c = 0; c < RIG_ANNOUNCER_CURVES4; ++c) {
    f.curve4_knots[c] = KZVECTOR4{-1.0f, 0.0f, 0.5f, 1.0f};
    const bool angle = c % 4 == 3;
    const float r = angle ? 40.0f : 0.4f;
    f.curve4_values[c] = KZVECTOR4{rnd.Next(-r, r), 0.0f, rnd.Next(-r, r), rnd.Next(-r, r)};
  }
  f.curve4_values[3] = KZVECTOR4{-24.119064f, 0.0f, 57.434841f, 42.083576f};
  for (int32_t c = 0; c < RIG_ANNOUNCER_VECTOR_CURVES; ++c) {
    f.vector_knots[c] = c < kFirstLookCurve ? jaw : look;
    for (int32_t e = 0; e < 3; e += 2)
      f.vector_values[c][e] = KZVECTOR4{rnd.Next(-6.0f, 6.0f), rnd.Next(-0.5f, 0.5f), rnd.Next(-6.0f, 6.0f),
                                        rnd.Next(-0.5f, 0.5f)};
    f.vector_values[c][1] = KZVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
  }
  f.vector_values[0][0] = KZVECTOR4{16.23554f, 0.226554f, 0.339306f, -0.205436f};
  f.vector_values[0][2] = KZVECTOR4{-0.708408f, 0.021699f, 0.015488f, 0.001866f};

  // Look axes (values, then knots): uA the line 0.034091 (yaw + 22) - 0.75
  // through its three knots, uB and v as given.
  const float ua[8] = {-0.75f, 0.034091f * 22.0f - 0.75f, 0.034091f * 44.0f - 0.75f, 0.0f, -22.0f, 0.0f, 22.0f, 0.0f};
  const float ub[8] = {-0.75f, 0.0f, 0.672669f, 0.0f, -22.0f, 0.0f, 22.0f, 0.0f};
  const float v[8] = {0.75f, 0.0f, -0.75f, 0.0f, -10.0f, 0.0f, 25.0f, 0.0f};
  for (int32_t i = 0; i < 8; ++i) {
    f.look_ua[i] = ua[i];
    f.look_ub[i] = ub[i];
    f.look_v[i] = v[i];
  }
  f.look_limit = 0.75f;
  f.k0 = Translation(0.408095f, 0.196065f, 2.33145f);
  f.k1 = Translation(9.801069f, 1.318588f, -2.82165f);
  f.ka = Translation(14.123643f, 6.56366f, -2.828517f);
  f.kb = Translation(18.07649f, 6.495834f, -2.828517f);
  f.jaw_gain = -0.333333f;
  f.model_gain[0] = -0.159237f;
  f.model_gain[1] = -0.093333f;
  f.model_offset[0] = 0.119294f;
  f.model_offset[1] = 0.069018f;

  // Routes: the jaw's lanes, the lids' curves and the rest controls'
  // curves where the data fixes them, the other results spread over their
  // controls' joints.
  int32_t n = 0;
  auto route = [&](int32_t result, uint8_t joint, uint8_t component) {
    f.route[n++] = RIG_ANNOUNCER_ROUTE{static_cast<uint8_t>(result), joint, component};
  };
  const int32_t jaw_gain = RIG_ANNOUNCER_R_VECTOR_GAIN + 4 * kJawGain, jaw_curve = RIG_ANNOUNCER_R_VECTOR_CURVE;
  route(jaw_gain + 0, J(35), RIG_ANNOUNCER_AX);
  route(jaw_gain + 1, J(35), RIG_ANNOUNCER_AY);
  route(jaw_gain + 2, J(36), RIG_ANNOUNCER_TX);
  route(jaw_gain + 3, J(40), RIG_ANNOUNCER_TX);
  route(jaw_curve + 0, J(35), RIG_ANNOUNCER_AX);
  route(jaw_curve + 1, J(36), RIG_ANNOUNCER_TY);
  route(jaw_curve + 2, J(37), RIG_ANNOUNCER_TY);
  route(jaw_curve + 3, J(37), RIG_ANNOUNCER_TZ);
  route(RIG_ANNOUNCER_R_CURVE3 + 0, J(38), RIG_ANNOUNCER_TY);
  route(RIG_ANNOUNCER_R_CURVE3 + 1, J(38), RIG_ANNOUNCER_TZ);
  route(RIG_ANNOUNCER_R_CURVE3 + 2, J(52), RIG_ANNOUNCER_TY);
  route(RIG_ANNOUNCER_R_CURVE3 + 3, J(39), RIG_ANNOUNCER_TY);
  const uint8_t lid_parts[4] = {RIG_ANNOUNCER_TX, RIG_ANNOUNCER_TY, RIG_ANNOUNCER_TZ, RIG_ANNOUNCER_AX};
  for (int32_t c = 0; c < RIG_ANNOUNCER_CURVES4; ++c) route(RIG_ANNOUNCER_R_CURVE4 + c, J(48 + c / 4), lid_parts[c % 4]);
  const int32_t la = RIG_ANNOUNCER_R_VECTOR_CURVE + 4 * kFirstLookCurve;
  for (int32_t axis = 0; axis < 2; ++axis) {
    route(la + 4 * axis + 0, J(49), RIG_ANNOUNCER_AX);
    route(la + 4 * axis + 1, J(49), RIG_ANNOUNCER_TZ);
    route(la + 4 * axis + 2, J(48), RIG_ANNOUNCER_AX);
    route(la + 4 * axis + 3, J(48), RIG_ANNOUNCER_TZ);
  }
  const int32_t lbx = la + 8, lby = la + 12;
  route(lbx + 0, J(50), RIG_ANNOUNCER_TZ);
  route(lbx + 1, J(50), RIG_ANNOUNCER_AX);
  route(lbx + 2, J(51), RIG_ANNOUNCER_TX);
  route(lbx + 3, J(51), RIG_ANNOUNCER_TZ);
  route(lby + 0, J(50), RIG_ANNOUNCER_TZ);
  route(lby + 1, J(50), RIG_ANNOUNCER_AX);
  route(lby + 2, J(51), RIG_ANNOUNCER_TZ);
  route(lby + 3, J(51), RIG_ANNOUNCER_AX);
  route(RIG_ANNOUNCER_R_LID_CURVE, J(51), RIG_ANNOUNCER_AX);
  int32_t spread = 0;
  auto spread_route = [&](int32_t result, const REACH& reach) {
    const uint8_t joint = reach.joint[(spread * 7 + 3) % reach.count];
    const uint8_t component = static_cast<uint8_t>(spread % 6);
    route(result, joint, component);
    // The first three also move the next joint of their control.
    if (spread < 3) route(result, reach.joint[(spread * 7 + 4) % reach.count], component);
    ++spread;
  };
  for (int32_t g = 0; g < RIG_ANNOUNCER_VECTOR_GAINS; ++g)
    if (g != kJawGain)
      for (int32_t l = 0; l < 4; ++l) spread_route(RIG_ANNOUNCER_R_VECTOR_GAIN + 4 * g + l, VectorGainReach(g));
  for (int32_t g = 0; g < RIG_ANNOUNCER_SCALAR_GAINS; ++g) spread_route(RIG_ANNOUNCER_R_SCALAR_GAIN + g, ScalarGainReach(g));
  for (int32_t c = 1; c < kFirstLookCurve; ++c)
    for (int32_t l = 0; l < 4; ++l) spread_route(RIG_ANNOUNCER_R_VECTOR_CURVE + 4 * c + l, kReachJy);

  // Masks: the centre upper-face joint and the lids turn about x only.
  for (int32_t j = 0; j < RIG_ANNOUNCER_JOINTS; ++j) {
    const int32_t out = j + 35;
    f.mask[j] = out == 45 || (out >= 48 && out <= 51) ? 1 : 7;
  }

  // Terms: the jaw's own and control 398's four, then every other turning
  // or moving component of joints 36-61 eight or nine.
  int32_t t = 0;
  auto term = [&](uint8_t joint, uint8_t component, uint8_t form, float coefficient) {
    f.term[t++] = RIG_ANNOUNCER_TERM{joint, component, form, coefficient};
  };
  term(J(35), RIG_ANNOUNCER_AX, kFormC403, 0.789442f);
  term(J(35), RIG_ANNOUNCER_AX, kFormC404, 0.789442f);
  term(J(35), RIG_ANNOUNCER_AZ, kFormJxNegative, 2.76133f);
  term(J(35), RIG_ANNOUNCER_TY, kFormJyNegative, 0.074255f);
  term(J(35), RIG_ANNOUNCER_TY, kFormC384, 0.013506f);
  term(J(35), RIG_ANNOUNCER_TZ, kFormJyNegative, -0.35503f);
  term(J(35), RIG_ANNOUNCER_TZ, kFormC384, 0.938824f);
  term(J(43), RIG_ANNOUNCER_AX, kFormC398, 2.409338f);
  term(J(44), RIG_ANNOUNCER_AY, kFormC398, 0.900179f);
  term(J(46), RIG_ANNOUNCER_AX, kFormC398, 3.63435f);
  term(J(47), RIG_ANNOUNCER_AZ, kFormC398, 3.059158f);
  const int32_t explicit_terms = t;
  int32_t component_index = 0;
  for (int32_t j = 1; j < RIG_ANNOUNCER_JOINTS; ++j)
    for (int32_t c = 0; c < 6; ++c) {
      if (c < 3 && !(f.mask[j] >> c & 1)) continue;
      const int32_t count = component_index++ < 42 ? 9 : 8;
      int32_t form = (j * 13 + c * 29 + 7) % RIG_ANNOUNCER_FORMS;
      for (int32_t k = 0; k < count; form = (form + 5) % RIG_ANNOUNCER_FORMS) {
        bool used = false;
        for (int32_t e = 0; e < explicit_terms; ++e)
          used = used || (f.term[e].joint == j && f.term[e].component == c && f.term[e].form == form);
        if (used) continue;
        term(static_cast<uint8_t>(j), static_cast<uint8_t>(c), static_cast<uint8_t>(form),
             c < 3 ? rnd.Next(-6.0f, 6.0f) : rnd.Next(-0.6f, 0.6f));
        ++k;
      }
    }
  f.term[explicit_terms + 5].coefficient = 0.031218f;

  // Constants: the rest pose less what the routed results give at rest
  // (the curves of 411, 413 and jx); rest angles a few thousandths of a
  // degree or 0.
  for (int32_t j = 0; j < RIG_ANNOUNCER_JOINTS; ++j) {
    for (int32_t a = 0; a < 3; ++a) {
      const float r = rnd.Next(-1.0f, 1.0f);
      f.constant[j][a] = j == 0 || !(f.mask[j] >> a & 1) || r < 0.0f ? 0.0f : 0.004f * r;
    }
    for (int32_t a = 0; a < 3; ++a) f.constant[j][3 + a] = kRest[j][a];
  }
  for (int32_t r = 0; r < RIG_ANNOUNCER_ROUTES; ++r) {
    const RIG_ANNOUNCER_ROUTE& e = f.route[r];
    if (e.result >= RIG_ANNOUNCER_R_CURVE3 && e.result < RIG_ANNOUNCER_R_CURVE3 + 4)
      f.constant[e.joint][e.component] -= f.curve3_values[e.result - RIG_ANNOUNCER_R_CURVE3].y;
  }
  return f;
}

// The sums' vector layout of a set's terms and routes (RIG_ANNOUNCER_SUMS):
// components with the most terms first, so that the lanes of a group have
// about as many steps.
constexpr void PackSums(RIG_ANNOUNCER_FACE* f) {
  RIG_ANNOUNCER_SUMS& s = f->sums;
  s = RIG_ANNOUNCER_SUMS{};
  int32_t count[RIG_ANNOUNCER_COMPONENTS] = {};
  for (const RIG_ANNOUNCER_TERM& t : f->term) ++count[6 * t.joint + t.component];
  for (const RIG_ANNOUNCER_ROUTE& r : f->route) ++count[6 * r.joint + r.component];
  int32_t order[RIG_ANNOUNCER_COMPONENTS] = {};
  for (int32_t i = 0; i < RIG_ANNOUNCER_COMPONENTS; ++i) {
    int32_t at = i;
    while (at > 0 && count[order[at - 1]] < count[i]) {
      order[at] = order[at - 1];
      --at;
    }
    order[at] = i;
  }
  int32_t step = 0;
  for (int32_t g = 0; g < RIG_ANNOUNCER_SUM_GROUPS; ++g) {
    int32_t n = 0;
    for (int32_t l = 0; l < 4; ++l) {
      const int32_t i = 4 * g + l < RIG_ANNOUNCER_COMPONENTS ? 4 * g + l : 4 * g;
      s.component[g][l] = static_cast<uint8_t>(order[i]);
      n = count[order[i]] > n ? count[order[i]] : n;
    }
    s.first[g] = static_cast<int16_t>(step);
    for (int32_t k = step; k < step + n; ++k)
      for (int32_t l = 0; l < 4; ++l) {
        s.source[k][l] = RIG_ANNOUNCER_SUM_ZERO;
        s.coefficient[k][l] = -0.0f;
      }
    int32_t filled[4] = {};
    auto place = [&](int32_t component, int32_t source, float coefficient) {
      for (int32_t l = 0; l < 4; ++l)
        if (s.component[g][l] == component) {
          s.source[step + filled[l]][l] = static_cast<uint8_t>(source);
          s.coefficient[step + filled[l]][l] = coefficient;
          ++filled[l];
        }
    };
    for (const RIG_ANNOUNCER_TERM& t : f->term) place(6 * t.joint + t.component, t.form, t.coefficient);
    for (const RIG_ANNOUNCER_ROUTE& r : f->route)
      place(6 * r.joint + r.component, RIG_ANNOUNCER_FORMS + r.result, 1.0f);
    step += n;
  }
  s.first[RIG_ANNOUNCER_SUM_GROUPS] = static_cast<int16_t>(step);
}

constexpr RIG_ANNOUNCER_FACE Packed(RIG_ANNOUNCER_FACE f) {
  PackSums(&f);
  return f;
}

// Set A's face: eight joints set wider, eleven gain vectors a little off
// in one lane, 69 coefficients of their own.
constexpr RIG_ANNOUNCER_FACE MakeFaceA(const RIG_ANNOUNCER_FACE& b) {
  RIG_ANNOUNCER_FACE f = b;
  for (int32_t i = 0; i < 8; ++i) f.constant[kWider[i]][RIG_ANNOUNCER_TX] = kWiderX[i];
  constexpr int32_t kOff[11] = {0, 2, 4, 6, 8, 10, 12, 14, 15, 18, 20};
  for (int32_t g : kOff) Lane(f.gain_positive[g], g % 4) *= 0.998f;
  f.gain_positive[2].y = 0.255999f;
  RANDOM rnd{0x9E3779B9u};
  constexpr int32_t kExplicitTerms = 11;
  for (int32_t m = 0; m < 69; ++m) {
    RIG_ANNOUNCER_TERM& t = f.term[kExplicitTerms + 5 + 17 * m];
    t.coefficient = t.component < 3 ? rnd.Next(-6.0f, 6.0f) : rnd.Next(-0.6f, 0.6f);
  }
  f.term[kExplicitTerms + 5].coefficient = -0.705308f;
  return f;
}

// The announcer stands at its model's origin with its pelvis 96 cm up.
constexpr KZMATRIX kRoot = Translation(0.0f, 96.0f, 0.0f);

// Both sets: the neck's bearing gain 0.010064, the helper's 0.011111, no
// shoulder weight in partValues (partValues 0-14 are the face's).
constexpr RIG_BODY_TUNING kTuning = {
    0.010064f, 0.011111f, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

constexpr RIG_ANNOUNCER_FACE kFaceB = Packed(MakeFaceB());
static_assert(kFaceB.sums.first[RIG_ANNOUNCER_SUM_GROUPS] <= RIG_ANNOUNCER_SUM_STEPS, "the packed sums fit");
static_assert(kFaceB.route[RIG_ANNOUNCER_ROUTES - 1].result != 0xFF, "every route filled");
static_assert(kFaceB.term[RIG_ANNOUNCER_TERMS - 1].form != 0xFF, "every term filled");

// Set B's body: A's but for the neck's pitch factor, the ankle helpers'
// and the first two abdomen joints' reciprocals.
constexpr RIG_BODY_CONSTANTS MakeBodyB(const RIG_BODY_CONSTANTS& a) {
  RIG_BODY_CONSTANTS b = a;
  b.neck_pitch.gain = 0.01232f;
  for (RIG_BODY_LEG& leg : b.leg) leg.ankle_helper.reciprocal = 0.036693f;
  b.abdomen[0].reciprocal = b.abdomen[1].reciprocal = 0.031515f;
  return b;
}

}  // namespace announcer_rig_data_local

namespace ard = announcer_rig_data_local;

constexpr RIG_ANNOUNCER_DATA RIG_ANNOUNCER_A_DATA = {ard::kBodyA, ard::kTuning, ard::kRoot,
                                                     ard::Packed(ard::MakeFaceA(ard::kFaceB))};
constexpr RIG_ANNOUNCER_DATA RIG_ANNOUNCER_B_DATA = {ard::MakeBodyB(ard::kBodyA), ard::kTuning, ard::kRoot, ard::kFaceB};
