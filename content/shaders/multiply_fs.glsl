// Drawn with the destination-colour blend: white leaves the screen as it is, so transparent
// parts of the picture fade to white.
uniform sampler2D texture;
uniform float texture_bind;
varying vec2 v_texcoord;
varying vec4 v_color;

void main()
{
    vec4 colour = v_color * mix(vec4(1.0), texture2D(texture, v_texcoord), texture_bind);
    gl_FragColor = vec4(mix(vec3(1.0), colour.rgb, colour.a), 1.0);
}
