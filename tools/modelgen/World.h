#pragma once

#include <vector>

#include "Model.h"

namespace modelgen {

// Sizes shared by models that must fit together.
constexpr float musicPlanetRadius = 16.0f;
constexpr float merchPlanetRadius = 16.0f;

Model entrance();
Model funTours();
Model kiosk();
Model merch();
Model merchTolvo();
Model musicAudience(const char* fileName, int bodyBand);
Model music();
Model musicPlanet();
Model dinner();
Model show();
Model showBigScreen();
Model prizeGiving();
Model ship();
Model orvalle();

// Every model of the catalogue, in the order the files are listed there.
std::vector<Model> world();

}  // namespace modelgen
