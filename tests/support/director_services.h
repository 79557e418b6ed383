// The camera services a test of the real director hands the camera
// system: its own director operations and nothing else; the test adds the
// entries its case needs.
#pragma once
#include "camera/core/camera_services.h"
#include "camera/director/director.h"
#include "camera/director/director_stories.h"

namespace director_services {

inline CAMERA_SERVICES WithDirector() {
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.Camera_InitDirector = Camera_InitDirector;
  s.Camera_UpdateDirector = Camera_UpdateDirector;
  s.Camera_ClearDirector = Camera_ClearDirector;
  s.Camera_IsDirectorActive = Camera_IsDirectorActive;
  s.Camera_GetDirectorTopShot = Camera_GetDirectorTopShot;
  s.Camera_ResetDirector = Camera_ResetDirector;
  return s;
}

}  // namespace director_services
