// What a part without a shader of its own draws: flat magenta, so that the
// missing shader shows.
in vec4 v_colour;
in vec2 v_uv;
out vec4 kz_target;
void main() {
  kz_target = vec4(1.0, 0.0, 1.0, 1.0);
}
