// Per-pixel lighting of lit meshes and isosurfaces: hands the eye-space
// position and normal to the fragment stage.
#version 120

varying vec3 vPosition;
varying vec3 vNormal;
varying float vFogDepth;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vPosition = eye.xyz;
    vNormal = gl_NormalMatrix * gl_Normal;
    vFogDepth = abs(eye.z);
    // The user clip planes (clip boxes) cut in eye space: without this the
    // driver clips by an undefined point.
    gl_ClipVertex = eye;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_Position = ftransform();
}
