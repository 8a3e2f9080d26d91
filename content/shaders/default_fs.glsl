// texture_bind is 1.0 while a texture is bound; without one the vertex colour alone is drawn.
uniform sampler2D texture;
uniform float texture_bind;
varying vec2 v_texcoord;
varying vec4 v_color;

void main()
{
    vec4 texel = texture2D(texture, v_texcoord);
    gl_FragColor = v_color * mix(vec4(1.0), texel, texture_bind);
}
