// A pixel shader with a type error: the build's check must refuse it.
uniform vec4 kz_ps_constants[256];
out vec4 kz_target;
void main() {
  kz_target = kz_ps_constants[0].xyz;
}
