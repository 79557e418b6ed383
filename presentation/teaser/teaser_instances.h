// The teaser's fixed population of 211 moments, built before the main
// routine by one static initialiser in the list's order (the anthem first,
// the ring ceremony last) from the rows below, and destroyed at exit.
#pragma once
#include <cstdint>

#include "presentation/teaser/teaser.h"

class EXTERIOR_IMAGE;
class MOVIE_CLIP;

constexpr int32_t TEASER_INSTANCE_COUNT = 211;
constexpr int32_t TEASER_CAMERA_SCENE_ROWS = 12;
constexpr int32_t TEASER_HYPE_ROWS = 185;
constexpr int32_t TEASER_CHEER_ROWS = 7;

struct TEASER_CAMERA_SCENE_ROW {
  uint32_t name_hash;
  const char16_t* animation;
  int32_t scene_package;  // 1..9
  uint32_t marker;
  const int32_t* roles;
  int32_t role_count;
  int32_t camera;
  float window_start, window_end;
};
extern const TEASER_CAMERA_SCENE_ROW TEASER_CAMERA_SCENE_TABLE[TEASER_CAMERA_SCENE_ROWS];

struct TEASER_HYPE_ROW {
  uint32_t name_hash;
  int32_t category;
  int32_t draw_key;
  int32_t multi;
  uint32_t animation_hash;
  float t[4];
  int32_t subject_kind;
  const int32_t* subjects;  // zero-terminated, or null
  int32_t (*availability)();
  uint32_t player_hash;
  int32_t rule_a, rule_c, prop;
};
extern const TEASER_HYPE_ROW TEASER_HYPE_TABLE[TEASER_HYPE_ROWS];

struct TEASER_CHEER_ROW {
  uint32_t name_hash;
  int32_t category;
};
extern const TEASER_CHEER_ROW TEASER_CHEER_TABLE[TEASER_CHEER_ROWS];

// The i-th instance in construction order (null outside 0..210).
TEASER_MOMENT* Presentation_GetTeaserInstance(int32_t index);
MOVIE_CLIP* Presentation_GetTeaserMovieClip(int32_t index);  // 0, 1
