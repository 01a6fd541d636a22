#pragma once
// The round limit, stored as its integer under "round_duration".
enum RoundDuration { VERY_SHORT = 0, SHORT = 1, MEDIUM = 2, LONG = 3, VERY_LONG = 4, UNLIMITED = 5 };
