/*
 * Shows photo pages, expands their caption tokens, supplies page data from a save or the live
 * store, picks the best pages and prepares a loaded save block. A fetcher selects a page and
 * prepares its clip; a renderer, once acquired, takes a record and a clip, drifts its own copy of
 * the camera and draws. The renderers share one user count, engine switch and resource. A loaded
 * save has to be checked and fixed up once before the save fetcher or the clip loading can follow
 * its references.
 */
#include "presentation/overlay/pressbook/pressbook_pages.h"

#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/overlay/pressbook/photo_spots.h"
#include "presentation/overlay/subject_registers.h"
#include "ui/menu/menu_process.h"

namespace {

PRESSBOOK_VIEW_SERVICES view_services;
PRESSBOOK_RENDER renderers[PRESSBOOK_RENDERERS];
// Shared by every renderer: the users, the switch's state before the
// first, and the render resource.
int32_t render_users = 0;
// Read before the first user turns the switch on, so that the last release turns it off only if it
// was off to begin with.
int32_t switch_was_on = 0;
void* render_resource = nullptr;

PRESSBOOK_CAPTION_PARAMETER_HANDLER caption_handler;
PRESSBOOK_SAVE_FETCHER save_fetcher;
PRESSBOOK_IN_GAME_FETCHER in_game_fetcher;
const char* save_error = "";

constexpr uint32_t kFileHash = Util_HashNameConst("pressbook_pages");
constexpr uint32_t kActorFlagShot = 1u << 4;  // set while the actor is in a drawn photo
// The in-game fetcher and the closing photo menu pass the same reason, so both act on the same
// capture hold.
constexpr int32_t kHoldReason = 6;

// Lets a check fail in one return statement. The text stays until the next refusal; a later
// success does not clear it, so it means something only right after a 0.
int32_t Refuse(const char* why) {
  save_error = why;
  return 0;
}

// Copied bytewise, because a save block is plain bytes and its address need not suit an int32_t.
int32_t ReadWord(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The target of a self-relative word at the offset: 1 and the target's
// offset in the block when the word is 0 (none) or its target lies inside
// the block with the following length bytes (an empty data block too).
int32_t CheckReference(const uint8_t* block, uint32_t size, uint32_t at, uint32_t length, int64_t* target) {
  // The caller guarantees that the four bytes at the offset lie inside the block; only the target
  // is tested here.
  const int32_t rel = ReadWord(block + at);
  *target = -1;
  if (rel == 0) return 1;
  // Worked in 64 bits so that neither a large offset nor a negative word can wrap. A word at 360
  // holding 1000 gives 1360, which with a length of 500 needs a block of at least 1860 bytes; the
  // same word holding -400 gives -40 and is refused.
  const int64_t t = static_cast<int64_t>(at) + rel;
  if (t < 0 || t >= static_cast<int64_t>(size) || t + static_cast<int64_t>(length) > static_cast<int64_t>(size)) return 0;
  *target = t;
  return 1;
}

// Byte offsets of the self-relative words: the first list counts from the block's start, the
// second from each entry's start, where they are the record's two actors, player and animation
// event. The data reference at 152 is handled apart because it has a length.
constexpr uint32_t kHeaderReferences[] = {16, 24};
constexpr uint32_t kEntryReferences[] = {4, 8, 12, 16};

}  // namespace

PRESSBOOK_VIEW_SERVICES& Overlay_GetPressbookViewServices() { return view_services; }

// ---- renderer ----

PRESSBOOK_RENDER::~PRESSBOOK_RENDER() = default;

// Leaves acquired alone, since Acquire and Release both call this and set that flag themselves.
void PRESSBOOK_RENDER::Clear() {
  hidden = 0;
  page = nullptr;
  clip = nullptr;
  custom_argument = nullptr;
  custom_function = nullptr;
  drift_enabled = 0;
  pan_direction = 0;
  pan_speed = zoom_rate = 0.0f;
  camera = {};
}

// A second call on the same renderer does nothing, so each renderer counts once in render_users.
// Everything set earlier, such as a custom draw or visibility, is cleared here and has to be set
// after acquiring.
void PRESSBOOK_RENDER::Acquire() {
  if (acquired) return;
  Clear();
  const PRESSBOOK_VIEW_SERVICES& s = view_services;
  if (render_users++ == 0) {
    switch_was_on = s.Gfx_GetPressbookSwitch ? s.Gfx_GetPressbookSwitch() : 0;
    render_resource = s.Gfx_ObtainPressbookResource ? s.Gfx_ObtainPressbookResource() : nullptr;
    if (render_resource && s.Gfx_PreparePressbookResource) s.Gfx_PreparePressbookResource(render_resource);
    if (s.Gfx_SetPressbookSwitch) s.Gfx_SetPressbookSwitch(1);
  }
  // Runs for every renderer that is acquired, unlike the switch and the resource, which only the
  // first user sets up.
  if (s.Gfx_ApplyPressbookSetup) s.Gfx_ApplyPressbookSetup();
  acquired = 1;
}

void PRESSBOOK_RENDER::Release() {
  if (!acquired) return;
  const PRESSBOOK_VIEW_SERVICES& s = view_services;
  // Only the last user undoes the shared setup: with two renderers acquired, the first release
  // just lowers the count to 1. The switch goes off before the resource is given back.
  if (--render_users == 0) {
    if (!switch_was_on && s.Gfx_SetPressbookSwitch) s.Gfx_SetPressbookSwitch(0);
    if (render_resource && s.Gfx_ReleasePressbookResource) s.Gfx_ReleasePressbookResource(render_resource);
    render_resource = nullptr;
    switch_was_on = 0;
  }
  Clear();
  acquired = 0;
}

// Stops any running drift, so SetDrift has to follow this call. A custom draw has to be set before
// it, or the clip is still moved to the photo's moment. A null page leaves the camera as it was.
void PRESSBOOK_RENDER::ShowPage(const PHOTO_RECORD* shown, void* shown_clip) {
  drift_enabled = 0;
  page = shown;
  clip = shown_clip;
  if (!page) return;
  // Copies record bytes 48 to 111 over the whole camera: position, focus, up, field of view, lens
  // and eight padding bytes, which land in word_after and clip_time. The two layouts must stay in
  // step. Being a copy, the camera can drift without altering the page.
  std::memcpy(&camera, page->position, 64);
  if (!custom_argument && clip) {
    const PRESSBOOK_VIEW_SERVICES& s = view_services;
    // Overwrites the padding copied into clip_time with the moment of the photo, so the clip opens
    // on the frame that was taken.
    camera.clip_time = s.Replay_GetClipTimeOfStamp ? s.Replay_GetClipTimeOfStamp(clip, page->event_time) : 0.0f;
    if (s.Replay_SeekClip) s.Replay_SeekClip(clip, camera.clip_time);
  }
}

void PRESSBOOK_RENDER::ClearPage() {
  page = nullptr;
  clip = nullptr;
  drift_enabled = 0;
}

void PRESSBOOK_RENDER::SetDrift(int32_t direction, float speed, float rate) {
  pan_direction = direction;
  pan_speed = speed;
  zoom_rate = rate;
  drift_enabled = 1;
}

void PRESSBOOK_RENDER::Update(float dt) {
  if (drift_enabled) {
    // Reduces to zoom_rate * 0.015, limited to 0.015 either way, so rates beyond -1 and 1 have no
    // further effect. A rate of 0.5 gives 1.5 * 0.015 - 0.015 = 0.0075, which narrows the field of
    // view by 0.75 percent per unit of dt.
    float z = (zoom_rate + 1.0f) * 0.03f * 0.5f - 0.015f;
    z = z < -0.015f ? -0.015f : (z > 0.015f ? 0.015f : z);
    float f[3] = {camera.focus[0] - camera.position[0], camera.focus[1] - camera.position[1],
                  camera.focus[2] - camera.position[2]};
    const float distance = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    // A cleared camera has its focus on its position; without this test the division below would
    // have no direction to work with.
    if (distance > 0.0f) {
      for (float& c : f) c /= distance;
      float right[3] = {f[2], 0.0f, -f[0]};  // (0, 1, 0) x forward
      const float rl = std::hypot(right[0], right[2]);
      // Looking straight up or down leaves right at zero, and with it up and the pan direction, so
      // the pan is skipped while the zoom still runs.
      if (rl > 0.0f) right[0] /= rl, right[2] /= rl;
      const float up[3] = {f[1] * right[2] - f[2] * right[1], f[2] * right[0] - f[0] * right[2],
                           f[0] * right[1] - f[1] * right[0]};
      // The width of the view at the focus distance. Scaling the pan by it makes near and far
      // subjects slide across the picture at the same rate.
      const float width = 2.0f * distance * std::tan(camera.field_of_view * 0.5f * 3.14159265f / 180.0f);
      float sine, cosine;
      // Angle 0 pans along up and a quarter turn along right.
      Util_AngleSinCos(pan_direction, &sine, &cosine);
      float d[3];
      for (int i = 0; i < 3; ++i) d[i] = sine * right[i] + cosine * up[i];
      const float dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      // At speed 1 the focus moves 0.0175 of the view's width per unit of dt. Only the focus
      // moves, so the camera turns on the spot instead of travelling.
      const float move = width * (pan_speed * 0.035f * dt) * 0.5f;
      if (dl > 0.0f)
        for (int i = 0; i < 3; ++i) camera.focus[i] += d[i] / dl * move;
    }
    // A positive rate zooms in: the field of view narrows.
    camera.field_of_view *= 1.0f - z * dt;
  }
  // Runs without drift as well, so a clip keeps being updated under a still camera.
  if (clip && view_services.Replay_UpdateClip) view_services.Replay_UpdateClip(clip, dt);
}

void PRESSBOOK_RENDER::Draw() {
  // Leaves before the current view is copied, so that each copy is matched by the restore at the
  // end.
  if (!acquired || !page || !(clip || custom_argument)) return;
  const PRESSBOOK_VIEW_SERVICES& s = view_services;
  if (s.Gfx_CopyCurrentView) s.Gfx_CopyCurrentView();
  // Measured on the page and not on the drifting camera, so the focus distance stays that of the
  // photo while the focus point pans.
  const float dx = page->focus[0] - page->position[0], dy = page->focus[1] - page->position[1],
              dz = page->focus[2] - page->position[2];
  if (s.Gfx_SetFocusDistance) s.Gfx_SetFocusDistance(std::sqrt(dx * dx + dy * dy + dz * dz));
  if (s.Gfx_BuildCameraView) s.Gfx_BuildCameraView(camera.position, camera.focus, camera.up, camera.field_of_view);
  if (s.Main_PrepareMatchDraw) s.Main_PrepareMatchDraw();
  if (s.Gfx_SetView) s.Gfx_SetView();
  const int32_t historic = s.Presentation_IsHistoricLookOn && s.Presentation_IsHistoricLookOn();
  if (historic && s.Presentation_UpdateHistoricLook) s.Presentation_UpdateHistoricLook();
  // A hidden renderer still sets up and restores its view; only the picture is left out.
  if (!hidden) {
    // A custom argument takes precedence over the clip, even when no function is set, in which
    // case nothing is drawn.
    if (custom_argument) {
      if (custom_function) custom_function(custom_argument);
    } else if (s.Presentation_DrawReplayFrame) {
      s.Presentation_DrawReplayFrame(clip);
    }
  }
  if (historic && s.Gfx_ReapplyScreenLook) s.Gfx_ReapplyScreenLook();
  if (GAME_ACTOR* a = page->actor_a.get()) a->flags &= ~kActorFlagShot;
  if (s.Gfx_RestoreView) s.Gfx_RestoreView();
}

PRESSBOOK_RENDER* Overlay_GetPressbookRenderer(int32_t index) {
  return index >= 0 && index < PRESSBOOK_RENDERERS ? &renderers[index] : nullptr;
}
int32_t Overlay_GetPressbookRenderUsers() { return render_users; }

// ---- captions ----

PRESSBOOK_CAPTION_PARAMETER_HANDLER::PRESSBOOK_CAPTION_PARAMETER_HANDLER()
    : KZLOCALIZE_PARAMETER_HANDLER("PRESSBOOK_CAPTION"_kzhash) {}

intptr_t PRESSBOOK_CAPTION_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                     const char16_t** cursor) {
  // The record to describe has to be put in context beforehand; without one the token expands to
  // nothing and the cursor stays put.
  if (!cursor || !*cursor || !context) return 0;
  switch (Util_ReadTokenNameHash(cursor)) {
    case "ACTOR1"_kzhash:
      Overlay_ExpandActorToken(pipe, context->actor_a.get(), cursor);
      break;
    case "ACTOR2"_kzhash:
      Overlay_ExpandActorToken(pipe, context->actor_b.get(), cursor);
      break;
    case "INFO"_kzhash:
      Overlay_ReadCaptionTokenHash(pipe, cursor);
      break;
    default:
      break;
  }
  return 0;
}

