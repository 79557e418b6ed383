// Surfaces that take the characters' contact shadows: plain vertices
// (position, colour, texture coordinate) through the world matrix (three
// rows from register 32) and the view (columns in 0-3); the clip position
// goes on to find the surface's texel of the shadow target.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 7) in vec4 kz_colour;
layout(location = 8) in vec2 kz_uv;
out vec4 v_colour;
out vec2 v_uv;
out vec4 v_clip;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  vec4 world = vec4(dot(kz_vs_constants[32], p), dot(kz_vs_constants[33], p), dot(kz_vs_constants[34], p), 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]), dot(world, kz_vs_constants[3]));
  v_colour = kz_colour;
  v_uv = kz_uv;
  v_clip = gl_Position;
}
