// What the staged scenes' voices share: finding a speech item of a loaded
// package by name hash, the state of a scene stream as its callers ask it,
// and the half-second duck ramp the mentor and the draft announcer lay on
// the menu music. Main thread.
#pragma once
#include <cstdint>

struct SEQUENCE_STREAM;

constexpr uint32_t SCENE_SPEECH_BANK_TYPE = 0x61DF2234u;
constexpr uint32_t SCENE_SPEECH_INDEX_TYPE = 0x2AA494E0u;
constexpr float SCENE_DUCK_SECONDS = 0.5f;
// Below this many played bytes a buffering line still counts as playing.
constexpr uint32_t SCENE_STREAM_MIDDLE_BYTES = 49153;

// An item of any loaded package by name and type, its data and size; with
// `bound` only when its handler bound it (the index handler fixes what it
// checked, refused data stays stored). Null when absent.
const uint8_t* Audio_FindSceneSpeechItem(uint32_t name_hash, uint32_t type, uint32_t* size, bool bound);

// 0 finished, 1 playing, 2 past its middle, 3 waiting: 0 unless the stream
// has a sequence; else from its oldest item's status (1 -> 3, 2 -> 2,
// 3 -> 1 below the middle and 2 from it, 4 -> 1, else 0).
int32_t Audio_GetSceneStreamState(const SEQUENCE_STREAM* stream);

// A linear ramp of a level between two values.
struct SCENE_DUCK_RAMP {
  int32_t active;
  int32_t ducked;
  float start;
  float target;
  float duration;
  float time;
};
// 1.0 until a ramp has run; else start + (target - start) x time / duration
// kept between start and target.
float Audio_GetSceneDuckLevel(const SCENE_DUCK_RAMP& ramp);
// A new ramp from the level reached to the target, over half a second.
void Audio_StartSceneDuckRamp(SCENE_DUCK_RAMP* ramp, float target);
