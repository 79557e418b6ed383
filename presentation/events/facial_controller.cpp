/*
 * Runs facial clips on three timed channels and turns them into morph values for a head model. The
 * update advances the channels and builds a pose, which names rows, times and weights instead of
 * holding sampled values. Poses can be blended, packed into small keys and unpacked, or resolved
 * from names, and evaluating one samples its curve animations through nested blends. The clip
 * table's animations must be loaded before named rows can start, and the morph indices, shared by
 * all heads, must be bound before values are written.
 */
#include "presentation/events/facial_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/user_input.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace facial_controller_local {
static_assert(FACIAL_EXPRESSION_RESOURCE_TYPE == CURVEANIM_RESOURCE_TYPE, "expressions are curve animations");

constexpr float kFramesPerSecond = 60.0f;
// The triangle peaks at 1, so the gain with the cap at 1 holds the full blink for about the middle
// quarter of its length instead of for one instant.
constexpr float kBlinkGain = 1.34f;
constexpr float kGazeStep = 0.1f;
// The goals of the two look weights for gaze modes 0, 1 and 2. A goal of -0.5 lies below the clamp
// on purpose: easing towards 0 itself would come ever closer without arriving, while this way a
// weight of 1 reaches exactly 0 in 11 updates, which the test that clears the look flag needs.
constexpr float kGazeX[3] = {-0.5f, 1.0f, 1.0f};
constexpr float kGazeY[3] = {-0.5f, -0.5f, 1.0f};
// Sampling works in buffers of every channel an animation can have.
constexpr int32_t kMaxChannels = int32_t(CURVEANIM_MAX_CHANNELS);

// The order is a contract: entry i belongs to float channel i of the sampled expressions and to
// slot i of the binding. Moving an entry would drive the wrong morph.
constexpr uint32_t kParameterNames[FACIAL_PARAMETER_COUNT] = {
    0x276aaed8u, 0xf97dca14u, 0xd69472e6u, 0xb4b72161u, 0xc166b900u, 0x3770fd76u, 0xc2b6ddadu,
    0xf5dec1bfu, 0xeb37ac93u, 0xeb080f9du, 0x1e1121e8u, 0x935e1ae2u, 0x08d951b3u, 0xd5bbf82fu,
    0x347d9d3au, 0xc68c31c2u, 0x5767df55u, 0xc06a181fu, 0xdc127821u, 0xbfcf8338u};

