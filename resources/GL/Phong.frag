// Per-pixel lighting of lit meshes and isosurfaces by the fixed-function
// lights 0 .. lightNumber - 1 (each only when lightRecieve says so), with an
// optional 1D or 2D texture (textureMode 0 none, 1 1D, 2 2D), the GL fog
// (fogMode 0 none, 1 exp, 2 exp2, 3 linear) and, for focal-blur samples,
// dissolving translucent surfaces into a per-sample random pattern.
#version 120

uniform int lightNumber;
uniform sampler1D textureImage1D;
uniform sampler2D textureImage2D;
uniform int textureMode;
uniform int fogMode;
uniform int lightRecieve[7];
uniform int useTexAlpha;
uniform int dissolveMode;
uniform vec2 ensembleParamA;
uniform float ensembleParamB;
uniform vec2 ensembleParamC;

varying vec3 vPosition;
varying vec3 vNormal;
varying float vFogDepth;

float SampleNoise(vec2 p)
{
    return fract(sin(dot(p + ensembleParamA + ensembleParamC, vec2(12.9898, 78.233))) * ensembleParamB);
}

float FogFactor(float depth)
{
    float f = 1.0;
    if (fogMode == 1)
        f = exp(-gl_Fog.density * depth);
    else if (fogMode == 2)
        f = exp(-(gl_Fog.density * depth) * (gl_Fog.density * depth));
    else if (fogMode == 3)
        f = (gl_Fog.end - depth) * gl_Fog.scale;
    return clamp(f, 0.0, 1.0);
}

// The fixed-function lighting model, per pixel: the material's ambient,
// diffuse and specular colours (glMaterial) against each light's. The views
// give every light its colour as ambient too, so shading by the full current
// colour, as a colour-material pipeline would, washes a surface out flat.
void main()
{
    vec4 ambientColor = gl_FrontFacing ? gl_FrontMaterial.ambient : gl_BackMaterial.ambient;
    vec4 diffuseColor = gl_FrontFacing ? gl_FrontMaterial.diffuse : gl_BackMaterial.diffuse;
    vec3 specularColor = gl_FrontFacing ? gl_FrontMaterial.specular.rgb : gl_BackMaterial.specular.rgb;
    float shininess = gl_FrontFacing ? gl_FrontMaterial.shininess : gl_BackMaterial.shininess;
    vec4 texel = vec4(1.0);
    if (textureMode == 1) {
        texel = texture1D(textureImage1D, gl_TexCoord[0].s);
    } else if (textureMode == 2) {
        texel = texture2D(textureImage2D, gl_TexCoord[0].st);
        if (useTexAlpha == 0)
            texel.a = 1.0;
    }

    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 toEye = normalize(-vPosition);
    vec3 lit = gl_LightModel.ambient.rgb * ambientColor.rgb;
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 7; ++i) {
        if (i >= lightNumber)
            break;
        if (lightRecieve[i] == 0)
            continue;
        vec4 lp = gl_LightSource[i].position;
        vec3 toLight;
        float attenuation = 1.0;
        if (lp.w == 0.0) {
            toLight = normalize(lp.xyz);
        } else {
            vec3 d = lp.xyz / lp.w - vPosition;
            float dist = length(d);
            toLight = d / max(dist, 1e-6);
            attenuation = 1.0 / max(gl_LightSource[i].constantAttenuation +
                                        gl_LightSource[i].linearAttenuation * dist +
                                        gl_LightSource[i].quadraticAttenuation * dist * dist,
                                    1e-6);
            if (gl_LightSource[i].spotCutoff <= 90.0) {
                float c = dot(-toLight, normalize(gl_LightSource[i].spotDirection));
                attenuation *= c < gl_LightSource[i].spotCosCutoff ? 0.0
                                                                    : pow(max(c, 0.0), gl_LightSource[i].spotExponent);
            }
        }
        float diffuse = max(dot(n, toLight), 0.0);
        float specular = 0.0;
        if (diffuse > 0.0)
            specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), max(shininess, 1.0));
        lit += attenuation * (gl_LightSource[i].ambient.rgb * ambientColor.rgb +
                              gl_LightSource[i].diffuse.rgb * diffuseColor.rgb * diffuse);
        shine += attenuation * gl_LightSource[i].specular.rgb * specularColor * specular;
    }

    vec4 result = vec4(lit * texel.rgb + shine, diffuseColor.a * texel.a);
    if (dissolveMode != 0) {
        if (SampleNoise(gl_FragCoord.xy) > result.a)
            discard;
        result.a = 1.0;
    }
    if (fogMode != 0)
        result.rgb = mix(gl_Fog.color.rgb, result.rgb, FogFactor(vFogDepth));
    gl_FragColor = result;
}
