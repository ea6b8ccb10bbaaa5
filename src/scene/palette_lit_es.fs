#version 300 es

// The GLSL ES 3.00 twin of palette_lit.fs for WebGL 2: the same mathematics
// at full precision.
precision highp float;
precision highp int;

in vec3 fragPosition;
in vec2 fragTexCoord;
in vec4 fragColor;
in vec3 fragNormal;

uniform sampler2D texture0;
uniform vec4 colDiffuse;

out vec4 finalColor;

#define MAX_LIGHTS 4
#define LIGHT_DIRECTIONAL 0
#define LIGHT_POINT 1

struct Light {
    int type;
    vec3 position;
    vec3 target;
    vec4 color;
};

uniform int numberOfLights;
uniform int paletteOffset;
uniform Light lights[MAX_LIGHTS];
uniform vec4 ambient;
uniform vec3 viewPos;

void main()
{
    // One palette step is 0.0325 of the strip, a little more than a band, so
    // a texel in the middle of its band lands in the middle of the next ones.
    vec4 texel = texture(texture0, fragTexCoord + vec2(float(paletteOffset) * 0.0325, 0.0));

    vec3 normal = normalize(fragNormal);
    vec3 viewDirection = normalize(viewPos - fragPosition);
    vec3 diffuse = vec3(0.0);
    float specular = 0.0;

    for (int i = 0; i < numberOfLights; i++) {
        vec3 toLight = vec3(0.0);
        if (lights[i].type == LIGHT_DIRECTIONAL) toLight = -normalize(lights[i].target - lights[i].position);
        if (lights[i].type == LIGHT_POINT) toLight = normalize(lights[i].position - fragPosition);

        float nDotL = max(dot(normal, toLight), 0.0);
        diffuse += lights[i].color.rgb * nDotL;
        if (nDotL > 0.0) specular += pow(max(0.0, dot(viewDirection, reflect(-toLight, normal))), 16.0);
    }

    finalColor = texel * ((colDiffuse + vec4(vec3(specular), 1.0)) * vec4(diffuse, 1.0));
    finalColor += texel * (ambient / 10.0) * colDiffuse;

    // Black fog: a quarter of the colour is left at 600 units, almost none at 1000.
    float distance = length(viewPos - fragPosition);
    float fog = clamp(1.0 / exp((distance * 0.002) * (distance * 0.002)), 0.0, 1.0);
    finalColor = mix(vec4(0.0, 0.0, 0.0, 1.0), finalColor, fog);

    finalColor = pow(finalColor, vec4(1.0 / 2.2));
}
