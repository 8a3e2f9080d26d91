// The map's water: one quad, its texture coordinates span the water picture.
attribute vec4 a_vertex;
attribute vec2 a_texcoord;
uniform mat4 mvp;
varying vec2 v_texcoord;

void main()
{
    v_texcoord = a_texcoord;
    gl_Position = mvp * a_vertex;
}