// One binding serves every head: the first user fills the indices and later ones are compared with
// them. An index of -1 marks a parameter the model does not have.
struct PARAMETER_BINDING {
  int32_t users;
  int32_t indices[FACIAL_PARAMETER_COUNT];
};
PARAMETER_BINDING binding = {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

const FACE_CLIP* Row(int32_t expression) {
  if (expression < 0 || expression >= FACE_CLIP_COUNT) return nullptr;
  return &TeamAI_GetFaceClipTable()[expression];
}


// Half away from zero (std::round's rule) into the range.
int32_t Round(float v, int32_t lo, int32_t hi) {
  // A NaN passes through a clamp unchanged, and converting it to an integer is undefined, so it is
  // caught first. Clamping before the conversion keeps large values representable as well.
  if (std::isnan(v)) return 0;
  const float r = std::round(std::clamp(v, float(lo), float(hi)));
  return int32_t(r);
}
int32_t Truncate(float v, int32_t lo, int32_t hi) {
  if (std::isnan(v)) return 0;
  return int32_t(std::clamp(v, float(lo), float(hi)));
}

void Rest(float* floats, KZMATRIX* transforms, int32_t float_count, int32_t transform_count) {
  for (int32_t i = 0; floats && i < float_count; ++i) floats[i] = 0.0f;
  if (transforms) Util_SetIdentityMatrices(transform_count, &transforms[0].m[0][0]);
}

// A triangle over the channel's default length: 0 at both ends, 1 halfway.
float Triangle(float time, float length) {
  // A row without a length gives 0 instead of a division by zero. With length 0.2, time 0.05 gives
  // 0.5 and time 0.1 gives 1.
  if (length <= 0.0f) return 0.0f;
  return 1.0f - std::fabs(2.0f * time / length - 1.0f);
}

// The signed peak of the eye offset for a dart row; the sign picks the side, and rows not listed
// take 0.5.
float EyeScale(int32_t row) {
  switch (row) {
    case 2: return -0.5f;
    case 4: return -0.18f;
    case 5: return 0.18f;
    default: return 0.5f;
  }
}

void Put16(uint8_t* at, uint32_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}
uint32_t Get16(const uint8_t* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8; }
// The step through int16_t brings the sign back: bytes FF FF read as 65535 and become -1.
int32_t GetS16(const uint8_t* at) { return int32_t(int16_t(uint16_t(Get16(at)))); }

// The first row of the table in use named `name`, -1 for none.
int32_t FindRow(uint32_t name) {
  const FACE_CLIP* table = TeamAI_GetFaceClipTable();
  for (int32_t r = 0; r < FACE_CLIP_COUNT; ++r)
    if (table[r].name_hash == name) return r;
  return -1;
}

// Finds one side of a named pair: its row and its time within the row.
bool ResolveSide(uint32_t name, float time, int32_t* row, float* out_time) {
  const int32_t r = FindRow(name);
  // Both outputs stay untouched when the name is not found; the callers rely on the return value.
  if (r < 0) return false;
  *row = r;
  *out_time = std::clamp(time, 0.0f, Presentation_GetExpressionLength(r));
  return true;
}

const GFX_MODEL* ModelOf(const GFX_SCENE_INSTANCE* instance) {
  if (!instance || instance->part_count <= 0 || !instance->parts) return nullptr;
  // The first part's model stands for the whole instance.
  return reinterpret_cast<const GFX_SCENE_PART*>(instance->Parts())->model.get();
}

// A bound record's part pointers are window offsets (low bit clear); a
// stored one's are self-relative (low bit set): only bound records sample.
bool IsBound(const CURVEANIM_RECORD* r) {
  for (uint32_t offset : {r->curves.offset, r->keys.offset, r->tangents.offset, r->times.offset})
    if (offset & 1u) return false;
  return true;
}

bool FacesShown() { return !Overlay_IsPresentationBlocked() && GameMode_GetPlayerDetailLevel() == 2; }
}  // namespace facial_controller_local

namespace FCL = facial_controller_local;

void Presentation_LoadExpressionAnimations() {
  FACE_CLIP* table = TeamAI_GetFaceClipTable();
  for (int32_t r = 0; r < FACE_CLIP_COUNT; ++r) {
    // Cleared before the search, so a row whose resource is missing or refused does not keep a
    // pointer from an earlier load.
    table[r].animation = nullptr;
    if (!table[r].name_hash) continue;
    KZRESOURCECONTEXT* context = nullptr;
    RESOURCE_ITEM* item = Util_FindResourceItem(0, table[r].name_hash, CURVEANIM_RESOURCE_TYPE, &context);
    if (!item || !context || !context->header) continue;
    uint32_t size = 0;
    const uint8_t* data = Util_GetItemDataExtent(context->header, item, CURVEANIM_DATA_KIND, &size);
    // Only a record the curve handler checked and bound is taken.
    if (!data || size < sizeof(CURVEANIM_RECORD) || !Anim_CheckCurveAnimation(data, size)) continue;
    const auto* record = reinterpret_cast<const CURVEANIM_RECORD*>(data);
    // The table keeps a pointer to the record, not a copy, so the unload has to run before the
    // resource's memory goes away.
    if (FCL::IsBound(record)) table[r].animation = record;
  }
}

void Presentation_UnloadExpressionAnimations() {
  FACE_CLIP* table = TeamAI_GetFaceClipTable();
  for (int32_t r = 0; r < FACE_CLIP_COUNT; ++r) table[r].animation = nullptr;
}

void Presentation_ResetFacialController(FACIAL_CONTROLLER* c) {
  if (!c) return;
  *c = FACIAL_CONTROLLER{};
  // The fourth component of a look target is 1 by convention here, as the override and the
  // unpacking set it too.
  c->pose.look_target[3] = 1.0f;
  c->fade_pose.look_target[3] = 1.0f;
}

