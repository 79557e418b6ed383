// Vertex colour times colour 0 (register 0), times the stage-0 texture
// when one is bound (register 2, x: 1 with a texture).
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  vec4 texel = kz_ps_constants[2].x > 0.5 ? texture(kz_sampler0, v_uv) : vec4(1.0);
  kz_target = v_colour * kz_ps_constants[0] * texel;
}
