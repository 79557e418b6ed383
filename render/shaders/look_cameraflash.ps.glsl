// CameraFlash: a burst of gain that fades over the duration.
#include "look_common.inc"
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  float t = clamp(kz_ps_constants[75].x / max(F(12), 1e-4), 0.0, 1.0);
  float burst = 1.0 - t;
  vec3 c = (s.rgb + F(13) * burst) * mix(1.0, F(14), burst);
  kz_target = Matted(s, vec4(clamp(c, 0.0, 1.0), s.a));
}
