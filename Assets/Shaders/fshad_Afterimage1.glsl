#version 330 core
// Afterimage trail of the first player's fighter, recoloured by its palette.
in vec2 TexCoord;
flat in int instance;
out vec4 FragColor;

const int MAX_AFTERIMAGES = 16;
const int PALETTE_SIZE = 32;
uniform sampler2D texture0;
uniform sampler2D afterimagetextures[MAX_AFTERIMAGES];
uniform float fadeAmount;  // number of snapshots / 32
uniform vec4 scanColor[PALETTE_SIZE];
uniform float scanLeniency[PALETTE_SIZE];
uniform vec4 keyColor[PALETTE_SIZE];

// GLSL 3.30 allows only constant indices into sampler arrays.
vec4 SampleAfterimage(int k, vec2 uv) {
  switch (k) {
    case 0: return texture(afterimagetextures[0], uv);
    case 1: return texture(afterimagetextures[1], uv);
    case 2: return texture(afterimagetextures[2], uv);
    case 3: return texture(afterimagetextures[3], uv);
    case 4: return texture(afterimagetextures[4], uv);
    case 5: return texture(afterimagetextures[5], uv);
    case 6: return texture(afterimagetextures[6], uv);
    case 7: return texture(afterimagetextures[7], uv);
    case 8: return texture(afterimagetextures[8], uv);
    case 9: return texture(afterimagetextures[9], uv);
    case 10: return texture(afterimagetextures[10], uv);
    case 11: return texture(afterimagetextures[11], uv);
    case 12: return texture(afterimagetextures[12], uv);
    case 13: return texture(afterimagetextures[13], uv);
    case 14: return texture(afterimagetextures[14], uv);
    case 15: return texture(afterimagetextures[15], uv);
  }
  // Nothing to show: keeping texture0 out of this path keeps the program
  // within the 16 texture units every OpenGL 3.3 driver offers.
  return vec4(0.0);
}

vec4 Recolour(vec4 texel) {
  if (texel.a <= 0.0) return texel;
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    vec3 d = abs(texel.rgb - scanColor[i].rgb);
    if (all(lessThanEqual(d, vec3(scanLeniency[i])))) return vec4(keyColor[i].rgb, texel.a);
  }
  return texel;
}

void main() {
  int count = int(round(fadeAmount * 32.0));
  // Instance j shows snapshot j, whose sprite sits at index count - 1 - j.
  vec4 texel = SampleAfterimage(count - 1 - instance, TexCoord);
  if (texel.a < 0.004) discard;
  // The newest snapshot is drawn solid, older ones fade out along the trail.
  float fade = instance == 0 ? 1.0 : 0.6 * (1.0 - float(instance) / float(max(count, 1)));
  vec4 colour = Recolour(texel);
  if (colour.a * fade < 0.004) discard;
  FragColor = vec4(colour.rgb, colour.a * fade);
}