PRESSBOOK_CAPTION_PARAMETER_HANDLER* Overlay_GetPressbookCaptionHandler() { return &caption_handler; }

void Overlay_PushPressbookCaptions() {
  // Pushes nest: the handler is linked on the first and unlinked by the pop that brings the count
  // back to 0, so two pushes need two pops. Linking it again while it is in the list would corrupt
  // the list.
  if (caption_handler.push_count++ == 0) caption_handler.LinkFront(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL);
}

void Overlay_PopPressbookCaptions() {
  // A pop without a push is ignored, which keeps the count from going negative.
  if (caption_handler.push_count == 0) return;
  if (--caption_handler.push_count == 0) caption_handler.Unlink();
}

// ---- fetchers ----

void PRESSBOOK_SAVE_FETCHER::Open() {
  // The block belongs to the loaded save and is only borrowed; the work buffer is this fetcher's
  // own.
  pressbook = view_services.Replay_GetLoadedPressbook ? view_services.Replay_GetLoadedPressbook() : nullptr;
  page = 0;
  // A buffer left from an earlier Open is reused, so opening twice does not leak it.
  if (!work) work = static_cast<uint8_t*>(Util_AllocMemory(PRESSBOOK_WORK_BUFFER_SIZE, 16, kFileHash, __LINE__));
}

