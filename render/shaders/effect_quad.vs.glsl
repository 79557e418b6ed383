// The full-screen quad of the effect passes: clip-space corners through the
// quad transform (its columns in registers 0-3), the source sampled through the
// placement in register 27 (x, y offset, x, y scale).
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 8) in vec2 kz_uv;
out vec2 v_uv;
out vec2 v_screen;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  gl_Position = vec4(dot(p, kz_vs_constants[0]), dot(p, kz_vs_constants[1]), dot(p, kz_vs_constants[2]), dot(p, kz_vs_constants[3]));
  vec4 placement = kz_vs_constants[27];
  v_uv = kz_uv * placement.zw + placement.xy;
  v_screen = kz_uv;
}
