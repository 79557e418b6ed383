// The broadcast camera as the presentation rules read it: the camera root
// (672: the director's shot camera, the preset enumeration, the context-id
// enumeration), the camera (671) with its position (666), focus blend
// (667), focus target (668), lens (669) and lens blend (670) views, the
// camera sites the director may cut to as presets (663 names them, 662
// reads one) and the context ids (664: what an id names, where it is, and
// whether and how far the active camera sees it). The rows only read, but
// naming a preset evaluates its site for this frame. Angles the camera
// keeps in 16-bit units read in degrees. V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct CAMERA_OBJECT;

constexpr uint32_t SCRIPT_CAMERA_PRESET_ID = 662;
constexpr uint32_t SCRIPT_CAMERA_PRESET_ENUM = 663;
constexpr uint32_t SCRIPT_CAMERA_POSITION = 666;
constexpr uint32_t SCRIPT_CAMERA_FOCUS_BLEND = 667;
constexpr uint32_t SCRIPT_CAMERA_FOCUS_TARGET = 668;
constexpr uint32_t SCRIPT_CAMERA_LENS = 669;
constexpr uint32_t SCRIPT_CAMERA_LENS_BLEND = 670;
constexpr uint32_t SCRIPT_CAMERA = 671;
// A context id's point kept as a reference position; its rows measure from it.
constexpr uint32_t SCRIPT_TYPE_CONTEXT_DISTANCES = 169;

constexpr int32_t SCRIPT_CAMERA_PRESETS_V1 = 34;
constexpr int32_t SCRIPT_CAMERA_PRESETS_V2 = 48;
constexpr float SCRIPT_ANGLE16_TO_DEGREES = 0.0054931640625f;  // 360 / 65536

// The sector a focus motion of that length and 16-bit heading (read
// unsigned) falls in: 0 for a length of 60.96 or less, else 1 for a heading
// of 315 degrees or more or 45 or less, 2 above 45 up to 135, 3 from 225 to
// below 315, 4 between.
int32_t ScriptBind_FocusMotionSector(float length, int32_t heading16);
// The camera's focus motion sector (its focus velocity and the camera
// system's motion angle); 0 for none.
int32_t ScriptBind_GetCameraFocusSector(CAMERA_OBJECT* camera);

// The V1 rows of 662-664 and 666-672 (count without the end row); null for
// any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindCameraTypeRows(uint32_t v1_type, int32_t* count);
// V2's preset members 34-47 (result type 671).
extern const SCRIPT_FIELD_ROW ScriptBind_CameraPresetRowsV2[SCRIPT_CAMERA_PRESETS_V2 - SCRIPT_CAMERA_PRESETS_V1];