void PRESSBOOK_SAVE_FETCHER::Close() {
  if (work) Main_GetMainHeap()->Free(work, kFileHash, __LINE__);
  work = nullptr;
  pressbook = nullptr;
}

int32_t PRESSBOOK_SAVE_FETCHER::SelectPage(int32_t index, int32_t) {
  // A refused index leaves the previous page selected.
  if (!pressbook || index < 0 || index >= ReadWord(pressbook + PRESSBOOK_SAVE_COUNT_OFFSET)) return 0;
  page = index;
  return 1;
}

const PHOTO_RECORD* PRESSBOOK_SAVE_FETCHER::Page(int32_t index) const {
  if (!pressbook || index < 0 || index >= ReadWord(pressbook + PRESSBOOK_SAVE_COUNT_OFFSET)) return nullptr;
  return &reinterpret_cast<const PRESSBOOK_SAVE_ENTRY*>(pressbook + PRESSBOOK_SAVE_ENTRIES_OFFSET)[index].record;
}

void PRESSBOOK_SAVE_FETCHER::RenderPage(void* target) {
  if (!CurrentPage()) return;
  // The record is the entry's first member, so the record's address is also the entry's. The data
  // reference is followed as a window reference, which holds only after the block has been fixed
  // up.
  const auto* entry = reinterpret_cast<const PRESSBOOK_SAVE_ENTRY*>(CurrentPage());
  if (view_services.Replay_PrepareClip) view_services.Replay_PrepareClip(target, entry->data.get());
}

