// Text and image quads whose transparent parts are cut away.
#version 120

varying float vFogDepth;

void main()
{
    vFogDepth = abs((gl_ModelViewMatrix * gl_Vertex).z);
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_Position = ftransform();
}
