// Blur of 3 taps: the sum of the source at each tap's offset times its
// weight. Registers from 32 in the blur material's order (the texture is
// sampler 0): 32-47 OffsetsAndWeights (x, y, weight), 48 the pass pair,
// 49-51 the lens, 52 the view factors.
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec2 v_uv;
in vec2 v_screen;
out vec4 kz_target;
void main() {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 3; ++i) {
    vec4 tap = kz_ps_constants[32 + i];
    sum += texture(kz_sampler0, v_uv + tap.xy) * tap.z;
  }
  vec4 pair = kz_ps_constants[48];
  kz_target = sum * pair.y + pair.x;
}