int32_t PRESSBOOK_SAVE_FETCHER::GetLargestPageSize() {
  if (!pressbook) return 0;
  const auto* entries = reinterpret_cast<const PRESSBOOK_SAVE_ENTRY*>(pressbook + PRESSBOOK_SAVE_ENTRIES_OFFSET);
  int32_t largest = 0;
  for (int32_t i = 0, n = ReadWord(pressbook + PRESSBOOK_SAVE_COUNT_OFFSET); i < n; ++i)
    if (entries[i].data_size > largest) largest = entries[i].data_size;
  return largest;
}

// The capture is held before the store opens, and Release lets it go last, so the store is open
// only while the hold lasts.
void PRESSBOOK_IN_GAME_FETCHER::Acquire() {
  if (view_services.Replay_HoldCapture) view_services.Replay_HoldCapture(kHoldReason);
  if (view_services.Replay_OpenStore) view_services.Replay_OpenStore();
}

void PRESSBOOK_IN_GAME_FETCHER::Release() {
  if (view_services.Replay_CloseStore) view_services.Replay_CloseStore();
  if (view_services.Replay_ResetCurrentReel) view_services.Replay_ResetCurrentReel();
  if (view_services.Replay_ReleaseCapture) view_services.Replay_ReleaseCapture(kHoldReason);
}