// Starts a row on the channel its layer names and replaces whatever ran there, without calling the
// old clip's callback. Returns 0 with the controller unchanged when the start is refused.
int32_t Presentation_SetFacialExpression(FACIAL_CONTROLLER* c, int32_t expression, FACIAL_DONE_CALLBACK done,
                                         void* argument, float start_time, float value) {
  const FACE_CLIP* row = FCL::Row(expression);
  if (!c || !row) return 0;
  // A named row needs its animation. A row without a name may start without one: it still runs its
  // time, which is all that blinks and eye darts use.
  if (row->name_hash && !row->animation) return 0;
  const int32_t k = std::clamp(row->layer, 0, 2);
  FACIAL_CHANNEL& ch = c->channels[k];
  ch.expression = expression;
  ch.done = done;
  ch.argument = argument;
  ch.time = std::clamp(start_time, 0.0f, Presentation_GetExpressionLength(expression));
  ch.value = value;
  ch.wrapped = 0;
  ch.active = 1;
  // Freezes the pose shown now as the source of the cross-fade. The played mark is copied along
  // because before the first expression there is nothing to fade from, and the reset pose must not
  // be blended in.
  if (k == FACIAL_CHANNEL_EXPRESSION) {
    c->fade_played = c->played;
    c->fade_pose = c->pose;
  }
  return 1;
}

void Presentation_UpdateFacialController(FACIAL_CONTROLLER* c, const float* look_override, float dt,
                                         FACIAL_POSE* pose_out) {
  if (!c) return;
  for (FACIAL_CHANNEL& ch : c->channels) {
    if (!ch.active) continue;
    ch.time += dt;
    const float length = Presentation_GetExpressionLength(ch.expression);
    // With length 1.0, time 0.98 and dt 0.04 the excess is 0.02: a looping row goes on at 0.02, so
    // no time is lost, and any other row stops at 1.0. Landing exactly on the end still counts as
    // playing.
    const float over = ch.time - length;
    if (over <= 0.0f) continue;
    const FACE_CLIP* row = FCL::Row(ch.expression);
    if (row && row->loops) {
      ch.time = over;
      ch.wrapped = 1;
    } else {
      ch.time = length;
      // Cleared before the callback, which may start a new clip on this same channel. The other
      // way round, the new clip would be switched off at once.
      ch.active = 0;
      if (ch.done) ch.done(ch.argument);
    }
  }
  FACIAL_POSE& p = c->pose;
  const FACIAL_CHANNEL& expression = c->channels[FACIAL_CHANNEL_EXPRESSION];
  // When nothing plays, pair 0 keeps the row and time of the last active update, so the face holds
  // its last expression instead of dropping to rest.
  if (expression.active) {
    p.pairs[0].expression_a = expression.expression;
    p.pairs[0].time_a = expression.time;
  }
  const int32_t m = std::clamp(c->gaze_mode, 0, 2);
  // The weights move a tenth of the remaining way per update, whatever dt is.
  p.look_x = std::clamp(p.look_x + (FCL::kGazeX[m] - p.look_x) * FCL::kGazeStep, 0.0f, 1.0f);
  p.look_y = std::clamp(p.look_y + (FCL::kGazeY[m] - p.look_y) * FCL::kGazeStep, 0.0f, 1.0f);
  if (look_override) {
    p.look_target[0] = look_override[0];
    p.look_target[1] = look_override[1];
    p.look_target[2] = look_override[2];
    p.look_target[3] = 1.0f;
    p.look_flag = 1;
  } else if (p.look_x == 0.0f && p.look_y == 0.0f) {
    p.look_flag = 0;
  }
  p.pairs[0].blend = 0.0f;
  p.pair_blend = 0.0f;
  if (expression.active) {
    // The channel's value is the fade time. With 0.2 and a time of 0.05 the old expression still
    // weighs 0.75. After a loop the time is small again, so the wrapped mark keeps the fade from
    // running a second time, and a fade time of 0 fails the comparison before it could divide.
    if (c->fade_played && !expression.wrapped && expression.time < expression.value) {
      p.pairs[0].expression_b = c->fade_pose.pairs[0].expression_a;
      p.pairs[0].time_b = c->fade_pose.pairs[0].time_a;
      p.pairs[0].blend = 1.0f - expression.time / expression.value;
    }
    c->played = 1;
  }
  const FACIAL_CHANNEL& blink = c->channels[FACIAL_CHANNEL_BLINK];
  const FACE_CLIP* blink_row = FCL::Row(blink.expression);
  p.blink = blink.active && blink_row
                ? std::fmin(1.0f, FCL::Triangle(blink.time, blink_row->default_duration) * FCL::kBlinkGain)
                : 0.0f;
  const FACIAL_CHANNEL& dart = c->channels[FACIAL_CHANNEL_EYE_DART];
  const FACE_CLIP* dart_row = FCL::Row(dart.expression);
  p.eye_offset = dart.active && dart_row
                     ? FCL::Triangle(dart.time, dart_row->default_duration) * FCL::EyeScale(dart.expression)
                     : 0.0f;
  if (pose_out) *pose_out = p;
}

