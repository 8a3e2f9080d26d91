// Textured, vertex-coloured quads; the colour arrives as 0..255. Every program the game builds as
// a default program (Engine::DefaultPrograms) takes this source: the content builder writes it
// under each of their names.
attribute vec4 a_vertex;
attribute vec2 a_texcoord;
attribute vec4 a_color;
uniform mat4 mvp;
varying vec2 v_texcoord;
varying vec4 v_color;

void main()
{
    v_texcoord = a_texcoord;
    v_color = a_color / 255.0;
    gl_Position = mvp * a_vertex;
}