int32_t PRESSBOOK_IN_GAME_FETCHER::SelectPage(int32_t index, int32_t store_value) {
  if (!view_services.Replay_LoadPiece) return 0;
  return view_services.Replay_LoadPiece(PRESSBOOK_PIECE_CATEGORY, index, store_value);
}

void PRESSBOOK_IN_GAME_FETCHER::RenderPage(void* target) {
  if (view_services.Replay_PrepareClip) view_services.Replay_PrepareClip(target, GetPageData());
}

void* PRESSBOOK_IN_GAME_FETCHER::GetPageData() {
  return view_services.Replay_GetCurrentPiece ? view_services.Replay_GetCurrentPiece() : nullptr;
}

int32_t PRESSBOOK_IN_GAME_FETCHER::GetPageDataSize() {
  // The room is added even when no piece is current, so the answer is never just the piece's size:
  // a piece of 1000000 bytes asks for 1131160.
  return (view_services.Replay_GetCurrentPieceSize ? view_services.Replay_GetCurrentPieceSize() : 0) +
         static_cast<int32_t>(PRESSBOOK_IN_GAME_ROOM);
}

int32_t PRESSBOOK_IN_GAME_FETCHER::GetLargestPageSize() {
  return view_services.Replay_GetCategorySize ? view_services.Replay_GetCategorySize(PRESSBOOK_PIECE_CATEGORY) : 0;
}

int32_t PRESSBOOK_IN_GAME_FETCHER::IsReady() {
  // This and the next two answer 0 when the service is absent, so a missing store is neither ready
  // nor idle nor busy, whereas the base class counts as ready and idle.
  return view_services.Replay_IsStoreOpen && view_services.Replay_IsStoreOpen() ? 1 : 0;
}
int32_t PRESSBOOK_IN_GAME_FETCHER::IsIdle() {
  return view_services.Replay_IsStoreIdle && view_services.Replay_IsStoreIdle() ? 1 : 0;
}
int32_t PRESSBOOK_IN_GAME_FETCHER::IsBusy() {
  return view_services.Replay_IsStoreBusy && view_services.Replay_IsStoreBusy() ? 1 : 0;
}

int32_t Overlay_IsLoadingIdle() { return Loading_GetService().IsIdle() ? 1 : 0; }

