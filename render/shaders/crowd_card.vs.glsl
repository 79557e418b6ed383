// Crowd card quads: 16-bit world positions (the crowd data's card
// vertices, decoded by register 38.xyz) through the view's columns in
// registers 0-3. A quad shows the baked atlas along its row: its corner is
// gl_VertexID & 3 (0 and 3 at the floor, 1 and 2 at the top), u counts the
// atlas's cell widths along the row (across the facing in w, the 16-bit
// angle), v runs from 0 at the floor to 1 at the top. Register 36 holds
// the atlas's cell width, cells per row, type rows and mode.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec4 kz_position;
out vec4 v_colour;
out vec2 v_uv;
flat out vec4 v_atlas;

void main() {
  vec4 world = vec4(kz_position.xyz * kz_vs_constants[38].xyz, 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]),
                     dot(world, kz_vs_constants[3]));
  vec4 atlas = kz_vs_constants[36];
  // The bake's members face +z with +x to their right; a card facing a
  // turns +z onto (sin a, cos a) and +x onto (cos a, -sin a).
  float a = kz_position.w * (6.28318531 / 65536.0);
  float along = dot(world.xz, vec2(cos(a), -sin(a)));
  int corner = gl_VertexID & 3;
  v_uv = vec2(along / max(atlas.x, 1.0), corner == 1 || corner == 2 ? 1.0 : 0.0);
  v_atlas = atlas;
  v_colour = vec4(1.0);
}
