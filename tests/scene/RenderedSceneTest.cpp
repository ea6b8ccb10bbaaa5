// The intro's frames and scene objects, rendered off screen.
#include "facts/Screen.h"
#include "offscreen/FrameGrabber.h"
#include "overlay/KaraokeLayout.h"
#include "overlay/KaraokeOverlay.h"
#include "scene/SceneObject.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/ShowEnd.h"
#include "sync/TrackTable.h"

#include <gtest/gtest.h>
#include <raylib.h>
#include <raymath.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An owned image is two allocations: UnloadImage frees the pixels, delete the small struct that
// points to them. The struct must go last, as it is read to find the pixels.
struct ImageDeleter {
    void operator()(Image* image) const
    {
        UnloadImage(*image);
        delete image;
    }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

// Takes over the pixels without copying them; only the struct is copied to the heap. The caller
// must not unload the image it passed in, nor own it twice.
ImagePtr own(Image image)
{
    return ImagePtr(new Image(image));
}

Color pixel(const Image& image, int x, int y)
{
    return GetImageColor(image, x, y);
}

// Leaves alpha out, so only the visible colour has to match.
bool same(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Sum of the channel differences, from 0 for equal colours to 765 between black and white.
int colourDistance(Color a, Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The intro's object made from `modelFile`, one the scene holds once.
SceneObject& objectOf(Intro& intro, std::string_view modelFile)
{
    // Descriptions and objects run in parallel: the description at index i belongs to the object
    // at index i. The first match wins, and a missing model throws, which fails the test that
    // asked.
    const std::vector<SceneObjectDescription>& descriptions = intro.descriptions();
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        if (descriptions[i].modelFile == modelFile) return intro.objects()[i];
    throw std::runtime_error("no object of " + std::string(modelFile));
}

// The tests share one grabber, made before the first and deleted after the last, so what one test
// draws or sets in the intro is still there for the next.
class RenderedScene : public testing::Test {
protected:
    static void SetUpTestSuite() { grabber = new FrameGrabber(); }
    static void TearDownTestSuite() { delete grabber; }

    static ImagePtr frameAt(double row)
    {
        // Past the show's end grab gives no image. That is recorded as a failure and null is
        // returned, so callers assert on the pointer before they read it.
        std::optional<Image> image = grabber->grab(row);
        EXPECT_TRUE(image.has_value()) << "row " << row;
        return image ? own(*image) : nullptr;
    }

    // Draws one object alone at `row`, seen from in front of its lit side.
    static ImagePtr drawAlone(SceneObject& object, double row)
    {
        // A copy, so setting the row here leaves the intro's own frame as it was.
        FrameContext frame = grabber->intro().frame();
        frame.row = row;
        object.update(frame);  // places it, so its box is where it is drawn
        const BoundingBox box = GetModelBoundingBox(object.model());
        const Vector3 centre = Vector3Scale(Vector3Add(box.min, box.max), 0.5f);
        // The box's diagonal. From 1.6 diagonals away a 45 degree view reaches 1.6 * tan(22.5°),
        // about 0.66 diagonals, above and below the centre, so the object fits whichever way it is
        // turned.
        const float size = Vector3Distance(box.min, box.max);
        Camera3D camera{};
        camera.position = Vector3Add(centre, Vector3{0.0f, 0.0f, -1.6f * size});
        camera.target = centre;
        camera.up = Vector3{0.0f, 1.0f, 0.0f};
        camera.fovy = 45.0f;
        camera.projection = CAMERA_PERSPECTIVE;

        BeginDrawing();
        ClearBackground(BLACK);
        BeginMode3D(camera);
        object.UpdateAndDraw(frame);
        EndMode3D();
        // Read only after EndMode3D, which flushes raylib's batched drawing; before that, part of
        // the object could be lacking from the image.
        return own(grabber->read());
    }

    static FrameGrabber* grabber;
};

FrameGrabber* RenderedScene::grabber = nullptr;

// Planets made here differ in nothing but the palette shift, so a difference between two renders
// comes from the shift.
SceneObjectDescription musicPlanetWithShift(AnimatedValue shift)
{
    SceneObjectDescription description;
    description.modelFile = "music_planet.glb";
    description.position = {0.0f, -70.0f, 1570.0f};
    description.scale = {1.0f, 1.0f, 1.0f};
    description.paletteOffset = shift;
    return description;
}

}  // namespace

TEST_F(RenderedScene, BlackFromTheSceneEnd)
{
    // The scene's end row itself must already be black, not just the rows after it. Testing every
    // seventh pixel both ways keeps the check quick, at about one pixel in 49.
    for (double row : {sceneEndRow(), sceneEndRow() + 22.0}) {
        ImagePtr frame = frameAt(row);
        ASSERT_TRUE(frame);
        for (int y = 0; y < frame->height; y += 7)
            for (int x = 0; x < frame->width; x += 7)
                ASSERT_TRUE(same(pixel(*frame, x, y), BLACK)) << "row " << row << " at " << x << "," << y;
    }
}

TEST_F(RenderedScene, ClosingSlideIsInfoPngCentredOnBlack)
{
    ImagePtr frame = frameAt(2856.0);
    ASSERT_TRUE(frame);
    ImagePtr info = own(LoadImage("info.png"));  // through the asset store
    // A failed LoadImage gives an empty image, not a null pointer, so the size check also catches
    // a slide that did not load.
    ASSERT_EQ(info->width, 1280);
    ASSERT_EQ(info->height, 720);
    const int left = centredX(info->width), top = centredY(info->height);
    ASSERT_EQ(left, 320);
    ASSERT_EQ(top, 180);
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            // The right and bottom edges are exclusive: the slide covers x 320 to 1599 and y 180
            // to 899. Each pixel must match exactly, so a slide that is scaled, tinted or one
            // pixel off fails.
            const bool inside = x >= left && x < left + info->width && y >= top && y < top + info->height;
            const Color expected = inside ? pixel(*info, x - left, y - top) : BLACK;
            ASSERT_TRUE(same(pixel(*frame, x, y), expected)) << x << "," << y;
        }
    }
}

