// Line vertices already in world space (position, colour).
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 7) in vec4 kz_colour;
out vec4 v_colour;
out vec2 v_uv;
void main() {
  vec4 world = vec4(kz_position, 1.0);
  gl_Position = vec4(dot(world, kz_vs_constants[0]), dot(world, kz_vs_constants[1]), dot(world, kz_vs_constants[2]), dot(world, kz_vs_constants[3]));
  v_colour = kz_colour;
  v_uv = vec2(0.0);
}