// Without a row or an animation the result is rest: zeros and identity matrices. Either output may
// be null.
void Presentation_SampleExpression(int32_t expression, float time, KZMATRIX* transforms, float* floats,
                                   int32_t float_count, int32_t transform_count) {
  float_count = std::clamp(float_count, 0, FCL::kMaxChannels);
  transform_count = std::clamp(transform_count, 0, FCL::kMaxChannels);
  const FACE_CLIP* row = FCL::Row(expression);
  if (!row || !row->animation) {
    FCL::Rest(floats, transforms, float_count, transform_count);
    return;
  }
  // The animation may have more channels than the caller asks for, so it is sampled into full-size
  // buffers and just the requested part is copied out.
  float values[FCL::kMaxChannels];
  KZMATRIX matrices[FCL::kMaxChannels];
  // Channels the animation does not write keep these rest values instead of stack contents.
  FCL::Rest(values, matrices, FCL::kMaxChannels, FCL::kMaxChannels);
  // Time is cut to a whole frame: 0.51 s is 30.6 frames and samples frame 30.
  Anim_SampleCurveAnimation(row->animation, std::trunc(time * FCL::kFramesPerSecond), matrices, values);
  if (floats) std::memcpy(floats, values, sizeof(float) * size_t(float_count));
  if (transforms) std::memcpy(transforms, matrices, sizeof(KZMATRIX) * size_t(transform_count));
}

// Blends the second set into the first, in place. The counts are not clamped here, so the callers
// do it, and the arrays must hold that many entries.
void Presentation_BlendExpressionSamples(float g, const float* floats2, const KZMATRIX* transforms2, float* floats,
                                         KZMATRIX* transforms, int32_t float_count, int32_t transform_count) {
  for (int32_t i = 0; i < float_count; ++i) floats[i] += g * (floats2[i] - floats[i]);
  for (int32_t i = 0; i < transform_count; ++i) {
    float t[3];
    // The translation row is blended smoothly, but the rest of the matrix switches at the halfway
    // point, since mixing rotations element by element would distort them. The blended row is
    // worked out first because the switch overwrites it.
    for (int32_t k = 0; k < 3; ++k) t[k] = transforms[i].m[3][k] + g * (transforms2[i].m[3][k] - transforms[i].m[3][k]);
    if (g >= 0.5f) transforms[i] = transforms2[i];
    for (int32_t k = 0; k < 3; ++k) transforms[i].m[3][k] = t[k];
  }
}

void Presentation_BlendInExpression(int32_t expression, float time, float g, KZMATRIX* transforms, float* floats,
                                    int32_t float_count, int32_t transform_count) {
  // The local buffers have a fixed size, so larger counts are cut down before anything is sampled
  // into them.
  float_count = std::clamp(float_count, 0, FCL::kMaxChannels);
  transform_count = std::clamp(transform_count, 0, FCL::kMaxChannels);
  alignas(16) float f2[FCL::kMaxChannels];
  alignas(16) KZMATRIX t2[FCL::kMaxChannels];
  Presentation_SampleExpression(expression, time, t2, f2, float_count, transform_count);
  Presentation_BlendExpressionSamples(g, f2, t2, floats, transforms, float_count, transform_count);
}

