// One focal-blur sample: the colour, times the 2D texture when textureMode
// is 2; the texture's alpha counts only when useTexAlpha is set.
#version 120

uniform sampler2D textureImage;
uniform int textureMode;
uniform int useTexAlpha;

void main()
{
    vec4 c = gl_Color;
    if (textureMode == 2) {
        vec4 t = texture2D(textureImage, gl_TexCoord[0].st);
        c.rgb *= t.rgb;
        if (useTexAlpha != 0)
            c.a *= t.a;
    }
    gl_FragColor = c;
}
