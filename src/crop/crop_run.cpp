#include "crop/crop_run.hpp"
