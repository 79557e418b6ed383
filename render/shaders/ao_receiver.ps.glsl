// Vertex colour times colour 0 (register 0), darkened by the contact
// shadows: "AmbientOcclusionSampler" (stage 0) read at the pixel's place on
// the screen (its red channel the darkness the shadow pass added up).
uniform vec4 kz_ps_constants[256];
uniform sampler2D kz_sampler0;
in vec4 v_colour;
in vec2 v_uv;
in vec4 v_clip;
out vec4 kz_target;
void main() {
  vec2 screen = vec2(v_clip.x / v_clip.w * 0.5 + 0.5, 0.5 - v_clip.y / v_clip.w * 0.5);
  float dark = kz_ps_constants[2].x > 0.5 ? clamp(texture(kz_sampler0, screen).r, 0.0, 1.0) : 0.0;
  vec4 c = v_colour * kz_ps_constants[0];
  kz_target = vec4(c.rgb * (1.0 - dark), c.a);
}
