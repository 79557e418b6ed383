// The arena's model actors, as far as the court-side camera operators need
// them: the base of every drawn arena model (MODEL), the animated actor's
// readiness test (MODEL_ACTOR) and the actor without a rig runner
// (MODEL_ACTOR_OLDSCHOOL). A kind builds one template on its loaded scenes
// and copies it into memory its owner provides, each copy with its own
// scene instances right behind it; the copies draw their main scene at the
// frame's transform. No other arena kind is built on them yet: referees,
// spectators and props keep their own paths until the arena has them.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_SCENE_INSTANCE;

// What the copies of a template take of their scene instances: their own
// nodes (a copy is dressed alone), all of them, and their own part
// matrices (a copy stands where it is placed).
constexpr uint32_t ARENA_MODEL_CLONE_FLAGS = 0x83u;

class MODEL {
 public:
  virtual ~MODEL();
  // Pass 0 prepare, 1 floor reflection, 2 main, 3 end of frame.
  virtual void RenderPass(int32_t pass) = 0;
  // Submits every part of the instance (Arena_DrawInstance).
  static void DrawInstance(GFX_SCENE_INSTANCE* instance);

  uint32_t clone_size = 0;    // bytes one copy takes with its scene instances
  uint32_t clone_align = 16;  // their largest alignment
};

// A prop: one scene instance (the model resource's own; the prop owns none)
// drawn in the main pass where its world matrix puts it, after the
// material set-up of the match's lighting. Without a model it draws
// nothing.
class MODEL_PROP : public MODEL {
 public:
  MODEL_PROP(GFX_SCENE_INSTANCE* model, uint32_t size, uint32_t alignment, int32_t animated);
  ~MODEL_PROP() override;
  MODEL_PROP(const MODEL_PROP&) = delete;
  MODEL_PROP& operator=(const MODEL_PROP&) = delete;
  // The update: pass 2 draws; the others have nothing to do.
  void RenderPass(int32_t pass) override;
  // Copies the matrix (translation in the last row) and marks it set;
  // nothing while the prop has no scene instance.
  void SetTransform(const float matrix[16]);

  GFX_SCENE_INSTANCE* scene = nullptr;
  int32_t owns_scene = 0;
  int32_t animated = 0;
  int32_t has_transform = 0;
  KZMATRIX transform{};
};

class MODEL_ACTOR : public MODEL {
 public:
  virtual int32_t IsReady() const = 0;
};

class MODEL_ACTOR_OLDSCHOOL : public MODEL_ACTOR {
 public:
  // A template on its scenes (a missing main scene leaves it unready): the
  // copy size starts from `size` and grows by each scene's copy at its
  // alignment; every part of the main scene is marked with 4 and 8.
  MODEL_ACTOR_OLDSCHOOL(GFX_SCENE_INSTANCE* main_scene, GFX_SCENE_INSTANCE* second_scene, uint32_t size,
                        uint32_t alignment, int32_t list_kind);
  // A copy of the template at `*cursor`'s object (the caller's placement):
  // its scene instances are copied behind it and the cursor moves past
  // them. A scene that cannot be copied leaves that instance null.
  MODEL_ACTOR_OLDSCHOOL(const MODEL_ACTOR_OLDSCHOOL& from, uint8_t** cursor);
  ~MODEL_ACTOR_OLDSCHOOL() override;
  MODEL_ACTOR_OLDSCHOOL& operator=(const MODEL_ACTOR_OLDSCHOOL&) = delete;

  int32_t IsReady() const override { return main_scene != nullptr; }
  // Guard: ready and a transform set. Pass 1 draws the second scene at the
  // transform when it has parts; pass 2 the main scene; pass 3 forgets the
  // frame's transform.
  void RenderPass(int32_t pass) override;
  // This frame's transform (copied) and motion vector; nothing unless ready.
  void SetFrameInput(const KZMATRIX* transform, const float motion[3]);
  // The animation clock: both scenes' time moves on by `value` seconds.
  void Update(float value);

  int32_t list_kind = 0;
  GFX_SCENE_INSTANCE* main_scene = nullptr;
  GFX_SCENE_INSTANCE* second_scene = nullptr;  // the reflection or the kind's animation set
  int32_t has_transform = 0;
  KZMATRIX transform{};
  float motion[3] = {};
  int32_t owns_scenes = 0;  // copies own their instances, templates do not
};

// The bytes and alignment a copy of the scene instance takes (0 for none).
void Arena_MeasureSceneCopy(GFX_SCENE_INSTANCE* scene, uint32_t* size, uint32_t* alignment);
// The instance copied at the cursor raised to its alignment, the cursor
// moved past it; null (cursor unmoved) for a null scene or a failed copy.
GFX_SCENE_INSTANCE* Arena_CloneSceneInstance(GFX_SCENE_INSTANCE* scene, uint8_t** cursor);
// ORs the bits and 4 into the flag word of every part of the instance.
void Arena_MarkSceneParts(uint32_t bits, GFX_SCENE_INSTANCE* scene);
