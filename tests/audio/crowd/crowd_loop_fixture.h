// A crowd loop kind of the tests: it plays nothing and records what the
// loop's update hands its setters.
#pragma once
#include <vector>

#include "audio/crowd/crowd_loop.h"

namespace crowd_loop_fixture {

class TEST_LOOP final : public CROWD_LOOP {
 public:
  TEST_LOOP() : CROWD_LOOP(nullptr) {}
  int32_t IsStreamed() const override { return 0; }
  void RequestPlay(float fade_in) override {
    playing = 1;
    ++plays;
    SetFadeIn(fade_in);
  }
  void Abort() override {
    if (!playing) return;
    playing = 0;
    ++aborts;
  }
  void Pause() override { ++pauses; }
  void Resume() override { ++resumes; }
  void SetVolume(float v) override {
    StoreApplied(CROWD_LOOP_VOLUME, v);
    volumes.push_back(v);
  }
  void SetPitch(float c) override { StoreApplied(CROWD_LOOP_PITCH, c); }
  void SetFilterCutoff(float h) override {
    StoreApplied(CROWD_LOOP_CUTOFF, h);
    cutoff = h;
  }
  float Volume() const { return volumes.empty() ? -1.0f : volumes.back(); }

  int32_t plays = 0, aborts = 0, pauses = 0, resumes = 0;
  float cutoff = 0.0f;
  std::vector<float> volumes;
};

}  // namespace crowd_loop_fixture
