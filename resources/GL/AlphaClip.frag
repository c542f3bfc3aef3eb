// Text and image quads: the texture times the colour; fragments whose alpha
// is below clipThreshold are dropped, so they neither cover nor write depth.
#version 120

uniform sampler2D textureImage;
uniform int fogMode;
uniform float clipThreshold;

varying float vFogDepth;

void main()
{
    vec4 c = gl_Color * texture2D(textureImage, gl_TexCoord[0].st);
    if (c.a < clipThreshold)
        discard;
    if (fogMode != 0) {
        float f = 1.0;
        if (fogMode == 1)
            f = exp(-gl_Fog.density * vFogDepth);
        else if (fogMode == 2)
            f = exp(-(gl_Fog.density * vFogDepth) * (gl_Fog.density * vFogDepth));
        else if (fogMode == 3)
            f = (gl_Fog.end - vFogDepth) * gl_Fog.scale;
        c.rgb = mix(gl_Fog.color.rgb, c.rgb, clamp(f, 0.0, 1.0));
    }
    gl_FragColor = c;
}
