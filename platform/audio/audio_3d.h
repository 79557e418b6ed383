// Positional panning in place of the 3-D audio library the audio code was
// written against: the matrix of a point emitter seen by one listener. The
// emitter's distance, scaled by the curve distance scaler, is looked up in
// its volume curve (linear between points, the last point's value beyond),
// and its direction pans with equal power between the two neighbouring
// speakers at -110, -30, 0, 30 and 110 degrees (rear left, front left,
// centre, front right, rear right); the low-frequency channel gets nothing.
// An emitter at the listener sounds from the centre. Only the matrix is
// computed.
#pragma once
#include <cstdint>

struct X3DAUDIO_VECTOR {
  float x, y, z;
};

struct X3DAUDIO_DISTANCE_CURVE_POINT {
  float distance;  // normalised 0..1
  float dsp_setting;
};

struct X3DAUDIO_DISTANCE_CURVE {
  const X3DAUDIO_DISTANCE_CURVE_POINT* points;
  uint32_t point_count;
};

struct X3DAUDIO_LISTENER {
  X3DAUDIO_VECTOR front;
  X3DAUDIO_VECTOR top;
  X3DAUDIO_VECTOR position;
  X3DAUDIO_VECTOR velocity;
};

struct X3DAUDIO_EMITTER {
  X3DAUDIO_VECTOR front;
  X3DAUDIO_VECTOR top;
  X3DAUDIO_VECTOR position;
  X3DAUDIO_VECTOR velocity;
  float inner_radius;
  float inner_radius_angle;
  uint32_t channel_count;
  float channel_radius;
  const float* channel_azimuths;  // unused: every channel is at the emitter
  const X3DAUDIO_DISTANCE_CURVE* volume_curve;
  float curve_distance_scaler;
  float doppler_scaler;
};

struct X3DAUDIO_DSP_SETTINGS {
  float* matrix;  // destination d, source s at d * source count + s
  uint32_t source_channel_count;
  uint32_t destination_channel_count;
};

constexpr uint32_t X3DAUDIO_CALCULATE_MATRIX = 0x1;
constexpr uint32_t X3DAUDIO_CALCULATE_DOPPLER = 0x20;

struct X3DAUDIO_HANDLE {
  uint32_t speaker_mask;
  float speed_of_sound;
};

void X3DAudioInitialize(uint32_t speaker_mask, float speed_of_sound, X3DAUDIO_HANDLE* handle);
// Fills settings->matrix for destination counts of 6 (the speaker mask
// 0x3F); other counts get the centre gains folded to front left and right.
void X3DAudioCalculate(const X3DAUDIO_HANDLE* handle, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, uint32_t flags, X3DAUDIO_DSP_SETTINGS* settings);