// The end row is exclusive: a hundredth of a row earlier there is still a frame, at the row itself
// none.
TEST_F(RenderedScene, ShowEndsAtItsEndRow)
{
    EXPECT_TRUE(grabber->grab(showEndRow() - 0.01).has_value());
    EXPECT_FALSE(grabber->grab(showEndRow()).has_value());
}

TEST_F(RenderedScene, BigScreenShowsTheSlideOfShowIndex)
{
    const Textures& textures = grabber->intro().textures();
    struct Case {
        double row;
        const TextureHolder& slide;
    };
    // "show:index" steps through the slides every 16 rows from row 2064 and
    // rests on the invitation before and after.
    const Case cases[] = {{2120.0, textures.named("streaming.png")},
                          {2064.0, textures.named("photo.png")},
                          {2180.0, textures.named("demo.png")},
                          {2450.0, textures.named("info.png")},
                          {1000.0, textures.named("info.png")}};
    for (const Case& c : cases) {
        // Rendering the row is what puts the slide on the screen's materials, so it must come
        // before they are read. The rows are not in ascending order, so the slide must also be
        // right after a jump back.
        ASSERT_TRUE(frameAt(c.row));
        const Model& screen = objectOf(grabber->intro(), "show_bigscreen.glb").model();
        for (int i = 0; i < screen.materialCount; ++i)
            EXPECT_EQ(screen.materials[i].maps[MATERIAL_MAP_DIFFUSE].texture.id, c.slide.texture().id)
                << "row " << c.row;
    }
}

TEST_F(RenderedScene, TextureIndexIsTruncatedAndAnIndexOutsideTheListKeepsTheSlide)
{
    const Textures& textures = grabber->intro().textures();
    // Row 5 reads 3, a valid index. Rows 15 and 25 read 9 and -1, both outside the list, so the
    // slide of row 5 stays. Row 35 reads 7.99, cut to 7, where rounding would give 8.
    key keys[] = {{0, 3.0f, hold}, {10, 9.0f, hold}, {20, -1.0f, hold}, {30, 7.99f, hold}};
    char name[] = "test:index";
    track index{name, keys, 4};

    SceneObjectDescription description;
    description.modelFile = "show_bigscreen.glb";
    description.scale = {1.0f, 1.0f, 1.0f};
    // The description holds only a pointer, so the track, its keys and its name must outlive the
    // screen object. Being declared before it, they are destroyed after it.
    description.textureIndex = &index;
    const SlideList slides = textures.slides();
    description.textures.emplace(slides.begin(), slides.end());
    SceneObject screen(description, grabber->intro().frame());

    const struct {
        double row;
        unsigned int expected;
    } cases[] = {{5.0, textures.named("streaming.png").texture().id},
                 {15.0, textures.named("streaming.png").texture().id},
                 {25.0, textures.named("streaming.png").texture().id},
                 {35.0, textures.named("demo.png").texture().id}};
    // The order of the rows matters: the second and third cases expect the slide that the first
    // one left in place.
    for (const auto& c : cases) {
        drawAlone(screen, c.row);
        for (int i = 0; i < screen.model().materialCount; ++i)
            EXPECT_EQ(screen.model().materials[i].maps[MATERIAL_MAP_DIFFUSE].texture.id, c.expected) << c.row;
    }
}

