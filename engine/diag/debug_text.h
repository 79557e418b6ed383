// Debug text: narrow or wide strings drawn with a built-in 8 x 16 bitmap
// font of the printable ASCII characters, in screen space or in 3-D, for
// overlays (profiler, network status, module messages).
//
// The engine does not know the renderer (it is built after the engine), so
// drawing goes through KZDEBUGTEXT_RENDERER, an interface the rendering
// engine implements and registers with Util_SetDebugTextRenderer. With no
// renderer registered nothing is recorded and the font has no texture.
//
// Util_DrawDebugText runs on the main thread: it sets the scene object's
// font texture, switch and colour parameters, hands the renderer the
// placement, writes a text record into the memory the renderer gives and
// submits it. The renderer turns each record into glyph quads with
// Util_BuildDebugTextQuads (two triangles a quad) and draws them.
//
// Text record: DEBUGTEXT_RECORD (character count without trailing line
// feeds, longest line, line count, flags) followed by count + 1 bytes, the
// low byte of each character and a terminating 0.
#pragma once
#include <cstdint>

constexpr uint32_t DEBUGFONT_FORMAT = 51;       // texture format code of the atlas
constexpr uint32_t DEBUGFONT_TEXTURE_SIZE = 128; // texels on a side
constexpr uint32_t DEBUGFONT_GLYPH_WIDTH = 8;
constexpr uint32_t DEBUGFONT_GLYPH_HEIGHT = 16;
constexpr uint32_t DEBUGFONT_GLYPH_COUNT = 96;  // codes 32 to 127
constexpr uint32_t DEBUGFONT_TABLE_BYTES = 1536;

// Scene parameters set for every text.
constexpr uint32_t DEBUGTEXT_PARAM_VALUE = 0xD2328680u;
constexpr uint32_t DEBUGTEXT_PARAM_COLOUR = 0xF335B780u;
constexpr uint32_t DEBUGTEXT_PARAM_TINT = 0x72DA871Bu;
constexpr uint32_t DEBUGTEXT_SWITCH = 0;  // the material switch with hash 0

enum DEBUGTEXT_FLAGS : uint32_t {
  DEBUGTEXT_SWITCH_ON = 0x1,       // the material's switch with hash 0
  DEBUGTEXT_SECOND_COLOUR = 0x2,   // tint parameter takes the second colour
  DEBUGTEXT_BOX = 0x4,             // a box quad before every line (needs colour alpha)
  DEBUGTEXT_CENTRE_LINES = 0x8,    // centre each line in the longest line's width
  DEBUGTEXT_RIGHT_ALIGN = 0x10,    // right-align each line (0x8 wins)
  DEBUGTEXT_CENTRE_X = 0x20,       // centre the block horizontally on the position
  DEBUGTEXT_CENTRE_Y = 0x40,       // centre the block vertically on the position
  DEBUGTEXT_FLIP_Y = 0x80,         // negate the placement's Y axis
  DEBUGTEXT_RAISE = 0x100,         // 12 units up (when 0x40 is clear)
  DEBUGTEXT_FACE_CAMERA = 0x200,   // placement axes from the current view
};

struct DEBUGTEXT_RECORD {
  uint16_t count;
  uint16_t longest;
  uint16_t lines;
  uint16_t flags;
  // count + 1 bytes follow
};
static_assert(sizeof(DEBUGTEXT_RECORD) == 8, "text record header");

struct DEBUGTEXT_VERTEX {
  int16_t x, y, u, v;  // text units (8 x 16 a glyph) and atlas texels
};
static_assert(sizeof(DEBUGTEXT_VERTEX) == 8, "debug text vertex stride");

struct DEBUGTEXT_QUAD {
  DEBUGTEXT_VERTEX corner[4];  // top-left, top-right, bottom-right, bottom-left
};
static_assert(sizeof(DEBUGTEXT_QUAD) == 32, "debug text quad");

// Implemented by the rendering engine. Texture and scene object handles are
// the renderer's own; the engine only passes them back.
class KZDEBUGTEXT_RENDERER {
 public:
  virtual ~KZDEBUGTEXT_RENDERER() = default;
  // Prepares the device state, creates the atlas texture in the given format
  // with graphics memory and uploads the 32-bit image; null when it cannot.
  virtual void* CreateFontTexture(void* device_state, uint32_t format, uint32_t width,
                                  uint32_t height, const uint32_t* pixels, uint32_t pitch) = 0;
  virtual void ReleaseFontTexture(void* texture) = 0;
  // The current view's camera axes as rows (right, up negated, forward) with
  // a zero translation; 0 when there is no current view.
  virtual int GetViewAxes(float axes[4][4]) = 0;
  virtual void* GetDefaultSceneObject() = 0;
  virtual void SetSceneTexture(void* scene_object, uint32_t slot, void* texture) = 0;
  virtual void SetSceneSwitch(void* scene_object, uint32_t hash, uint32_t value) = 0;
  virtual void SetSceneParameter(void* scene_object, uint32_t hash, uint32_t value) = 0;
  // Takes the placement of the next text; returns record_bytes of memory
  // for its record, or null when the frame has no room.
  virtual void* RecordText(void* scene_object, const float placement[4][4], uint32_t record_bytes) = 0;
  // The record RecordText gave is complete: the renderer draws it.
  virtual void SubmitText(void* scene_object, void* record) = 0;
};

void Util_SetDebugTextRenderer(KZDEBUGTEXT_RENDERER* renderer);
KZDEBUGTEXT_RENDERER* Util_GetDebugTextRenderer();

// The built-in glyph table: 16 bytes per texel row of the 128 x 96 glyph
// area (most significant bit leftmost), rows from the bottom (95) up to 0.
const uint8_t* Util_GetDebugFontTable();
// The 128 x 128 upload image: 0xFFFFFFFF where a glyph bit is set,
// 0x00FFFFFF (transparent white) elsewhere.
void Util_BuildDebugFontImage(uint32_t* pixels);

// Reference-counted atlas; both return the user count after the call.
int Util_AcquireDebugFont(void* device_state);
int Util_ReleaseDebugFont();
void* Util_GetDebugFontTexture();

// matrix: 4 x 4 floats row by row (row vectors, translation in row 3) or
// null; scene_object: null for the renderer's debug-text object.
void Util_DrawDebugText(const char* text, uint32_t value, float x, float y, float z, uint32_t colour,
                        const float* matrix, void* scene_object, uint32_t flags, uint32_t second_colour);
void Util_DrawDebugTextWide(const char16_t* text, uint32_t value, float x, float y, float z,
                            uint32_t colour, const float* matrix, void* scene_object, uint32_t flags,
                            uint32_t second_colour);

// Replay side: the quads of a text record.
uint32_t Util_GetDebugTextQuadCount(const DEBUGTEXT_RECORD* record);
// Writes at most capacity quads; returns the number written.
uint32_t Util_BuildDebugTextQuads(const DEBUGTEXT_RECORD* record, DEBUGTEXT_QUAD* quads, uint32_t capacity);
