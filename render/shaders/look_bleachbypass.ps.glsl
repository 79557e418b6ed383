// BleachBypass: the image blended with its own luminance overlay.
#include "look_common.inc"
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  float l = Luma(s.rgb);
  vec3 a = 2.0 * s.rgb * l;
  vec3 b = 1.0 - 2.0 * (1.0 - s.rgb) * (1.0 - l);
  vec3 overlay = mix(a, b, step(0.45, l));
  kz_target = Matted(s, vec4(mix(s.rgb, overlay, F(6)), s.a));
}
