// The matte: drawn models write 1 into the mask the look reads.
out vec4 kz_target;
void main() {
  kz_target = vec4(1.0);
}
