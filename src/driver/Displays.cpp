/*
 * Lists the displays and turns such a list into numbered text. GLFW is started and stopped just
 * for the query; builds with Xinerama also ask the X server, whose list replaces GLFW's when it is
 * longer. Both sources fill the same records, but a Xinerama entry carries -1 where a GLFW entry
 * has its monitor index.
 */
#include "driver/Displays.h"

#include <GLFW/glfw3.h>

#ifdef ORV_XINERAMA
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#endif

namespace {

std::vector<DisplayArea> monitorAreas()
{
    std::vector<DisplayArea> areas;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        // A monitor without a video mode is left out, yet the others keep GLFW's index: if the
        // first of two is skipped, the remaining entry has monitor 1.
        if (mode == nullptr) continue;
        DisplayArea area;
        const char* name = glfwGetMonitorName(monitors[i]);
        area.name = name ? name : "";
        glfwGetMonitorPos(monitors[i], &area.x, &area.y);
        area.width = mode->width;
        area.height = mode->height;
        area.monitor = i;
        areas.push_back(area);
    }
    return areas;
}

#ifdef ORV_XINERAMA
// Separate X screens joined into one desktop show up to GLFW as the first
// screen alone; Xinerama lists each of them.
std::vector<DisplayArea> xineramaAreas()
{
    std::vector<DisplayArea> areas;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return areas;
    int count = 0;
    if (XineramaIsActive(display)) {
        if (XineramaScreenInfo* screens = XineramaQueryScreens(display, &count)) {
            for (int i = 0; i < count; ++i)
                areas.push_back({"screen " + std::to_string(screens[i].screen_number), screens[i].x_org,
                                 screens[i].y_org, screens[i].width, screens[i].height, -1});
            XFree(screens);
        }
    }
    XCloseDisplay(display);
    return areas;
}
#endif

}  // namespace

std::vector<DisplayArea> listDisplays()
{
#ifdef __EMSCRIPTEN__
    // A page has its canvas and no displays to choose from.
    return {};
#endif
    if (!glfwInit()) return {};
    std::vector<DisplayArea> areas = monitorAreas();
    // Ends the use of GLFW's monitor handles, so monitorAreas has to run before it.
    glfwTerminate();
#ifdef ORV_XINERAMA
    // One GLFW monitor against two Xinerama screens returns the screens; on equal counts GLFW's
    // list stays, with its monitor names and indexes.
    if (std::vector<DisplayArea> screens = xineramaAreas(); screens.size() > areas.size()) return screens;
#endif
    return areas;
}

std::string displaysText(const std::vector<DisplayArea>& displays)
{
    if (displays.empty()) return "No display was found.\n";
    std::string text = "Displays:\n";
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const DisplayArea& area = displays[i];
        // Numbers start at 1, so the entry at index 0 might read "1: 1920x1080 at 0,0".
        text += "  " + std::to_string(i + 1) + ": " + std::to_string(area.width) + "x" +
                std::to_string(area.height) + " at " + std::to_string(area.x) + "," + std::to_string(area.y);
        if (!area.name.empty()) text += " " + area.name;
        text += "\n";
    }
    return text;
}
