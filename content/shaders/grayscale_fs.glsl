// Locked and unavailable pictures: the luminance of the default colour, alpha kept.
uniform sampler2D texture;
uniform float texture_bind;
varying vec2 v_texcoord;
varying vec4 v_color;

void main()
{
    vec4 colour = v_color * mix(vec4(1.0), texture2D(texture, v_texcoord), texture_bind);
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(grey), colour.a);
}
