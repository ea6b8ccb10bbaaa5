#pragma once

// The palette-lit shader's two texts, compiled in as zero-terminated text.
extern "C" const char embedded_vertex_shader[];
extern "C" const char embedded_fragment_shader[];
