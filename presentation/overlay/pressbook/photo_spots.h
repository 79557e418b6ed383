// Where the photo camera may stand: six fixed spots behind the baskets
// picked at random among those whose box holds both the subject and the
// ball, the placement from a heading when no spot serves, the time stamp
// of a photo and the two kind filters of the capture.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct PHOTO_SPOT {
  float chance;
  int32_t cooldown;
  float position[4];
  float camera_value;
  float box_min[4];
  float box_max[4];
  float fov_range[2];
  float pitch_range[2];
  float yaw_range[2];
  int32_t in_use;
  int32_t use_count;
};
constexpr int32_t PHOTO_SPOT_COUNT = 6;
PHOTO_SPOT* Overlay_GetPhotoSpots();

struct PHOTO_CAMERA_RECORD {
  float position[4];
  float target[4];
  float up[4];
  float field_of_view;
  float camera_value;
};

// The subject's presentation point (bone slot 2), live or from the shown replay.
void Overlay_GetSubjectPosition(const GAME_ACTOR* subject, float out[4]);

// The record's target must already be the subject's point.
int32_t Overlay_PickPhotoSpot(PHOTO_CAMERA_RECORD* camera, const GAME_ACTOR* subject);
void Overlay_PlacePhotoCameraFromHeading(PHOTO_CAMERA_RECORD* camera, const float point[4], int32_t heading,
                                         const GAME_ACTOR* subject, const GAME_ACTOR* other);
void Overlay_ResetPhotoSpots();
struct PHOTO_TIME_STAMP {
  int32_t period;
  float game_clock;
};
void Overlay_StampPhotoTime(PHOTO_TIME_STAMP* stamp);
bool Overlay_IsPhotoEventAllowed(int32_t id);
bool Overlay_IsPhotoMoveKind(int32_t kind);
// The caption handler's "INFO": skips the token's next name, writes nothing.
void Overlay_ReadCaptionTokenHash(void* output, const char16_t** cursor);
