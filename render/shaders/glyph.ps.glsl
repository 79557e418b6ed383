// Glyph pages: the texture's red channel is coverage, colour 0 the text's
// colour, colour 1 the shadow's behind it.
uniform vec4 kz_pc[256];
uniform sampler2D kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  float coverage = kz_pc[2].x > 0.5 ? texture(kz_sampler0, v_uv).r : 1.0;
  vec4 text = v_colour * kz_pc[0];
  kz_target = vec4(mix(kz_pc[1].rgb, text.rgb, coverage), max(text.a * coverage, kz_pc[1].a * (1.0 - coverage)));
}
