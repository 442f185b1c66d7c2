#version 330 core
// The screen fade: the sprite with its alpha scaled by "alpha".
in vec2 TexCoord;
out vec4 FragColor;

uniform sampler2D texture0;
uniform float alpha;

void main() {
  vec4 texel = texture(texture0, TexCoord);
  float a = texel.a * alpha;
  if (a < 0.004) discard;
  FragColor = vec4(texel.rgb, a);
}
