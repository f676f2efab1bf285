#include "state/Placeholder.hpp"
