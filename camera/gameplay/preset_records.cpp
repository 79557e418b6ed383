// The data records of the gameplay-camera presets: made-up tuning in the
// ranges the solvers were laid out for (eye bases at the side line 3 to 5 m
// up, springs near critical damping so that an eye never swings past its
// clamp box), with the values the layouts fix for presets 6, 19, 20, 21,
// 22 and 25. Built on first use.
#include "camera/gameplay/gameplay_records.h"

#include "camera/gameplay/gameplay_presets.h"

namespace preset_records_local {

// Half extents in centimetres, x across and z along. Ranges written as minus half to plus half put
// a curve's middle value at the centre of the floor.
constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;

// A rule reading one input selector over a range into one component; the
// curve's three values at the range's start, middle and end.
GameplayRule Rule(int32_t code, int32_t operation, int32_t input, float from, float to, int32_t component,
                  CAMERA_CURVE3 curve) {
  // Starts zeroed, as the records do, so a rule slot that no builder fills keeps an enabled word
  // of 0.
  GameplayRule r{};
  r.input = code;
  r.modifier.enabled = 1;
  r.modifier.operation = operation;
  r.modifier.input1 = input;
  r.modifier.range1_start = from;
  r.modifier.range1_end = to;
  r.modifier.input2 = 0;
  r.modifier.component = component;
  r.modifier.curve = curve;
  return r;
}
// The same with no input: the curve's end value always.
GameplayRule Constant(int32_t code, int32_t operation, int32_t component, float value) {
  // Three equal curve values give the same result wherever the input falls in 0..1, so input
  // selector 0 has no effect on it.
  return Rule(code, operation, 0, 0.0f, 1.0f, component, {value, value, value});
}

// The axis numbers serve both as input selectors and as components, and they skip 2, so they can't
// be used as array indices.
enum : int32_t { kSet = 0, kInputPlus = 1, kOutputPlus = 2 };
enum : int32_t { kX = 1, kY = 3, kZ = 4 };

// The broadcast rules: the look-at at chest height, raised by half of
// what the followed point climbs above it (a shot arcing 6 m up stays in
// the picture), the eye sliding along the side line after the play, closer
// and tighter when the play is on the far side, and a little higher at the
// ends.
void BroadcastRules(GameplayRule* rules, float slide, float far_push, float far_zoom) {
  // At a height of 410, the middle of the range, the look-at is 260: the point has climbed 300
  // above 110 and the look-at 150.
  rules[0] = Rule(1, kSet, kY, 110.0f, 710.0f, kY, {110.0f, 260.0f, 410.0f});
  // With a slide of 900 the eye is 900 along when the play is 1432.56 along, so it trails the play
  // and stays nearer the centre.
  rules[1] = Rule(3, kSet, kZ, -kHalfLength, kHalfLength, kZ, {-slide, 0.0f, slide});
  // The side-line eye bases lie at negative x, which makes the positive end of this range the far
  // side and a positive push a move toward the play.
  rules[2] = Rule(3, kOutputPlus, kX, -kHalfWidth, kHalfWidth, kX, {-100.0f, 0.0f, far_push});
  rules[3] = Rule(5, kOutputPlus, kX, -kHalfWidth, kHalfWidth, kX, {-3.0f, 0.0f, far_zoom});
  // Reads z but writes y. Equal values at both ends with 0 between them lift the eye by the same
  // 40 at either end of the floor.
  rules[4] = Rule(3, kOutputPlus, kZ, -kHalfLength, kHalfLength, kY, {40.0f, 0.0f, 40.0f});
}

// Leaves every rule slot zeroed: the caller fills the rules, and may then replace the clamp or
// lean set here.
GameplayRigRecord RigBase(KZVECTOR4 eye, float focal) {
  GameplayRigRecord r{};
  r.enabled = 1;
  r.eye_base = eye;
  r.base_focal = focal;
  r.side_mode = 4;
  r.height_range = 120.0f;
  r.zoom_range = 8.0f;
  r.lean = 60.0f;
  r.lane_focal_offset = -2.0f;
  // After the leading 1 come low and high limits for x, y and z in turn. The box has to hold the
  // eye base plus what the rules add: a slide of 1000 fits inside 1150.
  r.clamp = {1, -1900.0f, -1000.0f, 250.0f, 950.0f, -1150.0f, 1150.0f};
  // Critical damping for a unit mass is twice the root of the stiffness: 2 x 8 = 16 here, 2 x 4 =
  // 8 for the focal spring. Change the two values of a pair together.
  r.look_stiffness = 64.0f;
  r.look_damping = 16.0f;
  r.look_ahead = 0.02f;
  r.eye_stiffness = 64.0f;
  r.eye_damping = 16.0f;
  r.focal_stiffness = 16.0f;
  r.focal_damping = 8.0f;
  return r;
}

// Takes the rules, lane offset and spring constants alone. Eye base, focal, clamp and lean are not
// in a variant, so switching variants leaves them as the working record has them.
GameplayRigVariant VariantOf(const GameplayRigRecord& r) {
  GameplayRigVariant v{};
  v.enabled = 1;
  v.lane_focal_offset = r.lane_focal_offset;
  for (int32_t i = 0; i < 32; ++i) v.rules[i] = r.rules[i];
  v.look_stiffness = r.look_stiffness;
  v.look_damping = r.look_damping;
  v.look_ahead = r.look_ahead;
  v.eye_stiffness = r.eye_stiffness;
  v.eye_damping = r.eye_damping;
  v.focal_stiffness = r.focal_stiffness;
  v.focal_damping = r.focal_damping;
  return v;
}

// Venue entries vary the eye a little by arena; variants 1 and 2 (a
// tighter, quicker shot in flight and a wider, softer lane view) are
// enabled for the arena's choice, the rest stay off.
GameplayRigCompound Compound(KZVECTOR4 eye, float focal, float slide) {
  // Zeroing switches every variant off; those set below get their enabled word from VariantOf,
  // directly or by copy.
  GameplayRigCompound c{};
  // Entry 0 is the eye and focal as passed. For the broadcast record, entry 7 gives x -1500 - 45 =
  // -1545, y 470 + 10 = 480 and focal 22.5. The pattern repeats every 12 entries.
  for (int32_t i = 0; i < 32; ++i)
    c.venues[i] = {{eye.x - 15.0f * static_cast<float>(i % 4), eye.y + 10.0f * static_cast<float>(i % 3), eye.z,
                    1.0f},
                   focal + 0.5f * static_cast<float>(i % 2)};
  c.working = RigBase(eye, focal);
  // Has to come before the variants are taken, since VariantOf copies the rules as they stand at
  // that moment.
  BroadcastRules(c.working.rules, slide, 200.0f, 6.0f);
  c.variants[0] = VariantOf(c.working);
  c.variants[1] = c.variants[0];
  c.variants[1].lane_focal_offset = 4.0f;
  // Still critically damped: 2 x 9 = 18. The softer eye of variant 2 keeps the ratio too, 2 x 7 =
  // 14.
  c.variants[1].look_stiffness = 81.0f;
  c.variants[1].look_damping = 18.0f;
  c.variants[2] = c.variants[0];
  c.variants[2].lane_focal_offset = -5.0f;
  c.variants[2].look_ahead = 0.005f;
  c.variants[2].eye_stiffness = 49.0f;
  c.variants[2].eye_damping = 14.0f;
  return c;
}

GameplayRigRecord Sideline(KZVECTOR4 eye, float focal, float slide) {
  GameplayRigRecord r = RigBase(eye, focal);
  BroadcastRules(r.rules, slide, 150.0f, 5.0f);
  // Lower and closer in than the RigBase box, and longer in z, so that the largest slide passed
  // in, 1100, stays inside.
  r.clamp = {1, -1700.0f, -900.0f, 150.0f, 800.0f, -1300.0f, 1300.0f};
  return r;
}

// Behind the locked player: canonical z runs toward the attacked basket at
// -z, so the eye stands on the +z side of him.
GameplayRigRecord PlayerLock() {
  // Only the height matters in this base; x and z are 0 because rules 1 and 2 place the eye
  // relative to the player.
  GameplayRigRecord r = RigBase({0.0f, 380.0f, 0.0f, 1.0f}, 30.0f);
  r.rules[0] = Constant(1, kSet, kY, 120.0f);
  r.rules[1] = Rule(3, kInputPlus, 0, 0.0f, 1.0f, kX, {0.0f, 0.0f, 0.0f});
  r.rules[2] = Rule(3, kInputPlus, 0, 0.0f, 1.0f, kZ, {700.0f, 700.0f, 700.0f});
  // Slots 3 to 6 stay zeroed between these rules and the first three.
  r.rules[7] = Rule(7, kSet, kZ, -kHalfLength, kHalfLength, kZ, {120.0f, 80.0f, 40.0f});
  r.rules[8] = Rule(8, kSet, kZ, -kHalfLength, kHalfLength, kZ, {100.0f, 60.0f, 20.0f});
  r.lean = 0.0f;
  // Symmetric in x, as the player may be on either side. With him at the +z end the eye would
  // stand at 1432.56 + 700 = 2132.56, and the box holds it at 2100.
  r.clamp = {1, -1300.0f, 1300.0f, 200.0f, 900.0f, -2100.0f, 2100.0f};
  return r;
}

GameplayBoxRecord Box(float eye_x, float low, float high, float focal_lo, float focal_hi) {
  GameplayBoxRecord r{};
  r.box_x[0] = -kHalfWidth;
  r.box_x[1] = kHalfWidth;
  r.box_y[0] = 0.0f;
  r.box_y[1] = 300.0f;
  r.look_box_z[0] = r.eye_box_z[0] = -kHalfLength;
  r.look_box_z[1] = r.eye_box_z[1] = kHalfLength;
  r.look_x = {-500.0f, 0.0f, 500.0f};
  r.look_y = {100.0f, 110.0f, 130.0f};
  r.look_z = {-1150.0f, 0.0f, 1150.0f};
  r.eye_x = {eye_x - 50.0f, eye_x, eye_x + 50.0f};
  // Flat curves: the height limits don't vary with the place in the box.
  r.eye_y_low = {low, low, low};
  r.eye_y_high = {high, high, high};
  r.eye_z = {-800.0f, 0.0f, 800.0f};
  r.focal_range[0] = focal_lo;
  r.focal_range[1] = focal_hi;
  // The lane range is wider-angled and 2 narrower than the normal one: 20..30 becomes 18..26.
  r.lane_focal_range[0] = focal_lo - 2.0f;
  r.lane_focal_range[1] = focal_hi - 4.0f;
  r.focal_x = {-2.0f, 0.0f, 4.0f};
  r.focal_z = {3.0f, 0.0f, 3.0f};
  r.look_ahead = {50.0f, 80.0f, 30.0f};
  r.eye_stiffness = 36.0f;
  r.eye_damping = 12.0f;
  r.focal_stiffness = 16.0f;
  r.focal_damping = 8.0f;
  return r;
}

GameplayOrbitBoxRecord Baseline(float near, float far, float focal) {
  GameplayOrbitBoxRecord r{};
  r.box_x[0] = -kHalfWidth;
  r.box_x[1] = kHalfWidth;
  r.box_z[0] = -kHalfLength;
  r.box_z[1] = kHalfLength;
  // The low curve is built from far and the high one from near. For 700 and 1100 that gives 1300,
  // 1200, 1100 against 900, 800, 700.
  r.distance_low = {far + 200.0f, far + 100.0f, far};
  r.distance_high = {near + 200.0f, near + 100.0f, near};
  r.heading = {-30.0f, 0.0f, 30.0f};
  r.heading_weight = {1.0f, 1.0f, 1.0f};
  r.pitch_low = {12.0f, 14.0f, 16.0f};
  r.pitch_high = {24.0f, 26.0f, 28.0f};
  r.lane_distance = near + 100.0f;
  r.lane_pitch = 20.0f;
  r.focal = focal;
  r.blend_time = 1.0f;
  r.direction_delay = 0.5f;
  return r;
}

GameplayOrbitRecord Orbit() {
  GameplayOrbitRecord r{};
  r.x_range[0] = -800.0f;
  r.x_range[1] = 800.0f;
  r.y_range[0] = 150.0f;
  r.y_range[1] = 300.0f;
  r.z_range[0] = -1500.0f;
  r.z_range[1] = 1500.0f;
  // High zoom is the shorter distance, so these values stay below the low-zoom ones.
  r.distance_high_zoom = {500.0f, 600.0f, 500.0f};
  r.distance_low_zoom = {800.0f, 900.0f, 800.0f};
  r.look_height = {200.0f, 220.0f, 240.0f};
  r.pitch_low = {12.0f, 13.0f, 18.0f};
  r.pitch_high = {17.0f, 18.0f, 23.0f};
  r.lane_distance = 600.0f;
  r.lane_pitch[0] = 12.0f;
  r.lane_pitch[1] = 17.0f;
  r.focal = 35.0f;
  return r;
}

// The flag changes the spread's start, the three focal curves and z_split; all else is common to
// both records.
GameplaySideRecord Side(int32_t wide) {
  GameplaySideRecord r{};
  r.x_range[0] = -600.0f;
  r.x_range[1] = 400.0f;
  r.y_range[0] = 200.0f;
  r.y_range[1] = 600.0f;
  r.z_range[0] = -900.0f;
  r.z_range[1] = 900.0f;
  r.a = {-400.0f, -100.0f, 200.0f};
  r.b = {100.0f, 120.0f, 150.0f};
  r.c = {150.0f, 0.0f, -200.0f};
  r.d = {-1100.0f, 0.0f, 1100.0f};
  r.spread[0] = wide ? 300.0f : 200.0f;
  r.spread[1] = 2000.0f;
  r.eye_x = {-1800.0f, -1700.0f, -1600.0f};
  r.eye_y = {750.0f, 950.0f, 1000.0f};
  r.eye_z = {0.0f, 0.0f, 0.0f};
  r.focal_x = wide ? CAMERA_CURVE3{65.0f, 65.0f, 70.0f} : CAMERA_CURVE3{60.0f, 60.0f, 65.0f};
  r.focal_z = wide ? CAMERA_CURVE3{70.0f, 65.0f, 70.0f} : CAMERA_CURVE3{65.0f, 60.0f, 65.0f};
  // Focal falls as the spread grows, to keep the picture open. In the standard record a spread of
  // 200 gives 65, the midpoint 1100 gives 33 and 2000 gives 27.
  r.focal_spread = wide ? CAMERA_CURVE3{70.0f, 38.0f, 33.0f} : CAMERA_CURVE3{65.0f, 33.0f, 27.0f};
  r.x_split = {0.5f, 0.5f, 0.5f};
  r.z_split = wide ? CAMERA_CURVE3{0.5f, 0.48f, 0.46f} : CAMERA_CURVE3{0.5f, 0.46f, 0.44f};
  r.push = {-100.0f, 200.0f, 200.0f};
  r.push_limit = {200.0f, 50.0f, 0.0f};
  r.look_stiffness = r.eye_stiffness = r.focal_stiffness = 64.0f;
  r.look_damping = r.eye_damping = r.focal_damping = 16.0f;
  r.height_range = 100.0f;
  r.zoom_range = 10.0f;
  return r;
}

// The two tables point into this same object, so a copy would still point at the original's
// records.
struct RECORDS {
  GameplayRigCompound broadcast, venue_high, venue_low;
  GameplayRigRecord sideline, sideline_low, sideline_wide, street, lock;
  GameplayBoxRecord courtside, end_zone, stadium, press_row, dunk_rail, upper_deck, contest_floor;
  GameplayOrbitBoxRecord baseline, baseline_high, drill_high, drill_low, drill, drill_wide;
  GameplayOrbitRecord orbit;
  GameplayFixedRecord fixed;
  GameplayRearRecord rear;
  GameplaySideRecord side, side_wide;
  GameplayFirstPersonRecord first_person;
  const void* standard[CAMERA_PRESET_COUNT];
  const void* wide[CAMERA_PRESET_COUNT];
};

RECORDS* Build() {
  // Static storage keeps the addresses handed out valid for the rest of the run.
  static RECORDS r;
  r.broadcast = Compound({-1500.0f, 470.0f, 0.0f, 1.0f}, 22.0f, 900.0f);
  r.venue_high = Compound({-1700.0f, 720.0f, 0.0f, 1.0f}, 26.0f, 700.0f);
  r.venue_low = Compound({-1300.0f, 300.0f, 0.0f, 1.0f}, 20.0f, 1000.0f);
  // Can follow Compound because variants hold no clamp. A change to rules or springs made here
  // would not reach the variants already taken.
  r.venue_high.working.clamp = {1, -1900.0f, -1200.0f, 400.0f, 1000.0f, -1150.0f, 1150.0f};
  r.sideline = Sideline({-1100.0f, 320.0f, 0.0f, 1.0f}, 20.0f, 1000.0f);
  r.sideline_low = Sideline({-1000.0f, 220.0f, 0.0f, 1.0f}, 16.0f, 1100.0f);
  r.sideline_wide = Sideline({-1400.0f, 500.0f, 0.0f, 1.0f}, 14.0f, 800.0f);
  r.street = Sideline({-900.0f, 280.0f, 0.0f, 1.0f}, 18.0f, 1000.0f);
  r.lock = PlayerLock();
  r.courtside = Box(-1000.0f, 180.0f, 400.0f, 20.0f, 30.0f);
  r.end_zone = Box(-1200.0f, 300.0f, 600.0f, 22.0f, 34.0f);
  r.stadium = Box(-1800.0f, 700.0f, 1000.0f, 30.0f, 44.0f);
  r.press_row = Box(-1300.0f, 250.0f, 450.0f, 22.0f, 32.0f);
  r.dunk_rail = Box(-900.0f, 150.0f, 350.0f, 18.0f, 26.0f);
  r.upper_deck = Box(-1900.0f, 800.0f, 1100.0f, 32.0f, 46.0f);
  r.contest_floor = Box(-800.0f, 160.0f, 300.0f, 16.0f, 24.0f);
  r.baseline = Baseline(700.0f, 1100.0f, 30.0f);
  r.baseline_high = Baseline(900.0f, 1300.0f, 28.0f);
  r.baseline_high.pitch_low = {20.0f, 22.0f, 24.0f};
  r.baseline_high.pitch_high = {32.0f, 34.0f, 36.0f};
  r.drill_high = Baseline(800.0f, 1200.0f, 26.0f);
  r.drill_low = Baseline(600.0f, 900.0f, 32.0f);
  r.drill = Baseline(700.0f, 1000.0f, 28.0f);
  // A copy by value, so baseline must be built first and the new focal leaves it untouched.
  r.drill_wide = r.baseline;
  r.drill_wide.focal = 24.0f;
  r.orbit = Orbit();
  r.fixed = {45.0f, 50.0f, 100.0f, 28.0f, 0.08f};
  r.rear = {45.0f, 100.0f, 28.0f};
  r.side = Side(0);
  r.side_wide = Side(1);
  r.first_person = {35.0f, 64.0f, 16.0f, 64.0f, 16.0f, 64.0f, 16.0f};
  // Position is the preset number, so the order must not change. Presets 16 and 23 share one
  // record, as do 21 and 22, and 26 has none.
  const void* standard[CAMERA_PRESET_COUNT] = {
      &r.broadcast,   &r.venue_high,    &r.venue_low,   &r.sideline,  &r.sideline_low, &r.baseline,
      &r.orbit,       &r.lock,          &r.courtside,   &r.sideline_wide, &r.end_zone, &r.stadium,
      &r.press_row,   &r.baseline_high, &r.dunk_rail,   &r.upper_deck, &r.drill_high,  &r.drill_low,
      &r.contest_floor, &r.fixed,       &r.rear,        &r.side,      &r.side,         &r.drill_high,
      &r.drill_wide,  &r.first_person,  nullptr,        &r.street};
  for (int32_t i = 0; i < CAMERA_PRESET_COUNT; ++i) r.standard[i] = r.wide[i] = standard[i];
  // Must follow the loop, which would otherwise overwrite it. These two are the only presets whose
  // wide record differs.
  r.wide[21] = r.wide[22] = &r.side_wide;
  return &r;
}

}  // namespace preset_records_local

// The record's type depends on the preset, and the caller must cast to the matching one. Null
// comes back for a number out of range and also for preset 26. The first call builds all records,
// even if its number is out of range.
const void* Camera_GetPresetRecord(int32_t preset, int32_t wide) {
  static const preset_records_local::RECORDS* records = preset_records_local::Build();
  if (preset < 0 || preset >= CAMERA_PRESET_COUNT) return nullptr;
  return wide ? records->wide[preset] : records->standard[preset];
}
