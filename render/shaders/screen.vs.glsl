// Plain vertices (position, colour, texture coordinate) through the world
// matrix (three rows from register 32) and the view (columns in 0-3).
uniform vec4 kz_vc[256];
layout(location = 0) in vec3 kz_position;
layout(location = 4) in vec4 kz_colour;
layout(location = 8) in vec2 kz_uv;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  vec4 world = vec4(dot(kz_vc[32], p), dot(kz_vc[33], p), dot(kz_vc[34], p), 1.0);
  gl_Position = vec4(dot(world, kz_vc[0]), dot(world, kz_vc[1]), dot(world, kz_vc[2]), dot(world, kz_vc[3]));
  v_colour = kz_colour;
  v_uv = kz_uv;
}
