// The full-screen quad of the filter passes (blur, downsample, luminance,
// glow, FXAA): clip-space corners through the quad transform (rows in
// registers 0-3), the source sampled over its whole area.
uniform vec4 kz_vs_constants[256];
layout(location = 0) in vec3 kz_position;
layout(location = 8) in vec2 kz_uv;
out vec2 v_uv;
out vec2 v_screen;
void main() {
  vec4 p = vec4(kz_position, 1.0);
  gl_Position = vec4(dot(p, kz_vs_constants[0]), dot(p, kz_vs_constants[1]), dot(p, kz_vs_constants[2]), dot(p, kz_vs_constants[3]));
  v_uv = kz_uv;
  v_screen = kz_uv;
}
