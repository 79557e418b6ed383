// Glow (mode 1): the glow mask, the frame's brightness scaled by the camera
// glow value, into alpha (register 32).
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec2 v_uv;
in vec2 v_screen;
out vec4 kz_target;
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  float l = max(s.r, max(s.g, s.b));
  kz_target = vec4(s.rgb, clamp(l * l * kz_ps_constants[32].x, 0.0, 1.0));
}
