// g_Bottom: offset (xy) and scale (zw) of the sea bed seen through the water.
// g_Swarm: offset (xy) and scale (zw) of the moving light pattern.
uniform sampler2D g_WaterTexture;
uniform sampler2D g_SwarmTexture;
uniform sampler2D g_BottomTexture;
uniform vec4 g_Bottom;
uniform vec4 g_Swarm;
uniform float g_Alpha;
varying vec2 v_texcoord;

void main()
{
    vec4 water = texture2D(g_WaterTexture, v_texcoord);
    vec4 swarm = texture2D(g_SwarmTexture, v_texcoord * g_Swarm.zw + g_Swarm.xy);
    vec2 ripple = (swarm.rg - 0.5) * 0.02;
    vec4 bottom = texture2D(g_BottomTexture, v_texcoord * g_Bottom.zw + g_Bottom.xy + ripple);
    vec3 colour = mix(bottom.rgb, water.rgb, water.a) + swarm.b * 0.25;
    gl_FragColor = vec4(colour, g_Alpha);
}
