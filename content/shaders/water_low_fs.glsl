// g_Swarm: pixel offset (xy) and scale per pixel (zw) of the moving light, one tile per grid cell.
// g_Bottom: the same for the sea bed, once over the screen, moving at 60 % of the light's speed.
// The surface lies once over the screen and stays put.
uniform sampler2D g_WaterTexture;
uniform sampler2D g_SwarmTexture;
uniform sampler2D g_BottomTexture;
uniform vec4 g_Bottom;
uniform vec4 g_Swarm;
uniform float g_Alpha;
varying vec2 v_position;
varying vec2 v_cover;

void main()
{
    vec4 swarm = texture2D(g_SwarmTexture, (v_position + g_Swarm.xy) * g_Swarm.zw);
    // Where the light gathers the sea bed seems to bend a little.
    vec2 ripple = (swarm.a - 0.5) * vec2(0.006, 0.004);
    vec4 bottom = texture2D(g_BottomTexture, (v_position + g_Bottom.xy) * g_Bottom.zw + ripple);
    vec4 water = texture2D(g_WaterTexture, v_position * g_Bottom.zw);
    vec3 colour = mix(bottom.rgb, water.rgb, water.a * v_cover.x) + swarm.rgb * swarm.a * 0.35;
    gl_FragColor = vec4(colour, g_Alpha);
}
