#include "board/BoardComponents.hpp"

void registerBoardComponents() {}
