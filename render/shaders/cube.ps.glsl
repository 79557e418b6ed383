// A cube texture looked up along (u, v, 1) from the face centre.
uniform vec4 kz_ps_constants[256];
uniform samplerCube kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  vec4 texel = kz_ps_constants[2].x > 0.5 ? texture(kz_sampler0, vec3(v_uv * 2.0 - 1.0, 1.0)) : vec4(1.0);
  kz_target = v_colour * kz_ps_constants[0] * texel;
}