// The exact ends 0 and 1 sample one side alone, which saves work and means the unused side need
// not hold a valid row.
void Presentation_EvaluateExpressionPair(const FACIAL_PAIR* pair, KZMATRIX* transforms, float* floats,
                                         int32_t float_count, int32_t transform_count) {
  if (pair->blend == 0.0f) {
    Presentation_SampleExpression(pair->expression_a, pair->time_a, transforms, floats, float_count, transform_count);
  } else if (pair->blend == 1.0f) {
    Presentation_SampleExpression(pair->expression_b, pair->time_b, transforms, floats, float_count, transform_count);
  } else {
    Presentation_SampleExpression(pair->expression_a, pair->time_a, transforms, floats, float_count, transform_count);
    Presentation_BlendInExpression(pair->expression_b, pair->time_b, pair->blend, transforms, floats, float_count,
                                   transform_count);
  }
}

// Evaluates the pair into local buffers first and then blends the finished result, so the pair's
// own blend is settled before g is applied.
void Presentation_BlendInExpressionPair(const FACIAL_PAIR* pair, float g, KZMATRIX* transforms, float* floats,
                                        int32_t float_count, int32_t transform_count) {
  float_count = std::clamp(float_count, 0, FCL::kMaxChannels);
  transform_count = std::clamp(transform_count, 0, FCL::kMaxChannels);
  alignas(16) float f2[FCL::kMaxChannels];
  alignas(16) KZMATRIX t2[FCL::kMaxChannels];
  Presentation_EvaluateExpressionPair(pair, t2, f2, float_count, transform_count);
  Presentation_BlendExpressionSamples(g, f2, t2, floats, transforms, float_count, transform_count);
}

void Presentation_EvaluateFacialPose(const FACIAL_POSE* pose, float* floats, KZMATRIX* transforms,
                                     int32_t float_count, int32_t transform_count) {
  float_count = std::clamp(float_count, 0, FCL::kMaxChannels);
  transform_count = std::clamp(transform_count, 0, FCL::kMaxChannels);
  if (!pose) {
    FCL::Rest(floats, transforms, float_count, transform_count);
    return;
  }
  // Works like the pair one level up: at 0 or 1 a single pair is evaluated, in between both are,
  // which can take four samples in all.
  if (pose->pair_blend == 1.0f) {
    Presentation_EvaluateExpressionPair(&pose->pairs[1], transforms, floats, float_count, transform_count);
    return;
  }
  Presentation_EvaluateExpressionPair(&pose->pairs[0], transforms, floats, float_count, transform_count);
  if (pose->pair_blend != 0.0f)
    Presentation_BlendInExpressionPair(&pose->pairs[1], pose->pair_blend, transforms, floats, float_count,
                                       transform_count);
}

// Builds a pose that holds both inputs' first pairs side by side with x between them, so no curves
// are sampled here. The inputs' own second pairs and pair blends are not carried over.
void Presentation_BlendFacialPoses(const FACIAL_POSE* a, const FACIAL_POSE* b, FACIAL_POSE* out, float x) {
  // The result is built in a local copy and stored at the end, so out may be the same pose as a or
  // b.
  FACIAL_POSE r = *a;
  const auto lerp = [x](float p, float q) { return p + (q - p) * x; };
  if (a->look_flag == b->look_flag) {
    r.look_flag = a->look_flag;
    for (int32_t k = 0; k < 4; ++k) r.look_target[k] = lerp(a->look_target[k], b->look_target[k]);
    r.look_x = lerp(a->look_x, b->look_x);
    r.look_y = lerp(a->look_y, b->look_y);
  } else {
    // When one pose looks and the other does not, the target is taken whole from the one that
    // looks and its weights are scaled instead. Blending targets would pull the eyes towards a
    // point nobody looks at. With a looking, look_x 0.8 and x 0.25 the result is 0.6.
    const bool from_a = a->look_flag != 0;
    const FACIAL_POSE* lit = from_a ? a : b;
    const float scale = from_a ? 1.0f - x : x;
    r.look_flag = 1;
    for (int32_t k = 0; k < 4; ++k) r.look_target[k] = lit->look_target[k];
    r.look_x = lit->look_x * scale;
    r.look_y = lit->look_y * scale;
  }
  r.blink = lerp(a->blink, b->blink);
  r.eye_offset = lerp(a->eye_offset, b->eye_offset);
  r.pairs[0] = a->pairs[0];
  r.pairs[1] = b->pairs[0];
  r.pair_blend = x;
  *out = r;
}

