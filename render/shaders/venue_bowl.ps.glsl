// The arena bowl and its stands: the vertex light times colour 0, tinted by
// the venue colour (register 24's rgb) and dimmed by the arena light level
// (its w).
uniform vec4 kz_ps_constants[256];
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  vec4 base = v_colour * kz_ps_constants[0];
  vec4 venue = kz_ps_constants[24];
  kz_target = vec4(clamp(base.rgb * venue.rgb * venue.a, 0.0, 1.0), base.a);
}
