// Writes the world's models as binary glTF files into the directory given.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "GlbWriter.h"
#include "World.h"
#include "assets/Catalogue.h"
#include "cli/ToolOptions.h"

namespace {

// The build expects exactly the catalogue's models, so a model added to the
// world but not to the catalogue, or the other way round, stops it here.
void checkAgainstCatalogue(const std::vector<modelgen::Model>& models)
{
    const auto expected = catalogue::models();
    std::string made, listed;
    for (const auto& model : models) made.append(" ").append(model.fileName);
    for (const auto name : expected) listed.append(" ").append(name);
    if (made != listed) throw std::runtime_error("the world makes" + made + "; the catalogue lists" + listed);
}

}  // namespace

int main(int argc, char** argv)
{
    const ToolUsage tool{"orvalle34-modelgen", "usage: orvalle34-modelgen OUTPUT_DIRECTORY [--parts]\n"};
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    const bool listParts = argc == 3 && std::string(argv[2]) == "--parts";
    if ((argc != 2 && !listParts) || isOption(argv[1])) return usageError(tool, "");
    try {
        const auto models = modelgen::world();
        checkAgainstCatalogue(models);
        for (const auto& model : models) {
            auto bytes = modelgen::writeGlb(model);
            std::string path = std::string(argv[1]) + "/" + model.fileName;
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + path);
            std::printf("%-22s %6zu triangles %8zu bytes\n", model.fileName.c_str(), model.triangleCount(),
                        bytes.size());
            if (listParts)
                for (const auto& part : model.parts)
                    std::printf("    %-18s %6zu\n", part.name.c_str(), part.mesh.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
