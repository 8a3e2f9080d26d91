// The default program's colour, nothing where it is entirely clear: in an alpha blend such a
// texel leaves the pixel as it was, so the renderer spares its blend.
uniform sampler2D texture;
uniform float texture_bind;
varying vec2 v_texcoord;
varying vec4 v_color;

void main()
{
    vec4 texel = texture2D(texture, v_texcoord);
    vec4 colour = v_color * mix(vec4(1.0), texel, texture_bind);
    if (colour.a == 0.0)
    {
        discard;
    }
    gl_FragColor = colour;
}
