// Renders every generated model, lit roughly like the intro's palette shader,
// into one contact sheet. Needs a display; the build never runs it.
#include <raylib.h>
#include <raymath.h>
#include <rlgl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* kVertexShader = R"(#version 330
in vec3 vertexPosition; in vec2 vertexTexCoord; in vec3 vertexNormal;
uniform mat4 mvp; uniform mat4 matModel; uniform mat4 matNormal;
out vec3 fragPosition; out vec2 fragTexCoord; out vec3 fragNormal;
void main() {
    fragPosition = vec3(matModel * vec4(vertexPosition, 1.0));
    fragTexCoord = vertexTexCoord;
    fragNormal = normalize(vec3(matNormal * vec4(vertexNormal, 1.0)));
    gl_Position = mvp * vec4(vertexPosition, 1.0);
})";

const char* kFragmentShader = R"(#version 330
in vec3 fragPosition; in vec2 fragTexCoord; in vec3 fragNormal;
uniform sampler2D texture0; uniform vec4 colDiffuse; uniform int paletteOffset;
uniform vec3 lightPosition; uniform vec3 viewPos;
out vec4 finalColor;
void main() {
    vec4 texel = texture(texture0, fragTexCoord + vec2(float(paletteOffset) * 0.0325, 0.0));
    vec3 n = normalize(fragNormal);
    vec3 v = normalize(viewPos - fragPosition);
    vec3 l = normalize(lightPosition - fragPosition);
    float nl = max(dot(n, l), 0.0);
    float s = nl > 0.0 ? pow(max(0.0, dot(v, reflect(-l, n))), 16.0) : 0.0;
    finalColor = texel * (colDiffuse + vec4(s, s, s, 1.0)) * vec4(vec3(nl), 1.0);
    finalColor += texel * 0.01 * colDiffuse;
    finalColor = pow(finalColor, vec4(1.0 / 2.2));
    finalColor.a = 1.0;
})";

const unsigned kPalette[32] = {0xbe4a2f, 0xd77643, 0xead4aa, 0xe4a672, 0xb86f50, 0x733e39, 0x3e2731,
                               0xa22633, 0xe43b44, 0xf75900, 0xfeae34, 0xfee761, 0x63c74d, 0x3e8948,
                               0x265c42, 0x193c3e, 0x124e89, 0x0099db, 0x2ce8f5, 0xffffff, 0xc0cbdc,
                               0x8b9bb4, 0x5a6988, 0x3a4466, 0x262b44, 0x181425, 0xff0044, 0x68386c,
                               0xb55088, 0xf6757a, 0xe8b796, 0xc28569};

Texture2D paletteTexture()
{
    std::string file = std::string(ORV_ASSET_DIR) + "/palette.png";
    if (FileExists(file.c_str())) return LoadTexture(file.c_str());
    Image image = GenImageColor(256, 8, BLACK);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 8; ++y) {
            unsigned c = kPalette[x / 8];
            ImageDrawPixel(&image, x, y,
                           Color{(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c, 255});
        }
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// One object of a tile: a file placed the way the scene places it.
struct Placed {
    const char* file;
    Vector3 rotation{0, 0, 0};
    float scale = 1;
};

struct Tile {
    std::string title;
    std::vector<Placed> objects;
    Vector3 viewDirection;  // from the target towards the eye
    float zoom = 1;         // distance factor on the bounding radius
};

std::vector<Tile> tiles()
{
    std::vector<Tile> t;
    auto single = [&](const char* file, Vector3 view, float zoom = 1) {
        t.push_back({file, {{file}}, view, zoom});
    };
    single("entrance.glb", {0.55f, 0.45f, 0.75f});
    single("funtours.glb", {0.3f, 0.5f, -1});
    single("kiosk.glb", {0.3f, 0.45f, -1});
    single("merch.glb", {0.35f, 0.45f, -1});
    single("merch_tolvo.glb", {-0.5f, 0.3f, -1});
    single("music_audience_r.glb", {-1, 0.2f, 0.4f}, 0.9f);
    single("music_audience_g.glb", {-1, 0.2f, 0.4f}, 0.9f);
    single("music_audience_b.glb", {-1, 0.2f, 0.4f}, 0.9f);
    single("music.glb", {1, 0.45f, 0.4f});
    single("music_planet.glb", {0.3f, 0.4f, 1});
    single("dinner.glb", {-0.85f, 0.6f, -0.55f});
    single("show.glb", {1, 0.25f, -0.3f}, 0.8f);
    single("show_bigscreen.glb", {1, 0.1f, -0.4f});
    single("prizegiving.glb", {0.2f, 0.45f, 1});
    single("ship.glb", {0.7f, 0.5f, 0.8f});
    single("orvalle.glb", {0.4f, 0.25f, 1});
    // The music area assembled as the scene table places it.
    Tile area{"music area", {{"music_planet.glb"}, {"music.glb"}}, {0.9f, 0.55f, 0.6f}, 0.75f};
    const Vector3 tilts[] = {{0, 0, -0.2f},     {0.1f, 0, -0.3f},  {0.3f, 0, -0.5f},  {-0.1f, 0, -0.4f},
                             {0.2f, 0, -0.6f},  {-0.4f, 0, -0.6f}, {-0.4f, 0, -0.2f}, {-0.2f, 0, -0.2f},
                             {-0.3f, 0, -0.3f}, {-0.4f, 0, -0.4f}, {0, 0, -0.4f}};
    const char* files[] = {"music_audience_r.glb", "music_audience_g.glb", "music_audience_g.glb",
                           "music_audience_b.glb", "music_audience_r.glb", "music_audience_b.glb",
                           "music_audience_r.glb", "music_audience_g.glb", "music_audience_b.glb",
                           "music_audience_g.glb", "music_audience_r.glb"};
    for (int i = 0; i < 11; ++i) area.objects.push_back({files[i], tilts[i]});
    t.push_back(area);
    t.push_back({"show with screen", {{"show.glb"}, {"show_bigscreen.glb"}}, {1, 0.3f, -0.2f}, 0.75f});
    return t;
}

struct Loaded {
    Model model;
    ModelAnimation* animations = nullptr;
    int animationCount = 0;
};

}  // namespace

