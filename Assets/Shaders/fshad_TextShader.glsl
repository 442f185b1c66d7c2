#version 330 core
// Glyph coverage (red channel) tinted by the text colour.
in vec2 TexCoords;
out vec4 FragColor;

uniform sampler2D text;
uniform vec3 textColor;

void main() {
  float coverage = texture(text, TexCoords).r;
  if (coverage < 0.004) discard;
  FragColor = vec4(textColor, coverage);
}
