// PostEdge: outlines where the luminance changes sharply.
#include "look_common.inc"
void main() {
  vec4 s = texture(kz_sampler0, v_uv);
  vec2 px = vec2(kz_ps_constants[77].x, kz_ps_constants[78].x);
  float l = Luma(s.rgb);
  float gx = Luma(texture(kz_sampler0, v_uv + vec2(px.x, 0.0)).rgb) - Luma(texture(kz_sampler0, v_uv - vec2(px.x, 0.0)).rgb);
  float gy = Luma(texture(kz_sampler0, v_uv + vec2(0.0, px.y)).rgb) - Luma(texture(kz_sampler0, v_uv - vec2(0.0, px.y)).rgb);
  float edge = smoothstep(F(40), F(40) + 0.1 / max(F(41), 0.1), length(vec2(gx, gy)));
  kz_target = Matted(s, vec4(mix(s.rgb, C(42).rgb, edge * C(42).a), s.a) + 0.0 * l);
}
