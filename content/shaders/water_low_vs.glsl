// The map's water: the grid's positions are screen pixels, and the pictures are mapped from them.
// The texture coordinate is the same on every vertex: the share of the surface over the sea bed.
attribute vec4 a_vertex;
attribute vec2 a_texcoord;
uniform mat4 mvp;
varying vec2 v_position;
varying vec2 v_cover;

void main()
{
    v_position = a_vertex.xy;
    v_cover = a_texcoord;
    gl_Position = mvp * a_vertex;
}
