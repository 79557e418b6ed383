// A pixel shader with a type error: the build's check must refuse it.
uniform vec4 kz_pc[256];
out vec4 kz_target;
void main() {
  kz_target = kz_pc[0].xyz;
}