// The peak steps the music planet along the palette on the music's rhythm;
// each step of the shipped "palette" track must change most of what is seen
// of it, or the step is lost.
TEST_F(RenderedScene, PaletteTrackShiftsTheMusicPlanetsColours)
{
    const DecodedTracks tracks(read_track_table(embedded_track_table_len));
    const track& palette = tracks.named("palette");
    // With a single key the loop below would not run, and the test would pass without comparing
    // anything.
    ASSERT_GT(palette.key_count, 1);
    ImagePtr whole = own(*grabber->grab(palette.keys[0].row));  // a whole frame first: it sets the light
    SceneObject& planet = objectOf(grabber->intro(), "music_planet.glb");
    ImagePtr before = drawAlone(planet, palette.keys[0].row);
    for (int k = 1; k < palette.key_count; ++k) {
        const int row = palette.keys[k].row;
        ImagePtr after = drawAlone(planet, row);
        int visible = 0, changed = 0;
        for (int y = 0; y < before->height; ++y)
            for (int x = 0; x < before->width; ++x) {
                const Color was = pixel(*before, x, y);
                // Skips the black background and nearly black parts of the planet, which would
                // otherwise water down the share: (20,20,20) sums to 60 and is left out,
                // (21,20,20) counts.
                if (was.r + was.g + was.b <= 60) continue;
                ++visible;
                if (colourDistance(was, pixel(*after, x, y)) > 60) ++changed;
            }
        // Also guards the division below against zero.
        ASSERT_GT(visible, 0) << "the planet is not visible";
        EXPECT_GT(double(changed) / visible, 0.5) << "row " << row;
        // Each step is compared with the one before it, not with the first, so two neighbouring
        // steps that look alike are caught.
        before = std::move(after);
    }
}

TEST_F(RenderedScene, PaletteShiftIsTruncatedTowardZero)
{
    const FrameContext& frame = grabber->intro().frame();
    // Builds a new planet for each shift, so no state carries over from one render to the next.
    auto render = [&](float shift) {
        SceneObject planet(musicPlanetWithShift(shift), frame);
        return drawAlone(planet, 0.0);
    };
    auto identical = [](const Image& a, const Image& b) {
        return a.width == b.width && a.height == b.height &&
               std::memcmp(a.data, b.data,
                           static_cast<std::size_t>(GetPixelDataSize(a.width, a.height, a.format))) == 0;
    };
    ImagePtr seventeenPointNine = render(17.9f);
    ImagePtr seventeen = render(17.0f);
    ImagePtr eighteen = render(18.0f);
    ImagePtr minusHalf = render(-0.5f);
    ImagePtr zero = render(0.0f);
    // Cutting 17.9 gives 17 and cutting -0.5 gives 0, where rounding down would give -1. The two
    // checks for a difference matter as much: without them, a planet that ignored its shift would
    // pass.
    EXPECT_TRUE(identical(*seventeenPointNine, *seventeen));
    EXPECT_FALSE(identical(*seventeen, *eighteen));
    EXPECT_TRUE(identical(*minusHalf, *zero));
    EXPECT_FALSE(identical(*zero, *seventeen));
}

TEST_F(RenderedScene, KaraokeWordIsHighlightedInOrange)
{
    // The first line with "Orvalle," highlighted, drawn over an empty scene.
    const Camera3D camera = grabber->intro().camera();
    const KaraokeOverlay overlay{&camera, 1.0f, 4.0f};
    BeginDrawing();
    ClearBackground(BLACK);
    BeginMode3D(camera);
    DrawKaraoke(overlay, grabber->intro().frame());
    EndMode3D();
    ImagePtr frame = own(grabber->read());

    const KaraokeLayout layout = layoutKaraoke(1, 4, [](const char* text) { return MeasureText(text, 30); });
    const int wordLeft = layout.words[4].x;
    // The left edge of the next word, so the range also takes in the space after the highlighted
    // one.
    const int wordRight = layout.words[5].x;
    int orange = 0;
    int white = 0;
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            const Color c = pixel(*frame, x, y);
            // Only exact matches count; a pixel blended with the black background is neither
            // orange nor white. The rows 1020 to 1049 are the 30 pixels of the text's height.
            if (same(c, Color{247, 89, 0, 255})) {
                ++orange;
                ASSERT_TRUE(x >= wordLeft && x < wordRight && y >= 1020 && y < 1050) << x << "," << y;
            } else if (same(c, WHITE)) {
                ++white;
                ASSERT_TRUE(x < wordLeft || x >= wordRight) << "white inside the highlighted word at " << x;
            }
        }
    }
    // The checks in the loop run only on pixels that match, so an empty picture would pass them
    // all. These minimums make sure that both colours were really drawn.
    EXPECT_GT(orange, 200);
    EXPECT_GT(white, 1000);
}
