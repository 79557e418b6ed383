// Crowd card quads from the baked atlas (stage 0): cell floor(u) of the
// card shows pose cell floor(u) mod the atlas's cells, laid out as the
// bake lays them (v_atlas: cell width, cells per row, type rows, mode; mode
// 1 puts the even columns' cells one block of type rows below the odd
// ones'), tinted by colour 0. The atlas's clear background is dropped, and
// so is a cell whose spread threshold is not below the density reference
// (register 1.x, (floor(density x 255) - 0.5) / 255), as the density
// hides seats.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
flat in vec4 v_atlas;
out vec4 kz_target;

void main() {
  float per_row = max(v_atlas.y, 1.0), rows = max(v_atlas.z, 1.0);
  float cell = floor(v_uv.x);
  float threshold = floor(fract(cell * 0.61803399) * 255.0);
  if (threshold >= kz_ps_constants[1].x * 255.0) discard;
  float column = mod(cell, per_row);
  float row = mod(floor(cell / per_row), rows);
  bool doubled = abs(v_atlas.w - 1.0) < 0.5;
  float from_top = doubled && mod(column, 2.0) < 0.5 ? row + rows : row;
  float blocks = doubled ? 2.0 * rows : rows;
  vec2 at = vec2((column + fract(v_uv.x)) / per_row, (from_top + 1.0 - clamp(v_uv.y, 0.0, 1.0)) / blocks);
  vec4 texel = texture(kz_sampler0, at);
  if (texel.a < 0.5) discard;
  kz_target = vec4(texel.rgb * v_colour.rgb * kz_ps_constants[0].rgb, 1.0);
}
