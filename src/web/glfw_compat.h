/* Force-included into raylib's web build. Emscripten 3.1.6 ships GLFW 3.2,
 * and raylib's web platform calls two GLFW 3.3 functions. As no-ops only the
 * runtime toggle of the resizable flag and the HiDPI scale callback are
 * lost; the page uses neither. No GLFW header here: this file goes in front
 * of every raylib source, most of which must not see GLFW's GL includes. */
#ifndef ORV_WEB_GLFW_COMPAT_H
#define ORV_WEB_GLFW_COMPAT_H

typedef struct GLFWwindow GLFWwindow;
typedef void (*GLFWwindowcontentscalefun)(GLFWwindow*, float, float);

static inline void glfwSetWindowAttrib(GLFWwindow* window, int attribute, int value)
{
    (void)window;
    (void)attribute;
    (void)value;
}

static inline GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow* window,
                                                                          GLFWwindowcontentscalefun callback)
{
    (void)window;
    (void)callback;
    return 0;
}

#endif
