// A volume texture at the depth colour 1's alpha names.
uniform vec4 kz_ps_constants[256];
uniform sampler3D kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  vec4 texel = kz_ps_constants[2].x > 0.5 ? texture(kz_sampler0, vec3(v_uv, kz_ps_constants[1].a)) : vec4(1.0);
  kz_target = v_colour * kz_ps_constants[0] * texel;
}
