// The blur amount into alpha: 0 within the in-focus half range of the
// focus distance, else |d - D| * K / d, clamped (registers 32 FocusDistance,
// 33 FocusInnerRange, 34 ScaleFactor).
uniform vec4 kz_ps_constants[256];
in float v_depth;
out vec4 kz_target;
void main() {
  float d = max(v_depth, 1e-4);
  float b = abs(d - kz_ps_constants[32].x);
  float amount = b < kz_ps_constants[33].x ? 0.0 : clamp(b * kz_ps_constants[34].x / d, 0.0, 1.0);
  kz_target = vec4(0.0, 0.0, 0.0, amount);
}
