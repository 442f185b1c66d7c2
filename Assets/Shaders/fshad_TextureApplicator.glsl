#version 330 core
// Plain sprite sampling for the shared model program. The palette arrays are
// declared so start-up can write them, but the shared program does not
// recolour: that would tint every scan-coloured sprite and particle.
in vec2 TexCoord;
out vec4 FragColor;

const int PALETTE_SIZE = 32;
uniform sampler2D texture0;
uniform vec4 scanColor[PALETTE_SIZE];
uniform float scanLeniency[PALETTE_SIZE];
uniform vec4 keyColor[PALETTE_SIZE];

void main() {
  vec4 texel = texture(texture0, TexCoord);
  // Depth writes are on, so a transparent texel must not hide what is
  // drawn after it.
  if (texel.a < 0.004) discard;
  FragColor = texel;
}
