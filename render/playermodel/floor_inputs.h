// What the floor models hand their head rig each frame: the 428-float
// channel block the main rig program reads (identity rows, the face source's
// pose and the face evaluation, overwritten by the expression record when
// the expression flag is up), the low-detail head's parameters written
// straight from the expression record, and the head heading the head and
// body materials turn their lighting by.
//
// Plain functions over caller buffers; main thread.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

constexpr int32_t PLAYERMODEL_CHANNEL_COUNT = 428;
constexpr int32_t PLAYERMODEL_EXPRESSION_COUNT = 31;

// The channel block from face source a (floats, or null), expression record
// b (31 floats, or null), expression flag c and the actor's scale s (see
// the channel table in the model's README). Channels 16 to 47 and 425 to
// 427 are not written.
void PlayerModel_FillChannelBlock(float* channels, const float* face_source, const float* expression,
                                  int32_t expression_flag, float scale);
// The low-detail head's face parameters from the expression record:
// p[0], p[5], p[10], p[13] and p[14]; nothing without a record.
void PlayerModel_WriteLowDetailHead(float* head_parameters, const float* expression);
// The head heading (two turn fractions, d, 1/d) of a head bone whose third
// row is its facing; play types 4, 5 and 6 use the first offset's
// alternate value.
void PlayerModel_ComputeHeadHeading(const KZMATRIX* head_bone, int32_t play_type, float heading[4]);