PRESSBOOK_SAVE_FETCHER* Overlay_GetPressbookSaveFetcher() { return &save_fetcher; }
PRESSBOOK_IN_GAME_FETCHER* Overlay_GetPressbookInGameFetcher() { return &in_game_fetcher; }

int32_t Overlay_HandlePressbookPhotoMenu(MENU_PROCESS* process, int32_t event) {
  const PRESSBOOK_VIEW_SERVICES& s = view_services;
  PRESSBOOK_RENDER& menu_renderer = renderers[0];
  switch (event) {
    case 6:
      if (MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0)) top->flags &= ~0x10u;
      return 1;
    case 7:
      menu_renderer.Draw();
      return 1;
    case 10:
      // The renderer lets go first, as it may still show the current piece that is linked anew in
      // the next step.
      menu_renderer.Release();
      if (s.Replay_RelinkCurrentPiece) s.Replay_RelinkCurrentPiece();
      if (process) VelkoMenu_PopMenu(process);
      if (s.Replay_ReleaseCapture) s.Replay_ReleaseCapture(kHoldReason);
      if (s.Menu_SetPressbookClosed) s.Menu_SetPressbookClosed(process);
      if (s.Replay_CloseStore) s.Replay_CloseStore();
      return 1;
    default:
      return 0;
  }
}

// ---- best pages ----

int32_t Overlay_SelectBestPressbookPages(uint8_t* indices, int32_t wanted, int32_t* out_count) {
  if (!indices) return 0;
  // Clears all 256 bytes whatever is wanted, so the buffer must have full size. One byte per index
  // is enough because the last possible page is 255.
  std::memset(indices, 0, PRESSBOOK_MAX_PAGES);
  int32_t count = 0;
  if (out_count) *out_count = 0;
  const PRESSBOOK_STATE& s = Overlay_GetPressbookState();
  const int32_t pages = s.page_count;
  if (wanted >= pages) {
    for (int32_t i = 0; i < pages; ++i) indices[i] = static_cast<uint8_t>(i);
    count = pages;
  } else {
    bool chosen[PRESSBOOK_MAX_PAGES] = {};
    float level = INFINITY;
    // Each round takes the highest positive score below the last level, then the pages holding
    // exactly that score, latest first. With scores 5, 9, 5, 0 and two wanted, the first round
    // picks page 1 and the second picks page 2 ahead of page 0.
    while (count < wanted) {
      float found = 0.0f;
      bool any = false;
      for (int32_t i = 0; i < pages; ++i) {
        const float score = s.pages[i].score;
        if (score > 0.0f && score < level && (!any || score > found)) found = score, any = true;
      }
      const int32_t before = count;
      // When no positive score is left, found is 0 and this picks pages scoring exactly 0.
      // Negative scores never match, so the count can end below the wanted number.
      for (int32_t i = pages - 1; i >= 0 && count < wanted; --i)
        if (!chosen[i] && s.pages[i].score == found) {
          chosen[i] = true;
          indices[count++] = static_cast<uint8_t>(i);
        }
      // At level 0 every page left is below it or chosen: nothing more to find.
      if (!any && count == before) break;
      level = found;
      if (!any) break;
    }
    // Ascending order.
    for (int32_t i = 1; i < count; ++i)
      for (int32_t j = i; j > 0 && indices[j - 1] > indices[j]; --j) std::swap(indices[j - 1], indices[j]);
  }
  if (out_count) *out_count = count;
  return count;
}

// ---- saved pressbooks ----

const char* Overlay_GetPressbookSaveError() { return save_error; }

