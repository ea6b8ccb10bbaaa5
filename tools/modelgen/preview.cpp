// Renders every generated model, lit roughly like the intro's palette shader,
// into one contact sheet. Needs a display; the build never runs it.
#include "cli/ToolOptions.h"

#include <raylib.h>
#include <raymath.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "palette/Palette.h"

namespace {

// The attribute and matrix names are the ones raylib looks up by default when it loads a shader. A
// renamed one would no longer be fed by DrawModel.
const char* const vertexShader = R"(#version 330
in vec3 vertexPosition; in vec2 vertexTexCoord; in vec3 vertexNormal;
uniform mat4 mvp; uniform mat4 matModel; uniform mat4 matNormal;
out vec3 fragPosition; out vec2 fragTexCoord; out vec3 fragNormal;
void main() {
    fragPosition = vec3(matModel * vec4(vertexPosition, 1.0));
    fragTexCoord = vertexTexCoord;
    fragNormal = normalize(vec3(matNormal * vec4(vertexNormal, 1.0)));
    gl_Position = mvp * vec4(vertexPosition, 1.0);
})";

const char* const fragmentShader = R"(#version 330
in vec3 fragPosition; in vec2 fragTexCoord; in vec3 fragNormal;
uniform sampler2D texture0; uniform vec4 colDiffuse;
uniform vec3 lightPosition; uniform vec3 viewPos;
out vec4 finalColor;
void main() {
    vec4 texel = texture(texture0, fragTexCoord);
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

// One object of a tile: a file placed the way the scene places it.
struct Placed {
    const char* file;
    // Radians about x, y and z, as MatrixRotateXYZ takes them; zero leaves the model as its file
    // has it.
    Vector3 rotation{0, 0, 0};
};

struct Tile {
    std::string title;
    std::vector<Placed> objects;
    // Any length but zero will do, since viewOf normalises it.
    Vector3 viewDirection;  // from the target towards the eye
    float zoom = 1;         // distance factor on the bounding radius
};

std::vector<Tile> tiles()
{
    std::vector<Tile> t;
    // A tile with one unrotated object, titled with its file name.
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
    // Paired by index with the file names below. A member added or removed means changing both
    // arrays and the loop's 11 together.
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

// The tile size is also the size of the hidden window and of the render target, so a shot is
// copied into the sheet without scaling.
constexpr int tileWidth = 480, tileHeight = 320, columns = 6;

std::string assetPath(const char* file)
{
    return std::string(ORV_ASSET_DIR) + "/" + file;
}

// The hidden window whose GL context every other resource needs: made first,
// closed last.
class HiddenWindow {
public:
    HiddenWindow()
    {
        // Has to come before InitWindow, which reads the flags when it creates the window.
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(tileWidth, tileHeight, "model preview");
    }
    ~HiddenWindow() { CloseWindow(); }
    // A copy would close the one window a second time when it is destroyed.
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;
};

// The palette strip drawn straight from the palette, so the preview needs no
// generated picture for it.
Texture2D loadPaletteTexture()
{
    // Band b fills the columns from b * texelsPerBand up to the start of the next band, over the
    // full height. Texels that no band covers stay black.
    Image image = GenImageColor(palette::stripWidth, palette::stripHeight, BLACK);
    for (int band = 0; band < palette::bandCount; ++band) {
        const palette::Colour c = palette::colourOf(band);
        ImageDrawRectangle(&image, band * palette::texelsPerBand, 0, palette::texelsPerBand,
                           palette::stripHeight, Color{c.r, c.g, c.b, 255});
    }
    Texture2D texture = LoadTextureFromImage(image);
    // The pixels are on the graphics card by now, so the copy in memory can go.
    UnloadImage(image);
    return texture;
}

// The shader, the textures and the render target every tile shares.
class Studio {
public:
    Studio()
        : shader(LoadShaderFromMemory(vertexShader, fragmentShader)),
          lightLocation(GetShaderLocation(shader, "lightPosition")), palette(loadPaletteTexture()),
          slide(LoadTexture(assetPath("photo.png").c_str())), target(LoadRenderTexture(tileWidth, tileHeight))
    {
        // Kept in raylib's own slot for the view position, where renderTile finds it again for
        // each tile.
        shader.locs[SHADER_LOC_VECTOR_VIEW] = GetShaderLocation(shader, "viewPos");
    }
    ~Studio()
    {
        UnloadRenderTexture(target);
        if (slide.id) UnloadTexture(slide);
        UnloadTexture(palette);
        UnloadShader(shader);
    }
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    // Members are initialised in the order declared here, so the shader has to stay above
    // lightLocation, which is looked up in it.
    Shader shader;
    int lightLocation;
    Texture2D palette;
    Texture2D slide;  // id 0 when the slide is missing
    RenderTexture2D target;
};

// One object of a tile, loaded, shaded and posed.
class PlacedModel {
public:
    PlacedModel(const Placed& placed, const Studio& studio)
    {
        // The same file is read twice, once for the meshes and materials and once for the
        // animations.
        const std::string path = assetPath(placed.file);
        model_ = LoadModel(path.c_str());
        animations_ = LoadModelAnimations(path.c_str(), &animationCount_);
        // This model's texture coordinates span a whole picture, so it takes the slide. The others
        // get the palette strip, and so does the screen itself when the slide did not load.
        const bool screen = std::string(placed.file) == "show_bigscreen.glb";
        for (int m = 0; m < model_.materialCount; ++m) {
            model_.materials[m].shader = studio.shader;
            model_.materials[m].maps[MATERIAL_MAP_DIFFUSE].texture =
                screen && studio.slide.id ? studio.slide : studio.palette;
        }
        model_.transform = MatrixRotateXYZ(placed.rotation);
        pose();
    }
    // renderTile's vector moves its elements when it grows. Emptying the source leaves its
    // destructor nothing to free; otherwise the meshes would be unloaded while the new element
    // still uses them.
    PlacedModel(PlacedModel&& other) noexcept
        : model_(std::exchange(other.model_, Model{})),
          animations_(std::exchange(other.animations_, nullptr)),
          animationCount_(std::exchange(other.animationCount_, 0))
    {
    }
    PlacedModel& operator=(PlacedModel&&) = delete;
    ~PlacedModel()
    {
        UnloadModelAnimations(animations_, animationCount_);
        // UnloadModel frees the meshes and the material arrays but not the shaders or textures,
        // which is why all models can borrow the studio's.
        if (model_.meshes) UnloadModel(model_);
    }

    BoundingBox bounds() const
    {
        const BoundingBox b = GetModelBoundingBox(model_);
        const Vector3 lo = Vector3Transform(b.min, model_.transform),
                      hi = Vector3Transform(b.max, model_.transform);
        return {Vector3Min(lo, hi), Vector3Max(lo, hi)};
    }
    void draw() const { DrawModel(model_, {0, 0, 0}, 1, WHITE); }

private:
    // The first animation at 0.3 of its length, or the phase PREVIEW_PHASE
    // gives; PREVIEW_REST_POSE keeps the rest pose.
    void pose()
    {
        // Only the presence of PREVIEW_REST_POSE counts, so setting it to 0 also keeps the rest
        // pose.
        if (animationCount_ == 0 || getenv("PREVIEW_REST_POSE")) return;
        // A fraction of the length: 0.3 of 100 keyframes is frame 30. Text that is not a number
        // reads as 0, the first frame.
        const float phase = getenv("PREVIEW_PHASE") ? float(atof(getenv("PREVIEW_PHASE"))) : 0.3f;
        UpdateModelAnimation(model_, animations_[0], float(animations_[0].keyframeCount) * phase);
    }

    Model model_{};
    ModelAnimation* animations_ = nullptr;
    int animationCount_ = 0;
};

BoundingBox boundsOf(const std::vector<PlacedModel>& models)
{
    // Starts inside out, so the first model's box replaces both corners. An empty list would
    // return it that way, but each tile has at least one object.
    BoundingBox box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (const PlacedModel& model : models) {
        const BoundingBox b = model.bounds();
        box.min = Vector3Min(box.min, b.min);
        box.max = Vector3Max(box.max, b.max);
    }
    return box;
}

// The eye looks at the whole box from the tile's direction, from far enough
// to fit it; the light is above and a little beside the eye.
struct View {
    Camera3D camera;
    Vector3 light;
};

View viewOf(const Tile& tile, BoundingBox box)
{
    const Vector3 centre = Vector3Scale(Vector3Add(box.min, box.max), 0.5f);
    // Half the box's diagonal. A box of 6 x 8 x 0 has radius 5, which puts the eye 9.5 from the
    // centre at zoom 1 and 7.125 at zoom 0.75.
    const float radius = Vector3Length(Vector3Subtract(box.max, box.min)) * 0.5f;
    View view{};
    view.camera.target = centre;
    view.camera.position =
        Vector3Add(centre, Vector3Scale(Vector3Normalize(tile.viewDirection), radius * 1.9f * tile.zoom));
    view.camera.up = {0, 1, 0};
    view.camera.fovy = 45;
    // The offset grows with the radius, so small and large models are lit at similar angles. It is
    // fixed in world space and does not turn with the view direction: for radius 5 it is (-2.25,
    // 7.5, 1.5).
    view.light = Vector3Add(view.camera.position, Vector3Scale(Vector3{-0.3f, 1, 0.2f}, radius * 1.5f));
    return view;
}

// Renders one tile, its title in the corner, into an image the caller unloads.
Image renderTile(const Studio& studio, const Tile& tile)
{
    // Loaded for this tile alone and unloaded on return, so a file used in several tiles is read
    // again each time.
    std::vector<PlacedModel> models;
    for (const Placed& placed : tile.objects) models.emplace_back(placed, studio);
    // The objects are framed together, so all of them have to be loaded before the camera can be
    // placed.
    const View view = viewOf(tile, boundsOf(models));
    // Uniforms keep their values from the previous tile, so light and eye are set again before
    // anything is drawn.
    SetShaderValue(studio.shader, studio.lightLocation, &view.light, SHADER_UNIFORM_VEC3);
    SetShaderValue(studio.shader, studio.shader.locs[SHADER_LOC_VECTOR_VIEW], &view.camera.position,
                   SHADER_UNIFORM_VEC3);

    BeginTextureMode(studio.target);
    ClearBackground(Color{24, 22, 40, 255});
    // Opened inside texture mode, so the aspect ratio comes from the render target.
    BeginMode3D(view.camera);
    for (const PlacedModel& model : models) model.draw();
    EndMode3D();
    // Drawn after 3D mode has ended, so the position is in pixels and the title lies over the
    // models.
    DrawText(tile.title.c_str(), 8, 8, 20, RAYWHITE);
    EndTextureMode();

    // Read only after EndTextureMode, which flushes what is still batched. OpenGL keeps the rows
    // bottom-up, hence the flip.
    Image shot = LoadImageFromTexture(studio.target.texture);
    ImageFlipVertical(&shot);
    return shot;
}

}  // namespace

int main(int argc, char** argv)
{
    const ToolUsage tool{"orvalle34-model-preview",
                         "usage: orvalle34-model-preview\n"
                         "Renders every model into one picture, " ORV_SHEET_FILE "; needs a display.\n"};
    // Arguments are dealt with before the window opens, so the help and version texts need no
    // display.
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    if (argc > 1) return usageError(tool, std::string("unknown argument ") + argv[1]);
    // Locals are destroyed in reverse order, so the studio frees its textures and shader while
    // this window's context still exists.
    HiddenWindow window;
    const Studio studio;
    const std::vector<Tile> all = tiles();
    // Rounds up to whole rows: 18 tiles give 23 / 6 = 3, and a 19th would give 24 / 6 = 4.
    const int rows = int(all.size() + columns - 1) / columns;
    Image sheet = GenImageColor(tileWidth * columns, tileHeight * rows, Color{20, 20, 28, 255});
    for (std::size_t i = 0; i < all.size(); ++i) {
        Image shot = renderTile(studio, all[i]);
        // Fills row by row from the top left: tile 7 has column 1 and row 1, so it lands at (480,
        // 320).
        const float x = float(int(i % columns) * tileWidth), y = float(int(i / columns) * tileHeight);
        ImageDraw(&sheet, shot, {0, 0, float(tileWidth), float(tileHeight)},
                  {x, y, float(tileWidth), float(tileHeight)}, WHITE);
        UnloadImage(shot);
    }
    ExportImage(sheet, ORV_SHEET_FILE);
    UnloadImage(sheet);
    std::printf("wrote %s\n", ORV_SHEET_FILE);
    return 0;
}
