// The framing and effect stages of a camera. The colour effects keep no
// state yet and pass the state through.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "camera/gameplay/gameplay_camera.h"
#include "camera/stages/effect_stages.h"
#include "camera/stages/framing_stages.h"

struct CAMERA_COLOR_EFFECTS : CAMERA_PIPELINE_STAGE {};
