// The screen transition's Blend: the frozen frame (stage 0,
// "FramebufferCopy") at the opacity "Alpha" (pixel register 0, x).
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  kz_target = vec4(texture(kz_sampler0, v_uv).rgb, kz_ps_constants[0].x);
}
