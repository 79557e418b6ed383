// Skinned models: the vertex light times colour 0.
uniform vec4 kz_ps_constants[256];
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  kz_target = v_colour * kz_ps_constants[0];
}
