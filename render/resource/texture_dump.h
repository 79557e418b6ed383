// One row per texture for the resource system's listing of what handlers
// hold: "\n,,size,name,format,width,height,depth,faces,levels,BOUND".
#pragma once

class KZSTRINGBUFFER;
struct GFX_TEXTURE;

void Gfx_DumpTexture(const GFX_TEXTURE* texture, KZSTRINGBUFFER* pipe);
