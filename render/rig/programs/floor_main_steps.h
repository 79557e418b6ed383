// The main program's run over an operations policy (the one of
// body_template_steps.h) and a driver stage (DRIVERS::Evaluate(block,
// inputs, partValues, modelValues, face record)). The program runs it over
// the kernels and RigFloor_EvaluateDrivers (floor_main.cpp), the rig
// benchmark over plain scalar operations and terms, so that the order of
// the sections is written once. Only the
// program's translation unit, the benchmark and tests that look inside a
// step include this header.
#pragma once
#include <cstdint>

#include "render/rig/programs/body_template_steps.h"
#include "render/rig/programs/floor_face_group_steps.h"
#include "render/rig/programs/floor_main.h"

template <class OPS, class DRIVERS>
struct RIG_FLOOR_MAIN_STEPS {
  using BODY = RIG_BODY_STEPS<OPS>;

  // The template's frame, its constants and the face group's record, kept
  // together so that one program frame holds the whole run.
  struct alignas(16) RUN {
    RIG_BODY_FRAME body;
    RIG_BODY_CONSTANTS k;
    RIG_FACE_GROUP_INPUT face;
  };

  // The template values that are not rig data: no shoulder weight in
  // partValues (partValues 0-14 are the network's); the neck's and the
  // helper's gains are the block's remaps' own.
  static constexpr RIG_BODY_TUNING kTuning = {
      0.0f, 0.0f, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

  static void Evaluate(const float* block, const float* channels, const float* inputs, float* outputs,
                       float* partValues, float* modelValues) {
    alignas(16) RUN run;
    DRIVERS::Evaluate(block, inputs, partValues, modelValues, &run.face);
    RigFloor_GatherBody(block, &run.k);
    const RIG_BODY_CONSTANTS& k = run.k;
    RIG_BODY_FRAME* f = &run.body;
    RigBody_Begin(f, channels, inputs, outputs, partValues, RIG_BODY_OUTPUT_MAP{29}, kTuning);
    BODY::ImportChannels(f, k);
    BODY::TorsoLegsAndHead(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) BODY::Arm(f, k, arm);
    // Only the weights the armpit helpers read; none goes to partValues.
    BODY::ArmpitGates(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) BODY::Armpit(f, k, arm);
    BODY::ShoulderStretch(f, k);
    BODY::SideStretch(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) BODY::Fingers(f, k, arm);

    // The face group, after the neck and eyes: outputs 33-61 (which the
    // output stage leaves as they are) and modelValues 8 and 9.
    run.face.neck_point = f->neck_point;
    run.face.eye_yaw = f->eye_yaw;
    run.face.eye_pitch = f->eye_pitch;
    RIG_FACE_STEPS<OPS>::EvaluateFloor(f, block, run.face, inputs, modelValues);

    BODY::OutputStage(f, k);
  }
};
