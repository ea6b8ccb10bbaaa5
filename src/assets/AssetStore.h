#pragma once

// Serves the compiled-in files to raylib's loaders; installed with
// SetLoadFileDataCallback right after the window opens.
// Returns a fresh malloc'd copy of the file named exactly `fileName`, or
// null with *dataSize 0 when there is no such file.
unsigned char* LoadEmbeddedFileData(const char* fileName, int* dataSize);

// Whether the store holds a file named exactly `fileName`. Unlike a load, the
// answer does not depend on memory: a held file that cannot be copied is a
// failure, not a missing file.
bool holdsEmbeddedFile(const char* fileName);
