// Concourse vendors: one vendor per route of the venue's path scene walks
// its points for ever (after the last comes point 0), stops at marked
// points facing one side of the aisle, takes stairs, and turns at points.
// Its motion is one of 19 vendor animations whose root travel is stretched
// so that it arrives exactly on the route's points. Each frame the vendors
// are written to the replay channel "Cw".
//
// Deterministic: the only random draws (the appearance at start) are the
// engine's global generator's. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GFX_MODEL;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;
struct KZMATRIX;

constexpr int32_t VENDOR_ANIMATIONS = 19;
constexpr int32_t VENDOR_MAX = 100;
constexpr int32_t VENDOR_PATH_POINTS = 20;
constexpr uint32_t VENDOR_ANIM_TYPE = 0x60900D71u;
constexpr uint32_t VENDOR_PATH_CONTEXT = 0xD941FA55u;
constexpr uint32_t VENDOR_PATH_SCENE = 0x4189DF30u;
constexpr uint32_t VENDOR_PATH_SCENE_TYPE = 0xE26C9B5Du;
constexpr float VENDOR_STAIRS_RISE = 30.48f;
constexpr int32_t VENDOR_RECORD_BYTES = 36;

// The animation names by index: stop sets facing the second side (0-2)
// and the first side (3-5), stairs down (6-8) and up (9-11), turns (12-15),
// the walk-through set (16-18).
extern const uint32_t Arena_VendorAnimNames[VENDOR_ANIMATIONS];

struct VENDOR_PATH {
  float points[VENDOR_PATH_POINTS][4];
  uint32_t flags[VENDOR_PATH_POINTS];  // bit 0 stop facing the first side, bit 1 the second
  int32_t count;
};

struct ARENA_VENDOR {
  const GFX_MODEL* node;  // null: idle
  int32_t mesh;           // the node's mesh shown for it, -1 none
  const VENDOR_PATH* path;
  int32_t state;
  float anchor[4];
  float offset[4];
  float appearance[4];
  float time;
  int32_t point_index;
};

// What the vendors ask of the rest of the game; null entries answer as no
// replay stream.
struct VENDOR_SERVICES {
  void (*Replay_LinkClip)(uint32_t channel) = nullptr;
  void (*Replay_UnlinkClip)(uint32_t channel) = nullptr;
  uint8_t* (*Replay_AppendCaptureRecord)(uint32_t channel, int32_t bytes) = nullptr;
};
void Arena_SetVendorServices(const VENDOR_SERVICES* services);
const VENDOR_SERVICES& Arena_GetVendorServices();
constexpr uint32_t VENDOR_CHANNEL = 0x7743u;  // "Cw"

// The decimal digits at text up to the first non-digit.
int32_t Arena_ParseDigits(const char16_t* text);
// "word_word_route_point[_tag]": 1 for four parts or more, with the
// lower-cased two-word prefix (prefix_size characters at most), the route
// and point numbers, and (when tag_match is given) whether a fifth part
// equals "vendorShape" without case.
int32_t Arena_ParseVendorNodeName(const char16_t* name, char16_t* prefix, int32_t prefix_size, int32_t* route,
                                  int32_t* point, int32_t* tag_match);
// A prefix's point flag (0 plain, 1 first side, 2 second side), or -1 when
// it is no route point.
int32_t Arena_GetVendorPointKind(const char16_t* prefix);
const GFX_SCENE_PART* Arena_FindVendorNode(const GFX_SCENE_INSTANCE* scene, int32_t route, int32_t point);
// Routes 1..100 of the scene into out (at most VENDOR_MAX); their count.
int32_t Arena_BuildVendorPaths(const GFX_SCENE_INSTANCE* scene, VENDOR_PATH* out);
// The 19 animations by name; 0 (and vendors off) when one is missing.
int32_t Arena_LoadVendorAnimations();
const ANIM_CLIP* Arena_GetVendorAnimation(int32_t index);

void Arena_StartVendors();
void Arena_StopVendors();
int32_t Arena_IsVendorsOn();
int32_t Arena_GetVendorCount();
ARENA_VENDOR* Arena_GetVendor(int32_t i);
const VENDOR_PATH* Arena_GetVendorPath(int32_t i);
int32_t Arena_GetVendorPathCount();

void Arena_StartVendorSegment(ARENA_VENDOR* vendor);
void Arena_StartVendorMiddle(ARENA_VENDOR* vendor, int32_t approach, int32_t loop, int32_t leave);
void Arena_StartVendorLeave(ARENA_VENDOR* vendor, int32_t leave, int32_t next);
void Arena_TurnVendorAtWaypoint(ARENA_VENDOR* vendor);
// The loop's stretch from anchor to target: per-axis scale and offset, one
// cycle's fitted travel (end) and the loop's whole length (s).
void Arena_FitVendorLoop(const ANIM_CLIP* loop, const float anchor[4], const float target[4], float scale[4],
                         float offset[4], float end[4], float* length);
// The vendor's transform at its time: rotation by the segment heading and
// the position the stretched root travel gives.
void Arena_PlaceVendor(const ARENA_VENDOR* vendor, KZMATRIX* out);
void Arena_StepVendor(ARENA_VENDOR* vendor, float dt);
// Every vendor with a node stepped, then the frame's "Cw" record.
void Arena_UpdateVendors(float dt);
// The playback of "Cw": the frame kept for the next replay draw (a frame
// whose count runs past its size is not kept).
void Arena_SetRecordedVendors(const uint8_t* payload, int32_t size);
// The world draw's vendors (after the crowd's visible pass; nothing with
// the crowd detail setting at 0).
void Arena_DrawVendors();
// The replay draw: the kept frame's vendors, then the frame is forgotten;
// 1 when a frame was kept.
int32_t Arena_DrawRecordedVendors();
// Each vendor with a node and mesh placed, posed from its animation at its
// time and drawn with registers 32-35 {0}, its appearance, {0, 0, 0, light
// byte / 255}, {0, 0, 0, f^2} (f its height over the stand's, 0 above it);
// the number drawn.
int32_t Arena_DrawVendorRecords(int32_t count, const ARENA_VENDOR* records);
// The vendors with the kept frame's nine values each (at most the current
// count); the frame is forgotten. 0 without a kept frame.
int32_t Arena_TakeRecordedVendors(ARENA_VENDOR* out, int32_t capacity);
