// The renderer of the engine's debug text. A text is drawn as soon as its
// record is complete: its boxes as untextured quads in the tint colour,
// then its glyphs over the font atlas in the text colour, each through a
// primitive batch of triangles, placed by the text's placement matrix: in
// the current view for a text facing the camera, else in the back
// buffer's pixels.
//
// The scene object the engine passes back is a scene node: the 2-D
// default shader's by default, drawn with the atlas, point sampling and
// alpha blending; a caller's node is drawn as it stands, its parameters
// set by name (value, colour, tint) when it has them.
//
// Main thread only.
#pragma once

class KZDEBUGTEXT_RENDERER;

KZDEBUGTEXT_RENDERER* Gfx_GetDebugTextRenderer();