// Writes 20 bytes, low byte first: the packed word, two times, three target coordinates, blend,
// eye offset and blink. Just the first pair is stored, so a pose made by blending two others loses
// its second one.
void Presentation_PackFacialPose(FACIAL_POSE_KEY* key, const FACIAL_POSE* pose) {
  const FACIAL_PAIR& p = pose->pairs[0];
  const uint32_t a = uint32_t(std::clamp(p.expression_a, 0, 511));
  const uint32_t b = uint32_t(std::clamp(p.expression_b, 0, 511));
  const uint32_t lx = uint32_t(FCL::Round(pose->look_x * 127.0f, 0, 127));
  const uint32_t ly = uint32_t(FCL::Round(pose->look_y * 127.0f, 0, 127));
  // The fields take 9, 9, 7 and 7 bits and fill the word exactly, so the clamps above matter: a
  // larger value would spill into its neighbour. Rows 3 and 1 with look_x 1 and look_y 0 give 3 +
  // 512 + 33292288.
  const uint32_t word = a | b << 9 | lx << 18 | ly << 25;
  uint8_t* k = key->bytes;
  for (int32_t i = 0; i < 4; ++i) k[i] = uint8_t(word >> (8 * i));
  // Times are kept in whole sixtieths of a second, the step the sampling uses: 1.51 s is stored as
  // 90 and comes back as 1.5. The field ends at 65535, about 1092 s.
  FCL::Put16(k + 4, uint32_t(FCL::Truncate(p.time_a * 60.0f, 0, 65535)));
  FCL::Put16(k + 6, uint32_t(FCL::Truncate(p.time_b * 60.0f, 0, 65535)));
  int32_t target[3];
  for (int32_t i = 0; i < 3; ++i) target[i] = FCL::Round(pose->look_target[i], -32768, 32767);
  // A target that rounds to nothing would unpack as no target: the set
  // flag keeps one.
  if (pose->look_flag && !target[0] && !target[1] && !target[2]) target[1] = 1;
  for (int32_t i = 0; i < 3; ++i) FCL::Put16(k + 8 + 2 * i, uint32_t(uint16_t(int16_t(target[i]))));
  FCL::Put16(k + 14, uint32_t(FCL::Round(p.blend * 65535.0f, 0, 65535)));
  FCL::Put16(k + 16, uint32_t(uint16_t(int16_t(FCL::Truncate(pose->eye_offset * 32767.0f, -32768, 32767)))));
  FCL::Put16(k + 18, uint32_t(FCL::Truncate(pose->blink * 65535.0f, 0, 65535)));
}

void Presentation_UnpackFacialPose(FACIAL_POSE* pose, const FACIAL_POSE_KEY* key) {
  const uint8_t* k = key->bytes;
  const uint32_t word = uint32_t(k[0]) | uint32_t(k[1]) << 8 | uint32_t(k[2]) << 16 | uint32_t(k[3]) << 24;
  FACIAL_PAIR& p = pose->pairs[0];
  p.expression_a = int32_t(word & 511u);
  p.expression_b = int32_t(word >> 9 & 511u);
  pose->look_x = float(word >> 18 & 127u) * (1.0f / 127.0f);
  pose->look_y = float(word >> 25 & 127u) * (1.0f / 127.0f);
  p.time_a = float(FCL::Get16(k + 4)) * (1.0f / 60.0f);
  p.time_b = float(FCL::Get16(k + 6)) * (1.0f / 60.0f);
  // The key has no bit for the look flag; a coordinate other than 0 stands for it.
  int32_t any = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t v = FCL::GetS16(k + 8 + 2 * i);
    pose->look_target[i] = float(v);
    any |= v;
  }
  pose->look_target[3] = 1.0f;
  pose->look_flag = any ? 1 : 0;
  p.blend = float(FCL::Get16(k + 14)) * (1.0f / 65535.0f);
  pose->eye_offset = float(FCL::GetS16(k + 16)) * (1.0f / 32767.0f);
  pose->blink = float(FCL::Get16(k + 18)) * (1.0f / 65535.0f);
  // With 0 here the evaluation ignores the second pair, which keeps whatever it held before.
  pose->pair_blend = 0.0f;
}

