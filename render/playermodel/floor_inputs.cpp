#include "render/playermodel/floor_inputs.h"

#include "engine/input/face_pose.h"
#include "engine/math/angle.h"
#include "gameplay/anim/services/small_math.h"
#include "stats/text/stat_text.h"

namespace floor_inputs_local {

constexpr int32_t kFaceMatrices = 48;
constexpr int32_t kFaceValues = 373;
// Scale-and-offset pairs of the three face-source channels (built in).
constexpr float kFaceScale = 1.0f;
constexpr float kFaceOffset = 0.0f;
// The head heading's tuning: the first offset for play types 4 to 6 and
// otherwise, the second offset, and d.
constexpr float kHeadingOffsetAlternate = 0.0f;
constexpr float kHeadingOffset = 0.4f;
constexpr float kHeadingOffset2 = 0.4f;
constexpr float kHeadingDepth = 0.1f;

// {channel, expression index}: where the expression record overwrites the
// block. Each row's channel is written with b[index]; index -1 writes 0.
struct OVERWRITE {
  int16_t channel;
  int8_t index;
};
constexpr OVERWRITE kOverwrites[] = {
    {76, -1},  {77, 0},   {78, -1},  {375, 1},  {376, 2},  {252, -1}, {253, 3},  {254, -1}, {384, 4},  {385, 5},
    {92, -1},  {93, 6},   {94, -1},  {108, -1}, {109, 6},  {110, -1}, {124, -1}, {125, 7},  {126, -1}, {220, -1},
    {221, 7},  {222, -1}, {140, -1}, {141, 8},  {142, -1}, {188, -1}, {189, 8},  {190, -1}, {156, -1}, {157, 9},
    {158, -1}, {236, -1}, {237, 9},  {238, -1}, {172, -1}, {173, 10}, {174, -1}, {204, -1}, {205, 10}, {206, -1},
    {400, 11}, {405, 12}, {406, 13}, {393, 14}, {377, 15}, {380, 15}, {378, 16}, {381, 16}, {379, 17}, {382, 17},
    {387, 18}, {388, 18}, {389, 19}, {390, 19}, {391, 20}, {392, 20}, {394, 21}, {395, 21}, {396, 22}, {397, 22},
    {398, 23}, {399, 23}, {401, 24}, {402, 24}, {403, 25}, {404, 25}, {407, 26}, {408, 26}, {409, 27}, {410, 28},
    {412, 29}, {414, 30}};

}  // namespace floor_inputs_local

void PlayerModel_FillChannelBlock(float* channels, const float* face_source, const float* expression,
                                  int32_t expression_flag, float scale) {
  using namespace floor_inputs_local;
  for (int32_t i = 0; i < 12; ++i) channels[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  if (face_source) {
    const float r = 1.0f / scale;
    channels[12] = face_source[0] * r;
    channels[13] = face_source[1] * r;
    channels[14] = face_source[2] * r;
    channels[15] = face_source[3];
  } else {
    channels[12] = channels[13] = channels[14] = 0.0f;
    channels[15] = 1.0f;
  }
  KZMATRIX matrices[CONTROLLER_FACE_MATRIX_COUNT];
  Controller_EvalFacePose(expression_flag ? face_source : nullptr, channels + kFaceValues, matrices);
  for (int32_t m = 0; m < CONTROLLER_FACE_MATRIX_COUNT; ++m)
    for (int32_t k = 0; k < 16; ++k) channels[kFaceMatrices + m * 16 + k] = matrices[m].m[k / 4][k % 4];
  channels[368] = face_source ? face_source[5] * kFaceScale + kFaceOffset : 0.0f;
  channels[369] = face_source ? face_source[5] * kFaceScale + kFaceOffset : 0.0f;
  channels[370] = face_source ? face_source[6] * kFaceScale + kFaceOffset : 0.0f;
  channels[371] = 0.0f;
  channels[372] = channels[368] <= 0.0f ? 1.0f : 0.0f;
  if (!expression_flag || !expression) return;
  for (const OVERWRITE& o : kOverwrites) channels[o.channel] = o.index < 0 ? 0.0f : expression[o.index];
}

void PlayerModel_WriteLowDetailHead(float* p, const float* b) {
  if (!p || !b) return;
  p[0] = b[3] < 0.0f ? b[3] * -0.4f : 0.0f;
  p[5] = b[3] > 0.0f ? b[3] * 3.0f : 0.0f;
  p[10] = b[20];
  p[14] = (b[23] + b[19]) * 1.3f;
  p[13] = b[9];
}

void PlayerModel_ComputeHeadHeading(const KZMATRIX* bone, int32_t play_type, float heading[4]) {
  using namespace floor_inputs_local;
  KZVECTOR4 f{bone->m[2][0], bone->m[2][1], bone->m[2][2], bone->m[2][3]};
  f.y -= f.y;  // f minus its part along (0, 1, 0, 0)
  f = Util_NormalizeVec4(&f);
  int32_t a = static_cast<int32_t>(Util_AcosTurns(-f.x) * 65536.0f);
  // f x (-1, 0, 0) has the vertical component -f.z.
  if (-f.z < 0.0f) a = 65536 - a;
  const float v = static_cast<float>(a) * 0.0054931640625f * 0.0027777778f;
  const float o1 = (play_type >= 4 && play_type <= 6) ? kHeadingOffsetAlternate : kHeadingOffset;
  heading[0] = Util_GetFractionalPart(v + o1);
  heading[1] = Util_GetFractionalPart(v + kHeadingOffset2);
  heading[2] = kHeadingDepth;
  heading[3] = 1.0f / kHeadingDepth;
}
