// The broadcast camera as the rules read it in the program's own game: the
// camera root's shot camera succeeds null until the director starts its
// first shot (the default rules start none: the test starts one at frame
// 300 as a rule's operation would, and resets the director at 360) and is
// the director's shot camera from then on; that camera's position and
// focus fields are its stages', and a context id's distance and view are
// measured from the active camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "camera/core/camera_module.h"
#include "camera/core/camera_system.h"
#include "camera/director/director.h"
#include "camera/director/director_stories.h"
#include "camera/stages/focus_stages.h"
#include "presentation/replay/highlight_reel.h"
#include "script/bind/camera_types.h"
#include "script/bind/enum_constants.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace camera_types_game_test {

struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
};
READ Read(const SCRIPT_VALUE& object, uint32_t field) {
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &object, 0, &r.out);
  return r;
}
float N(const READ& r) { return Script_GetValueNumber(&r.out); }

struct WATCH {
  int64_t frames = 0, null_frames = 0, root_failed = 0;
  int64_t first_camera_frame = -1, camera_frames = 0, wrong = 0;
  int64_t gameplay_frames = 0, seen_from_gameplay = 0;

  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    ++w->frames;
    if (frame == 300) Camera_PushShot(1);
    if (frame == 360) Camera_ResetDirector();
    SCRIPT_VALUE root{};
    if (!Script_CallGlobalFunction(nullptr, 57, 0, &root)) {
      ++w->root_failed;
      return;
    }
    const READ camera = Read(root, 0);
    if (!camera.ok) ++w->root_failed;
    CAMERA_OBJECT* c = static_cast<CAMERA_OBJECT*>(const_cast<void*>(Script_GetValueObject(&camera.out)));
    if (c != Camera_GetShotCamera()) ++w->wrong;
    if (!c) {
      ++w->null_frames;
      if (Read(camera.out, 0).ok) ++w->wrong;
      return;
    }
    if (w->first_camera_frame < 0) w->first_camera_frame = frame;
    // An action replay draws through the reel's camera, the shot camera
    // waiting beneath it.
    if (c != Camera_GetCurrentCamera() && !Replay_IsReelPlaying()) ++w->wrong;
    ++w->camera_frames;
    const READ position = Read(Read(camera.out, 3).out, 1);
    if (!position.ok || N(position) != static_cast<float>(c->position.source)) ++w->wrong;
    if (N(Read(camera.out, 1)) != static_cast<float>(c->focus.target_count)) ++w->wrong;
    if (N(Read(camera.out, 2)) != static_cast<float>(ScriptBind_GetCameraFocusSector(c))) ++w->wrong;
    // The far basket's distance from the active camera's position.
    SCRIPT_VALUE basket{};
    basket.type = SCRIPT_TYPE_CONTEXT_OBJECT;
    Script_PutValueNumber(&basket, 0, 9.0f);
    KZVECTOR4 p{}, v{};
    Camera_GetFocusKindPoint(nullptr, 9, &p, &v);
    const KZVECTOR4* at = Camera_GetPositionStagePoint();
    if (at) {
      const float dx = p.x - at->x, dy = p.y - at->y, dz = p.z - at->z;
      if (std::fabs(N(Read(basket, 6)) - std::sqrt(dx * dx + dy * dy + dz * dz)) > 0.01f) ++w->wrong;
    }
    const CAMERA_OBJECT* active = Camera_GetCurrentCamera();
    if (active && active->position.source == 3) {
      ++w->gameplay_frames;
      if (N(Read(basket, 1)) != 0.0f) ++w->seen_from_gameplay;
    }
  }
};

class CAMERA_TYPES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(CAMERA_TYPES_GAME, TheRootsCameraIsTheDirectorsShotCameraOnceItsFirstShotStarts) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;

  EXPECT_GT(watch.frames, 0);
  EXPECT_EQ(watch.root_failed, 0) << "the root's camera always succeeds";
  EXPECT_EQ(watch.wrong, 0);
  EXPECT_EQ(watch.first_camera_frame, 300) << "the first shot's camera";
  EXPECT_EQ(watch.camera_frames, watch.frames - watch.null_frames);
  EXPECT_GT(watch.null_frames, 200);
  EXPECT_GT(watch.camera_frames, 1000) << "kept after the director is reset";
  EXPECT_GT(watch.gameplay_frames, 0);
  EXPECT_EQ(watch.seen_from_gameplay, 0) << "nothing counts as in view of the gameplay camera's position";
}

}  // namespace camera_types_game_test