// Turns names into rows and reports 0 if a needed side was missing, but still leaves a pair that
// can be evaluated.
int32_t Presentation_ResolveExpressionPair(const FACIAL_NAMED_POSE::PAIR* named, FACIAL_PAIR* pair) {
  int32_t result = 1;
  bool found_a = false, found_b = false;
  // A side without weight is not looked up, so its missing name is no failure: a blend of 0 needs
  // only a, a blend of 1 only b.
  if (named->blend < 1.0f) {
    found_a = FCL::ResolveSide(named->name_a, named->time_a, &pair->expression_a, &pair->time_a);
    if (!found_a) result = 0;
  }
  if (named->blend > 0.0f) {
    found_b = FCL::ResolveSide(named->name_b, named->time_b, &pair->expression_b, &pair->time_b);
    if (!found_b) result = 0;
  }
  // A single found side gets the full weight. With blend 0.3 and b missing, the pair plays a alone
  // instead of mixing in an unresolved row.
  if (found_a && found_b) {
    pair->blend = named->blend;
  } else if (found_a) {
    pair->blend = 0.0f;
  } else if (found_b) {
    pair->blend = 1.0f;
  } else {
    pair->expression_a = 0;
    pair->time_a = 0.0f;
    pair->blend = 0.0f;
  }
  return result;
}

// Both pairs are resolved before the results are combined, so the second is filled in even when
// the first failed.
int32_t Presentation_ResolveFacialPose(FACIAL_POSE* pose, const FACIAL_NAMED_POSE* source) {
  const int32_t first = Presentation_ResolveExpressionPair(&source->pairs[0], &pose->pairs[0]);
  const int32_t second = Presentation_ResolveExpressionPair(&source->pairs[1], &pose->pairs[1]);
  for (int32_t k = 0; k < 4; ++k) pose->look_target[k] = source->look_target[k];
  pose->look_flag = source->look_flag;
  pose->look_x = source->look_x;
  pose->look_y = source->look_y;
  pose->blink = source->blink;
  pose->eye_offset = source->eye_offset;
  pose->pair_blend = source->pair_blend;
  return first && second ? 1 : 0;
}

// Returns 0 when a later model's indices differ from those of the first. The user is counted in
// that case too, so every bind needs its unbind.
int32_t Presentation_BindFacialParameters(const GFX_SCENE_INSTANCE* instance) {
  const GFX_MODEL* model = FCL::ModelOf(instance);
  int32_t result = 1;
  for (int32_t i = 0; i < FACIAL_PARAMETER_COUNT; ++i) {
    const int32_t index = model ? Gfx_FindModelMorph(model, FCL::kParameterNames[i]) : -1;
    // With no users left, the next model bound overwrites the old indices.
    if (FCL::binding.users == 0)
      FCL::binding.indices[i] = index;
    else if (FCL::binding.indices[i] != index)
      result = 0;
  }
  ++FCL::binding.users;
  return result;
}

// The indices stay as they were after the last user leaves. The test keeps a surplus call from
// taking the count below 0, which would stop the next bind from filling them.
void Presentation_UnbindFacialParameters() {
  if (FCL::binding.users > 0) --FCL::binding.users;
}

int32_t Presentation_GetFacialParameterUsers() { return FCL::binding.users; }

int32_t Presentation_GetFacialParameterIndex(int32_t i) {
  return i >= 0 && i < FACIAL_PARAMETER_COUNT ? FCL::binding.indices[i] : -1;
}

// The scratch array needs room for all 20 parameters, and values is addressed by the model's morph
// index, so it must cover the largest one bound.
void Presentation_WriteFacialParameters(const FACIAL_POSE* pose, float* scratch, float* values) {
  if (!values) return;
  const bool shown = FCL::FacesShown();
  if (shown) {
    // No transforms are wanted, but the blend code takes a pointer, so it gets one matrix and a
    // count of 0.
    KZMATRIX none[1];
    Presentation_EvaluateFacialPose(pose, scratch, none, FACIAL_PARAMETER_COUNT, 0);
  }
  for (int32_t i = 0; i < FACIAL_PARAMETER_COUNT; ++i) {
    const int32_t index = FCL::binding.indices[i];
    // When faces are not shown the morphs are written as 0, which puts the face at rest instead of
    // freezing its last expression.
    if (index >= 0) values[index] = shown ? scratch[i] : 0.0f;
  }
}
