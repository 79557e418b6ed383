// Props and other objects that are not a player's body: the vertex light
// times colour 0, lit by the arena light at the object (register 28) and
// its floor's bounce colour (29), then graded by the match's global
// lighting: contrast about the mid point and saturation (23), the hue
// shift (22), and posterised to the style's steps when its enable is set
// (140: enable, steps, 1 / steps). The outline thickness (140.w) needs
// the object's silhouette, which a prop's own pass does not draw.
uniform vec4 kz_ps_constants[256];
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  vec4 base = v_colour * kz_ps_constants[0];
  vec3 c = base.rgb * kz_ps_constants[28].rgb * kz_ps_constants[29].rgb;
  vec4 grading = kz_ps_constants[23];
  c = (c - grading.y) * grading.x + grading.y;
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(luma), c, 1.0 + grading.z);
  c += kz_ps_constants[22].rgb;
  vec4 style = kz_ps_constants[140];
  if (style.x > 0.5) c = floor(c * style.y + 0.5) * style.z;
  kz_target = vec4(clamp(c, 0.0, 1.0), base.a);
}
