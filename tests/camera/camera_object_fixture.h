// A reset camera object over the empty camera services, whose view zoom
// sets the view's x scale, as the camera object tests drive it.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"

namespace camera_object_fixture {

class CAMERA_OBJECT_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    CAMERA_SERVICES s = Camera_EmptyServices();
    s.VelkoMenu_SetViewZoom = [](GFX_VIEW* view, float zoom) { view->SetXScale(1, zoom); };
    Camera_SetServices(&s);
    camera = std::make_unique<CAMERA_OBJECT>();
    Camera_ResetObject(camera.get());
  }
  void TearDown() override { Camera_SetServices(nullptr); }
  std::unique_ptr<CAMERA_OBJECT> camera;
};

}  // namespace camera_object_fixture
