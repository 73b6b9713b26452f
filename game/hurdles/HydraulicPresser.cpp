#include "game/hurdles/HydraulicPresser.h"
