// Seeds of the icon file harness: the themes' icons shipped with the web
// export, one of them cut short and one with its image count raised.
#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzpage.h"

std::vector<fuzzseed> IconFileSeeds() {
    const std::filesystem::path templates =
        std::filesystem::path(MV_EXAMPLES_DIR) / ".." / "resources" / "Templates";
    std::vector<fuzzseed> seeds;
    for (const char* theme : {"Classic", "Ocean", "Slate"}) {
        seeds.push_back({theme, ReadFileBytes(templates / (std::string(theme) + ".ico"))});
    }
    const std::string icon = seeds.front().bytes;
    seeds.push_back({"cut-short", icon.substr(0, icon.size() / 2)});
    std::string counted = icon;
    counted[4] = 3;
    seeds.push_back({"more-images-than-given", counted});
    return seeds;
}
