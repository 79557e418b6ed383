// Two moments that open a scripted teaser without actors: the venue's
// exterior picture (day or night by the tip-off hour), panned and zoomed
// across the screen; and a movie clip that stands for a movie file of the
// arena or the blimp (it draws nothing itself). Both fit only the opening
// slot kind 0, the picture best.
#pragma once
#include <cstdint>

#include "presentation/teaser/teaser.h"
#include "render/view/view.h"

struct GFX_TEXTURE;
struct OVERLAY_ELEMENT;

constexpr uint32_t EXTERIOR_IMAGE_CONTEXT = 0x5DFE90BFu;
constexpr uint32_t EXTERIOR_IMAGE_ELEMENT = 0x7A467E6Fu;
constexpr uint32_t EXTERIOR_TEXTURE_TYPE = 0x5C369069u;

struct EXTERIOR_VENUE_ROW {
  int32_t venue;
  int32_t day_pictures;
  int32_t night_pictures;
};
constexpr int32_t EXTERIOR_VENUE_ROWS = 18;
extern const EXTERIOR_VENUE_ROW EXTERIOR_VENUE_TABLE[EXTERIOR_VENUE_ROWS];

// What the two moments reach outside the presentation; null entries: no
// schedule (night wanted), no element packages (never loaded), no file.
struct TEASER_EXTERIOR_SERVICES {
  // The scheduled game's tip-off hour, -1 without a schedule.
  int32_t (*Schedule_GetGameHour)() = nullptr;
  void (*Overlay_LoadElementPackage)(uint32_t element) = nullptr;
  void (*Overlay_UnloadElementPackage)(uint32_t element) = nullptr;
  int32_t (*Overlay_IsElementPackageLoaded)(uint32_t element) = nullptr;
  int32_t (*KZFILE_GetFileInfo)(const char16_t* path) = nullptr;
};
void Presentation_SetTeaserExteriorServices(const TEASER_EXTERIOR_SERVICES* services);  // null: none
const TEASER_EXTERIOR_SERVICES& Presentation_GetTeaserExteriorServices();

class EXTERIOR_IMAGE final : public TEASER_MOMENT {
 public:
  EXTERIOR_IMAGE(uint32_t name, int32_t category, int32_t draw_key)
      : TEASER_MOMENT(name, TEASER_KIND_EXTERIOR_IMAGE, category, draw_key) {}
  float GetMinDuration() override { return 1.0f; }
  float GetMaxDuration() override { return 5.0f; }
  void Prepare() override;
  void Release() override { Clear(); }
  void Clear() override;
  int32_t IsAvailable() override { return available; }
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override { return slot && slot->kind == 0 ? 1 : 0; }
  void RequestPackages() override;
  void ReleasePackages() override;
  int32_t GetLoadState() override;
  void Start(float duration) override;
  void Stop() override;
  void Update(MENU_PROCESS* screen, float dt) override;
  void Draw(MENU_PROCESS* screen) override;

  int32_t available = 0;
  char16_t path[128] = {};
  GFX_VIEW view{};
  float initial[4] = {};  // x0, x1, y0, y1
  float current[4] = {};
  int32_t pan_angle = 0;
  float zoom = 0.0f;
  float zoom_rate = 0.0f;
  GFX_TEXTURE* texture = nullptr;
  OVERLAY_ELEMENT* element = nullptr;
  int32_t held = 0;
};

class MOVIE_CLIP final : public TEASER_MOMENT {
 public:
  MOVIE_CLIP(uint32_t name, int32_t category, int32_t draw_key, const char16_t* file, float length)
      : TEASER_MOMENT(name, TEASER_KIND_MOVIE_CLIP, category, draw_key), file(file), length(length) {}
  float GetMinDuration() override { return length < 0.2f ? length : 0.2f; }
  float GetMaxDuration() override { return length; }
  void Prepare() override { prepared = 1; }
  void Release() override { Clear(); }
  void Clear() override { prepared = 0; }
  int32_t IsAvailable() override;
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override { return slot && slot->kind == 0 ? 2 : 0; }
  void RequestPackages() override { requested = 1; }
  void ReleasePackages() override { requested = 0; }
  int32_t GetLoadState() override { return requested; }
  void Start(float) override {}
  void Stop() override {}
  void Update(MENU_PROCESS*, float) override {}
  void Draw(MENU_PROCESS*) override {}

  int32_t prepared = 0;
  int32_t requested = 0;
  const char16_t* file;
  float length;
};

// The venue's exterior moment (the class's one instance, built with the
// teaser's population).
EXTERIOR_IMAGE* Presentation_GetExteriorImage();