int main()
{
    const int tileW = 480, tileH = 320, columns = 6;
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(tileW, tileH, "model preview");
    Shader shader = LoadShaderFromMemory(kVertexShader, kFragmentShader);
    shader.locs[SHADER_LOC_VECTOR_VIEW] = GetShaderLocation(shader, "viewPos");
    int lightLoc = GetShaderLocation(shader, "lightPosition");
    int offsetLoc = GetShaderLocation(shader, "paletteOffset");
    Texture2D palette = paletteTexture();
    Texture2D slide = LoadTexture((std::string(ORV_ASSET_DIR) + "/photo.png").c_str());

    std::vector<Tile> all = tiles();
    int rows = int(all.size() + columns - 1) / columns;
    Image sheet = GenImageColor(tileW * columns, tileH * rows, Color{20, 20, 28, 255});
    RenderTexture2D target = LoadRenderTexture(tileW, tileH);

    for (std::size_t i = 0; i < all.size(); ++i) {
        const Tile& tile = all[i];
        std::vector<Loaded> loaded;
        BoundingBox box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
        for (const Placed& p : tile.objects) {
            std::string path = std::string(ORV_ASSET_DIR) + "/" + p.file;
            Loaded l;
            l.model = LoadModel(path.c_str());
            l.animations = LoadModelAnimations(path.c_str(), &l.animationCount);
            bool screen = std::string(p.file) == "show_bigscreen.glb";
            for (int m = 0; m < l.model.materialCount; ++m) {
                l.model.materials[m].shader = shader;
                l.model.materials[m].maps[MATERIAL_MAP_DIFFUSE].texture =
                    screen && slide.id ? slide : palette;
            }
            l.model.transform = MatrixMultiply(MatrixMultiply(MatrixRotateXYZ(p.rotation), MatrixIdentity()),
                                               MatrixScale(p.scale, p.scale, p.scale));
            if (l.animationCount > 0 && !getenv("PREVIEW_REST_POSE"))
                UpdateModelAnimation(
                    l.model, l.animations[0],
                    float(l.animations[0].keyframeCount) *
                        (getenv("PREVIEW_PHASE") ? float(atof(getenv("PREVIEW_PHASE"))) : 0.3f));
            BoundingBox b = GetModelBoundingBox(l.model);
            Vector3 lo = Vector3Transform(b.min, l.model.transform),
                    hi = Vector3Transform(b.max, l.model.transform);
            box.min = Vector3Min(box.min, Vector3Min(lo, hi));
            box.max = Vector3Max(box.max, Vector3Max(lo, hi));
            loaded.push_back(l);
        }
        Vector3 centre = Vector3Scale(Vector3Add(box.min, box.max), 0.5f);
        float radius = Vector3Length(Vector3Subtract(box.max, box.min)) * 0.5f;
        Camera3D camera{};
        camera.target = centre;
        camera.position =
            Vector3Add(centre, Vector3Scale(Vector3Normalize(tile.viewDirection), radius * 1.9f * tile.zoom));
        camera.up = {0, 1, 0};
        camera.fovy = 45;
        Vector3 light = Vector3Add(camera.position, Vector3Scale(Vector3{-0.3f, 1, 0.2f}, radius * 1.5f));
        SetShaderValue(shader, lightLoc, &light, SHADER_UNIFORM_VEC3);
        SetShaderValue(shader, shader.locs[SHADER_LOC_VECTOR_VIEW], &camera.position, SHADER_UNIFORM_VEC3);
        int zero = 0;
        SetShaderValue(shader, offsetLoc, &zero, SHADER_UNIFORM_INT);

        BeginTextureMode(target);
        ClearBackground(Color{24, 22, 40, 255});
        BeginMode3D(camera);
        for (auto& l : loaded) DrawModel(l.model, {0, 0, 0}, 1, WHITE);
        EndMode3D();
        DrawText(tile.title.c_str(), 8, 8, 20, RAYWHITE);
        EndTextureMode();

        Image shot = LoadImageFromTexture(target.texture);
        ImageFlipVertical(&shot);
        int x = int(i % columns) * tileW, y = int(i / columns) * tileH;
        ImageDraw(&sheet, shot, {0, 0, float(tileW), float(tileH)},
                  {float(x), float(y), float(tileW), float(tileH)}, WHITE);
        UnloadImage(shot);
        for (auto& l : loaded) {
            UnloadModelAnimations(l.animations, l.animationCount);
            UnloadModel(l.model);
        }
    }
    ExportImage(sheet, ORV_SHEET_FILE);
    std::printf("wrote %s\n", ORV_SHEET_FILE);
    UnloadImage(sheet);
    UnloadRenderTexture(target);
    UnloadTexture(palette);
    if (slide.id) UnloadTexture(slide);
    UnloadShader(shader);
    CloseWindow();
    return 0;
}
