// Luminance (mode 0): the frame's luminance above the value into alpha.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec2 v_uv;
in vec2 v_screen;
out vec4 kz_target;
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  float l = dot(s.rgb, vec3(0.299, 0.587, 0.114));
  kz_target = vec4(s.rgb, clamp(l - kz_ps_constants[32].x, 0.0, 1.0));
}
