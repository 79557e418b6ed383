#include "camera/stages/passing_stages.h"

#include "camera/core/camera_object.h"

void CAMERA_FRAME_TRACKING::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->frame_tracking); }
void CAMERA_DEPTH_OF_FIELD::CopyFrom(CAMERA_OBJECT* other) { Camera_CopyStageKeepLinks(this, other->depth_of_field); }
void CAMERA_HANDHELD_EFFECT::CopyFrom(CAMERA_OBJECT* other) {
  Camera_CopyStageKeepLinks(this, other->handheld_effect);
}
