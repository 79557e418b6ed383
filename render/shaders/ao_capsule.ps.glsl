// The shadow's darkness: the blob's profile across and along the pill,
// through the ramp (samplers 0 blob, 1 ramp): its column the profile, its
// row the intensity, so ends higher above the floor cast fainter shadows.
uniform sampler2D kz_sampler0;
uniform sampler2D kz_sampler1;
in vec2 v_uv;
in float v_intensity;
out vec4 kz_target;
void main() {
  float blob = texture(kz_sampler0, v_uv).r;
  float dark = texture(kz_sampler1, vec2(blob, v_intensity)).r;
  kz_target = vec4(dark);
}
