// Glyph pages: the texture's red channel is coverage, colour 0 the text's
// colour, colour 1 the shadow's behind it. With both glyph sets (register
// 4.x on) the coverage is the mean of both pages, set 2's sampled where
// register 3 maps the coordinates (scale xy, offset zw).
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
uniform sampler2D kz_sampler1;
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  float coverage = kz_ps_constants[2].x > 0.5 ? texture(kz_sampler0, v_uv).r : 1.0;
  if (kz_ps_constants[4].x > 0.5)
    coverage = 0.5 * (coverage + texture(kz_sampler1, v_uv * kz_ps_constants[3].xy + kz_ps_constants[3].zw).r);
  vec4 text = v_colour * kz_ps_constants[0];
  kz_target = vec4(mix(kz_ps_constants[1].rgb, text.rgb, coverage), max(text.a * coverage, kz_ps_constants[1].a * (1.0 - coverage)));
}
