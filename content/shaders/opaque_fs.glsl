// The default program's colour where it is opaque, nothing elsewhere: the renderer draws the
// opaque texels of a picture first and leaves out what they cover.
uniform sampler2D texture;
uniform float texture_bind;
varying vec2 v_texcoord;
varying vec4 v_color;

void main()
{
    vec4 texel = texture2D(texture, v_texcoord);
    vec4 colour = v_color * mix(vec4(1.0), texel, texture_bind);
    if (colour.a < 1.0)
    {
        discard;
    }
    gl_FragColor = colour;
}