// The order matters: the size test makes the header readable, and the count and extent tests make
// every entry readable before its references are looked at.
int32_t Overlay_CheckPressbookSave(const uint8_t* block, uint32_t size) {
  if (!block || size < PRESSBOOK_SAVE_ENTRIES_OFFSET) return Refuse("pressbook block too short");
  const int32_t count = ReadWord(block + PRESSBOOK_SAVE_COUNT_OFFSET);
  if (count < 0 || count > PRESSBOOK_MAX_PAGES) return Refuse("pressbook entry count out of range");
  // 256 entries need 48 + 256 * 160 = 41008 bytes. The product is formed in 64 bits so it cannot
  // wrap.
  if (PRESSBOOK_SAVE_ENTRIES_OFFSET + static_cast<uint64_t>(count) * sizeof(PRESSBOOK_SAVE_ENTRY) > size)
    return Refuse("pressbook entries past the block");
  int64_t target;
  // A length of 1 shows only that the target starts inside the block, not that the whole object
  // behind it fits.
  for (uint32_t at : kHeaderReferences)
    if (!CheckReference(block, size, at, 1, &target)) return Refuse("pressbook header reference outside the block");
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t base = PRESSBOOK_SAVE_ENTRIES_OFFSET + static_cast<uint32_t>(i) * 160u;
    for (uint32_t at : kEntryReferences)
      if (!CheckReference(block, size, base + at, 1, &target))
        return Refuse("pressbook entry reference outside the block");
    const int32_t data_size = ReadWord(block + base + 148);
    // Tested before the cast below, which would turn a negative size into a huge length.
    if (data_size < 0) return Refuse("pressbook entry data size negative");
    if (!CheckReference(block, size, base + 152, static_cast<uint32_t>(data_size), &target))
      return Refuse("pressbook entry data past the block");
  }
  return 1;
}

int32_t Overlay_FixupPressbookSave(uint8_t* block, uint32_t size) {
  // Everything is checked before the first write, which is what leaves a refused block untouched.
  // Run this once per loaded block: afterwards the words are window offsets, and a second pass
  // would read them as self-relative.
  if (!Overlay_CheckPressbookSave(block, size)) return 0;
  if (!Window_Contains(block, size)) return Refuse("pressbook block outside the window");
  const auto fix = [&](uint32_t at) {
    const int32_t rel = ReadWord(block + at);
    // The distance counts from the word itself, not from the block's start: a word at 360 holding
    // 1000 becomes the window offset of block + 1360. Zero stays zero, the null reference.
    const uint32_t offset = rel ? Window_ToOffset(block + at + rel) : 0;
    std::memcpy(block + at, &offset, 4);
  };
  for (uint32_t at : kHeaderReferences) fix(at);
  const int32_t count = ReadWord(block + PRESSBOOK_SAVE_COUNT_OFFSET);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t base = PRESSBOOK_SAVE_ENTRIES_OFFSET + static_cast<uint32_t>(i) * 160u;
    for (uint32_t at : kEntryReferences) fix(base + at);
    fix(base + 152);
  }
  return 1;
}

// Expects a fixed-up block, since the data references are followed here, and one piece index for
// each entry.
int32_t Overlay_LoadPressbookClips(uint8_t* block, const int32_t* piece_indices) {
  if (!block || !piece_indices || !view_services.Replay_LoadPiece) return 0;
  auto* entries = reinterpret_cast<PRESSBOOK_SAVE_ENTRY*>(block + PRESSBOOK_SAVE_ENTRIES_OFFSET);
  const int32_t count = ReadWord(block + PRESSBOOK_SAVE_COUNT_OFFSET);
  int32_t loaded = 0;
  for (int32_t i = 0; i < count; ++i) {
    PRESSBOOK_SAVE_ENTRY& e = entries[i];
    // A piece that does not load only skips its entry, while a failed link ends the loop. The
    // answer is therefore a count and does not tell which entries were loaded.
    if (!view_services.Replay_LoadPiece(PRESSBOOK_PIECE_CATEGORY, piece_indices[i], e.record.store_value)) continue;
    if (!view_services.Replay_LinkPieceData || !view_services.Replay_LinkPieceData(e.data.get(), e.data_size))
      break;
    ++loaded;
  }
  return loaded;
}
