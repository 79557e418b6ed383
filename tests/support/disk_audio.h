// SDL's disk audio driver for a test: the voice system reopened on a file
// in a fresh folder, then, once the test has played, closed (so the file
// is complete), set back to no device, and the file read back as float
// samples (stereo, interleaved). The folder is removed and the dummy
// driver restored, also when a test stops before it reads the mix.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/voice/voice_engine.h"
#include "platform/audio/audio_device.h"

namespace test_support {

class DISK_AUDIO {
 public:
  DISK_AUDIO() = default;
  DISK_AUDIO(const DISK_AUDIO&) = delete;
  DISK_AUDIO& operator=(const DISK_AUDIO&) = delete;
  ~DISK_AUDIO() {
    if (made_) Close();
  }

  // True when the folder was made and the voice engine opened the device.
  bool Open() {
    if (!mkdtemp(folder_)) return false;
    made_ = true;
    file_ = std::string(folder_) + "/mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    Audio_ShutdownVoiceSystem();
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
    Audio_InitVoiceSystem();
    return Audio_GetEngine() != nullptr;
  }
  // The file the driver writes; its size is how far the output has come.
  const std::string& File() const { return file_; }
  std::vector<float> Close() {
    if (!made_) return {};
    made_ = false;
    Audio_ShutdownVoiceSystem();
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_NONE, 0);
    Audio_InitVoiceSystem();
    std::vector<float> mix;
    if (FILE* f = std::fopen(file_.c_str(), "rb")) {
      float buffer[4096];
      for (size_t n; (n = std::fread(buffer, sizeof(float), 4096, f)) > 0;) mix.insert(mix.end(), buffer, buffer + n);
      std::fclose(f);
    }
    std::remove(file_.c_str());
    rmdir(folder_);
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return mix;
  }

 private:
  char folder_[32] = "/tmp/kz_disk_audio_XXXXXX";
  std::string file_;
  bool made_ = false;
};

}  // namespace test_support
