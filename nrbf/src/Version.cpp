#include "nrbf/Version.hpp"
