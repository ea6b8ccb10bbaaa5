/*
 * Calls the maker of each model in turn and collects the results in one vector. The order matters:
 * the tool's main joins the file names in this sequence and compares them with the catalogue's, so
 * even two swapped lines stop it.
 */
#include "World.h"

#include "Props.h"

namespace modelgen {

std::vector<Model> world()
{
    std::vector<Model> models;
    models.push_back(orvalle());
    models.push_back(entrance());
    models.push_back(merch());
    models.push_back(funTours());
    models.push_back(kiosk());
    models.push_back(music());
    models.push_back(musicPlanet());
    models.push_back(dinner());
    models.push_back(musicAudience("music_audience_b.glb", band::navy));
    models.push_back(musicAudience("music_audience_g.glb", band::green));
    models.push_back(musicAudience("music_audience_r.glb", band::crimson));
    models.push_back(show());
    models.push_back(showBigScreen());
    models.push_back(prizeGiving());
    models.push_back(merchTolvo());
    models.push_back(ship());
    return models;
}

}  // namespace modelgen
