#version 330 core
// Palette recolouring for the first player's fighter.
in vec2 TexCoord;
out vec4 FragColor;

const int PALETTE_SIZE = 32;
uniform sampler2D texture0;
uniform vec4 scanColor[PALETTE_SIZE];
uniform float scanLeniency[PALETTE_SIZE];
uniform vec4 keyColor[PALETTE_SIZE];

// The first scan colour within its leniency on every channel is replaced by
// the key colour of the same index; alpha is kept.
vec4 Recolour(vec4 texel) {
  if (texel.a <= 0.0) return texel;
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    vec3 d = abs(texel.rgb - scanColor[i].rgb);
    if (all(lessThanEqual(d, vec3(scanLeniency[i])))) return vec4(keyColor[i].rgb, texel.a);
  }
  return texel;
}

void main() {
  vec4 texel = texture(texture0, TexCoord);
  if (texel.a < 0.004) discard;
  FragColor = Recolour(texel);
}
