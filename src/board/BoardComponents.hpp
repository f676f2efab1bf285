#pragma once

// Registers the play board's component types (tiles, board, hints, photos).
void registerBoardComponents();
