#include "screens.h"

#include "core/game.h"

namespace numbolo {

void registerScreens(Game&) {}

}  // namespace numbolo
