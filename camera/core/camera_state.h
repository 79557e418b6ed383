// The camera state that passes from stage to stage, the stage base and the
// pipeline header that links a camera's stages.
//
// Every stage reads the state the previous stage produced; on entry to a
// stage's Update its output already holds a copy of its input, so a stage
// writes only what it changes. The virtual operations keep their order:
// Reset, Cut, CopyFrom, SetDefaults, Update, then the destructor.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CAMERA_OBJECT;

struct alignas(16) CAMERA_STATE {
  CAMERA_OBJECT* camera;
  KZVECTOR4 focus;           // centimetres
  KZVECTOR4 focus_velocity;  // of the followed subject, weighted like the focus
  KZVECTOR4 eye;
  int32_t roll;        // 131072 units a turn
  float focal_length;  // millimetres on a 36 mm wide frame
};

struct CAMERA_PIPELINE_STAGE {
  // Clears transient state (timers, blends, smoothing memories).
  virtual void Reset() {}
  // The camera cuts: animations and blends end, smoothing jumps.
  virtual void Cut() {}
  // Takes the stage at the same place in the other camera, keeping this
  // stage's links.
  virtual void CopyFrom(CAMERA_OBJECT* other) {
    (void)other;
    Reset();
  }
  virtual void SetDefaults() {}
  // The base passes the state through.
  virtual void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) {
    (void)in;
    (void)out;
    (void)dt;
  }
  virtual ~CAMERA_PIPELINE_STAGE() = default;

  CAMERA_PIPELINE_STAGE* previous = nullptr;
  CAMERA_PIPELINE_STAGE* next = nullptr;
  CAMERA_STATE received{};
  CAMERA_STATE produced{};
};

// Copies a stage of the same class into `to`, keeping to's links and its
// camera (the camera of the state it last received, set when the camera is
// built).
template <class STAGE>
void Camera_CopyStageKeepLinks(STAGE* to, const STAGE& from) {
  CAMERA_PIPELINE_STAGE* const previous = to->previous;
  CAMERA_PIPELINE_STAGE* const next = to->next;
  CAMERA_OBJECT* const camera = to->received.camera;
  *to = from;
  to->previous = previous;
  to->next = next;
  to->received.camera = camera;
}

// A blend's own run of stages on a private state: each stage records what
// it received and produced, and the state ends as the last one's output.
template <int N>
void Camera_RunStageChain(CAMERA_PIPELINE_STAGE* const (&stages)[N], CAMERA_STATE* state, float dt) {
  for (CAMERA_PIPELINE_STAGE* s : stages) {
    CAMERA_STATE produced = *state;
    s->Update(state, &produced, dt);
    s->received = *state;
    s->produced = produced;
    *state = produced;
  }
}

// How far a blend of that duration has come after `elapsed` seconds, 0..1
// (1 at once when it has no duration).
inline float Camera_BlendProgress(float elapsed, float duration) {
  if (!(duration > 0.0f)) return 1.0f;
  const float t = elapsed / duration;
  return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
}

struct CAMERA_PIPELINE {
  CAMERA_STATE first;    // only its camera is used
  CAMERA_STATE running;  // input at the start of a run, output at its end
  CAMERA_PIPELINE_STAGE* head;
  CAMERA_PIPELINE_STAGE* tail;
};

// Both states cleared with focal length 40; the list empty.
void Camera_InitPipeline(CAMERA_PIPELINE* pipeline);
// Links the stage after the current last one.
void Camera_AppendStage(CAMERA_PIPELINE* pipeline, CAMERA_PIPELINE_STAGE* stage);
// A null camera does nothing.
void Camera_RunPipeline(CAMERA_PIPELINE* pipeline, CAMERA_OBJECT* camera, float dt);

// The unit forward (eye to focus), right (forward x up) and the returned
// up (right x forward); a zero vector stays zero.
void Camera_ComputeBasis(const KZVECTOR4* focus, const KZVECTOR4* eye, const KZVECTOR4* up, KZVECTOR4* right,
                         KZVECTOR4* out_up, KZVECTOR4* forward);
