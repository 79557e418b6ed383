// The 48 fixed camera sites of the arena: where each stands, the box a
// moving site point keeps to, its handheld preset, whether the director may
// use it by default, its availability test and its placement, and the
// focus-point boxes that make it usable or refuse it. Constant data; main
// thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CAMERA_OBJECT;
struct CAMERA_FOCUS;
struct CAMERA_POSITION_SITE_RECORD;

constexpr int32_t CAMERA_SITE_COUNT = 48;

// {minimum x, y, z, present (1 present, 0 absent), maximum x, y, z, 1}.
struct CAMERA_SITE_BOX {
  KZVECTOR4 minimum;
  KZVECTOR4 maximum;
};

struct CAMERA_SITE_ENTRY {
  int32_t index;
  uint32_t name_hash;  // of the site's display text
  int32_t handheld_preset;
  int32_t reserved0;
  KZVECTOR4 initial_point;
  KZVECTOR4 box_min;
  KZVECTOR4 box_max;
  int32_t director_enabled;
  // Null: always usable. Takes the focus stage or null.
  int32_t (*test)(const CAMERA_FOCUS* focus);
  // Places the site point when the site is taken (null: the initial point).
  void (*update)(CAMERA_POSITION_SITE_RECORD* record, const CAMERA_SITE_ENTRY* entry, CAMERA_OBJECT* camera,
                 int32_t argument);
  int32_t reserved1;
  CAMERA_SITE_BOX any_of[4];   // the focus point must lie in one present box
  CAMERA_SITE_BOX none_of[4];  // the site is refused while it lies in any
};

// Callers pass 0..47; these do not check the index.
const CAMERA_SITE_ENTRY* Camera_GetSiteEntry(int32_t site);
int32_t Camera_GetSiteDirectorEnabled(int32_t site);
uint32_t Camera_GetSiteNameHash(int32_t site);
int32_t Camera_GetSiteHandheldPreset(int32_t site);
// The row's test, then (with a focus stage) its any-of and none-of boxes
// against the focus stage's output point.
int32_t Camera_IsSiteUsable(int32_t site, const CAMERA_FOCUS* focus);
// The localisation key of a site's display text ("CAM_SITE_00".."CAM_SITE_47";
// sites 7, 9 and 11 share the key of 6, 8 and 10).
const char* Camera_GetSiteNameKey(int32_t site);

// The availability tests: venue kind 0..2; that and a focus moving slower
// than 50 cm/s; venue code 611; venue code 613.
int32_t Camera_SiteTestVenue(const CAMERA_FOCUS* focus);
int32_t Camera_SiteTestVenueSlow(const CAMERA_FOCUS* focus);
int32_t Camera_SiteTestVenue611(const CAMERA_FOCUS* focus);
int32_t Camera_SiteTestVenue613(const CAMERA_FOCUS* focus);
