// A texture drawn over the frame with the composite colour (register 32);
// with keep alpha (33) the texture's alpha passes unchanged.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec2 v_uv;
in vec2 v_screen;
out vec4 kz_target;
void main() {
  vec4 s = texture(kz_sampler0, v_uv) * kz_ps_constants[32];
  kz_target = kz_ps_constants[33].x > 0.5 ? vec4(s.rgb, texture(kz_sampler0, v_uv).a) : s;
}
