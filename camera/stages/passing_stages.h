// The framing and effect stages of a camera.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "camera/gameplay/gameplay_camera.h"
#include "camera/stages/color_effects.h"
#include "camera/stages/effect_stages.h"
#include "camera/stages/framing_stages.h"

