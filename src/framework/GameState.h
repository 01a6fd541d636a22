#pragma once
// The state of the current round.
enum GameState { STARTING = 0, RUNNING = 1, ENDED = 2 };
